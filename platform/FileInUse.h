#pragma once

#include <string>

namespace korv {

// Whether another open of a file holds the lock that the positioning library takes on a log
// it replays or records into; the library's own failure says only that the attach failed.
class FileInUse {
  public:
    // The path as the file system's bytes (NativeName::encode).
    static bool lockedElsewhere(const std::string& rawPath);
};

} // namespace korv
