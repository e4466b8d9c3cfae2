/*
 * Wraps flock and fstat on an open descriptor: a lock held elsewhere gives false at once, and only
 * a call interrupted by a signal is repeated.
 */
#include "positioning/FileLock.h"

#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>

namespace sentrel {

bool FileLock::lockExclusive(int fd) {
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool FileLock::isRegularFile(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace sentrel
