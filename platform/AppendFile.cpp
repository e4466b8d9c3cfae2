/*
 * Keeps one descriptor on a regular file and adds bytes at its end, cutting the file back when
 * only part of a write went through. open has to succeed first; without a descriptor the other
 * operations return false, -1 or an empty string.
 */
#include "platform/AppendFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korv {

AppendFile::~AppendFile() { close(); }

void AppendFile::fail() { error_ = std::strerror(errno); }

bool AppendFile::open(const std::string& path) {
    // Closing first means that a failed open leaves no earlier file in use.
    close();
    // O_APPEND puts each write at the current end, and O_RDWR lets tail read through the same
    // descriptor.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        fail();
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error_ = "not a regular file";
        ::close(fd);
        return false;
    }
    fd_ = fd;
    path_ = path;
    return true;
}

void AppendFile::close() {
    if (fd_ < 0)
        return;
    ::close(fd_);
    fd_ = -1;
}

bool AppendFile::append(std::string_view bytes) {
    if (fd_ < 0)
        return false;
    // Taken before the write, as the length to return to.
    const int64_t before = size();
    ssize_t written;
    do {
        written = ::write(fd_, bytes.data(), bytes.size());
    } while (written < 0 && errno == EINTR);
    if (written == static_cast<ssize_t>(bytes.size()))
        return true;
    // A short write sets no errno, so it is reported as a full disk.
    if (written < 0)
        fail();
    else
        error_ = std::strerror(ENOSPC);
    // A part of the record may have reached the disk; what it was written after stays whole.
    if (written > 0 && before >= 0)
        (void)::ftruncate(fd_, before);
    return false;
}

int64_t AppendFile::size() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0)
        return -1;
    return static_cast<int64_t>(st.st_size);
}

std::string AppendFile::tail(int64_t count) const {
    const int64_t length = size();
    if (length <= 0 || count <= 0)
        return {};
    // With 100 bytes in the file and a count of 30, reading starts at 70.
    const int64_t from = length > count ? length - count : 0;
    std::string bytes(static_cast<std::size_t>(length - from), '\0');
    const ssize_t got = ::pread(fd_, bytes.data(), bytes.size(), from);
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
}

bool AppendFile::truncate(int64_t length) {
    if (fd_ < 0 || ::ftruncate(fd_, length) != 0) {
        fail();
        return false;
    }
    return true;
}

bool AppendFile::stillAtPath() const {
    struct stat open {};
    struct stat named {};
    if (fd_ < 0 || ::fstat(fd_, &open) != 0 || ::stat(path_.c_str(), &named) != 0)
        return false;
    // Device and inode together identify a file, so a file renamed away and replaced under the
    // same path is noticed.
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

} // namespace korv
