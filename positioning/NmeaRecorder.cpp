#include "positioning/NmeaRecorder.h"

#include "positioning/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace sentrel {

NmeaRecorder::~NmeaRecorder() {
    close();
}

bool NmeaRecorder::open(const std::string& path) {
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0)
        return false;
    if (!FileLock::isRegularFile(fd) || !FileLock::lockExclusive(fd)) {
        ::close(fd);
        return false;
    }
    close();
    fd_ = fd;
    return true;
}

void NmeaRecorder::close() {
    if (fd_ < 0)
        return;
    ::close(fd_);
    fd_ = -1;
}

void NmeaRecorder::append(const char* bytes, size_t length) {
    // A full disk or a failing medium loses only what could not be written; the library has
    // no way to tell anyone, and the input goes on.
    while (fd_ >= 0 && length > 0) {
        const ssize_t written = ::write(fd_, bytes, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes += written;
        length -= static_cast<size_t>(written);
    }
}

} // namespace sentrel
