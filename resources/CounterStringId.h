#pragma once

// Numbers of the texts of trip counters, their resets and target choices: the resource numbers they have always had where they had
// one, else numbered from 42000 on.
namespace korv::str {

} // namespace korv::str
