/*
 * Reads bytes from a named file or standard input through C stdio and keeps the reason for a
 * failure for error(). open must succeed before read, and the destructor closes only a file that
 * open itself opened, never stdin.
 */
#include "tools/nmea/FileInput.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace korv::nmea {

FileInput::~FileInput() {
    if (ownsFile_ && file_)
        std::fclose(file_);
}

bool FileInput::open(const std::string& path) {
    if (path == "-") {
        file_ = stdin;
        ownsFile_ = false;
        name_ = "standard input";
        return true;
    }
    name_ = path;
    // Opening a directory for reading succeeds on Linux and only the reads fail; saying so
    // up front gives the clearer message.
    std::error_code ec;
    // With ec this call does not throw; for a missing path it gives false, and fopen then supplies
    // the reason.
    if (std::filesystem::is_directory(path, ec)) {
        error_ = "cannot read '" + path + "': it is a directory";
        return false;
    }
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) {
        error_ = "cannot open '" + path + "': " + std::strerror(errno);
        return false;
    }
    ownsFile_ = true;
    return true;
}

long long FileInput::read(char* buffer, size_t size) {
    if (!file_) {
        error_ = "no input open";
        return -1;
    }
    // fread need not set errno, so a stale value is cleared first; if it is still 0 after a
    // failure, the text is "read error".
    errno = 0;
    const size_t n = std::fread(buffer, 1, size, file_);
    // No bytes and no error is the end of the input. Bytes that arrived before an error are still
    // returned.
    if (n == 0 && std::ferror(file_)) {
        const int code = errno;
        error_ = "cannot read " + (name_ == "standard input" ? name_ : "'" + name_ + "'") +
                 ": " + (code ? std::strerror(code) : "read error");
        return -1;
    }
    return static_cast<long long>(n);
}

} // namespace korv::nmea
