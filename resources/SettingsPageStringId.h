#pragma once

// Numbers of the texts of the settings sheet's pages and the save dialog: the resource numbers they have always had where they had
// one, else numbered from 46000 on.
namespace korv::str {

} // namespace korv::str
