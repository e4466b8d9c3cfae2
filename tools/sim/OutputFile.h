#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace korv::sim {

// A file written as a whole or not at all. A regular file (or a new one) is written under a
// temporary name in the same folder and renamed over the target only once everything was
// written, so a failed run never leaves a half log in place of a good one. Devices and pipes
// (a pseudo terminal fed to a program, say) are written directly.
class OutputFile {
  public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    bool open(const std::string& path);
    bool write(std::string_view bytes);
    // Flushes and closes; the target is not replaced yet.
    bool close();
    // Moves the closed temporary file over the target.
    bool publish();
    // Removes what was written under the temporary name.
    void discard();

    // "cannot write 'PATH': reason" after a failure.
    const std::string& error() const { return error_; }

  private:
    bool fail(const std::string& what);

    std::string path_;
    std::string writingPath_;
    std::FILE* file_ = nullptr;
    bool viaTemporary_ = false;
    bool published_ = false;
    std::string error_;
};

} // namespace korv::sim
