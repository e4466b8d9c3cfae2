#pragma once

// Numbers of the texts of value texts, units and the per-field options: the resource numbers they have always had where they had
// one, else numbered from 41000 on.
namespace korv::str {

} // namespace korv::str
