#include "platform/BoundedFileRead.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korv {

namespace {

using Error = BoundedFileRead::Error;

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

Error openError(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return Error::NotFound;
    case ENXIO: // a socket or a device without a driver
    case ENODEV:
        return Error::NotRegular;
    default:
        return Error::Unreadable;
    }
}

BoundedFileRead failed(Error error) {
    BoundedFileRead result;
    result.error = error;
    return result;
}

// Reads until end of file or until limit bytes are in. The buffer grows by doubling from
// what actually arrived, never from a size announced beforehand.
bool readUpTo(int fd, qint64 limit, QByteArray& out) {
    constexpr qint64 firstChunk = 64 * 1024;
    qint64 size = 0;
    while (size < limit) {
        const qint64 room = std::min(std::max(firstChunk, size), limit - size);
        out.resize(size + room);
        const ssize_t got = ::read(fd, out.data() + size, static_cast<size_t>(room));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            break;
        size += got;
    }
    out.resize(size);
    return true;
}

} // namespace

BoundedFileRead BoundedFileRead::read(const QString& path, qint64 cap) {
    const QByteArray raw = QFile::encodeName(path);
    return read(std::string(raw.constData(), static_cast<size_t>(raw.size())), cap);
}

BoundedFileRead BoundedFileRead::read(const std::string& rawPath, qint64 cap) {
    if (rawPath.empty())
        return failed(Error::NotFound);
    // O_NONBLOCK: opening a FIFO without a writer returns at once instead of waiting.
    const FileDescriptor fd(::open(rawPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return failed(openError(errno));
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return failed(Error::Unreadable);
    if (!S_ISREG(info.st_mode))
        return failed(Error::NotRegular);
    if (cap < 0 || info.st_size > cap)
        return failed(Error::TooLarge);

    BoundedFileRead result;
    const qint64 limit = cap < std::numeric_limits<qint64>::max() ? cap + 1 : cap;
    if (!readUpTo(fd.get(), limit, result.bytes))
        return failed(Error::Unreadable);
    if (result.bytes.size() > cap)
        return failed(Error::TooLarge);
    return result;
}

} // namespace korv
