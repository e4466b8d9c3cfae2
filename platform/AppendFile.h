#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korv {

// A file that grows only at its end, a whole record at a time: each record goes to the system
// in one write, so a killed program leaves at most the record it was writing, and a write
// that the disk cuts short (full disk, file size limit) is taken back, so the file ends with
// the last whole record. The file is created when missing and never truncated on opening.
// Other programs may read it meanwhile.
class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Closes what was open first. False with the system's reason when it cannot be opened.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

    // Appends all bytes in one write; false (and the file as it was) when they did not all go.
    bool append(std::string_view bytes);

    // The file's length now, -1 when closed or unknown.
    int64_t size() const;
    // Up to `count` bytes before the end.
    std::string tail(int64_t count) const;
    // Cuts the file to its first `length` bytes.
    bool truncate(int64_t length);

    // False when the path no longer names this open file: it was replaced (a save over it
    // writes a new file and renames it into place) or removed.
    bool stillAtPath() const;

    // The system's text for the last failure.
    const std::string& error() const { return error_; }

private:
    void fail();

    int fd_ = -1;
    std::string path_;
    std::string error_;
};

} // namespace korv
