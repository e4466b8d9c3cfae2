#pragma once

// Numbers of the texts of editing the dashboard: grid, menus, buttons and field options: the resource numbers they have always had where they had
// one, else numbered from 45000 on.
namespace korv::str {

} // namespace korv::str
