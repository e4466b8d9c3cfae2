#pragma once

// Numbers of the texts of the program window, its tool bar and start-up: the resource numbers they have always had where they had
// one, else numbered from 44000 on.
namespace korv::str {

} // namespace korv::str
