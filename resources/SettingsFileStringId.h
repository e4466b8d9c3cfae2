#pragma once

// Numbers of the texts of settings, layout and image-set files: the resource numbers they have always had where they had
// one, else numbered from 43000 on.
namespace korv::str {

} // namespace korv::str
