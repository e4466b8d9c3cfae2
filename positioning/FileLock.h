#pragma once

namespace sentrel {

// The exclusive opens of log and recording files: one open at a time, whoever opens it.
class FileLock {
  public:
    // Takes the advisory exclusive lock of an open file without waiting.
    static bool lockExclusive(int fd);
    static bool isRegularFile(int fd);
};

} // namespace sentrel
