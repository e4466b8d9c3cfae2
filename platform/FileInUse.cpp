/*
 * Tests the lock by trying for a shared one without waiting, which fails while another open holds
 * it exclusively.
 */
#include "platform/FileInUse.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace korv {

bool FileInUse::lockedElsewhere(const std::string& rawPath) {
    const int fd = ::open(rawPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    int result;
    do {
        result = ::flock(fd, LOCK_SH | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    // Other flock failures count as not locked.
    const bool locked = result != 0 && errno == EWOULDBLOCK;
    ::close(fd); // also lets go of the shared lock
    return locked;
}

} // namespace korv
