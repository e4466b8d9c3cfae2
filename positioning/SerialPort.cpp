#include "positioning/SerialPort.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace sentrel {

SerialPort::~SerialPort() {
    close();
}

bool SerialPort::open(const std::string& device, const SerialSettings& settings) {
    close();
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    termios attributes{};
    // A second program must not read the same receiver: the terminal refuses further opens
    // while this one holds it.
    if (::tcgetattr(fd, &attributes) != 0 || ::ioctl(fd, TIOCEXCL) != 0 ||
        !settings.applyTo(attributes) || ::tcsetattr(fd, TCSANOW, &attributes) != 0) {
        ::ioctl(fd, TIOCNXCL);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void SerialPort::close() {
    if (fd_ < 0)
        return;
    // The exclusive mark belongs to the terminal, not to this descriptor; clear it so the
    // device can be attached again while another descriptor keeps the terminal alive.
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
}

std::optional<size_t> SerialPort::queued() const {
    if (fd_ < 0)
        return std::nullopt;
    int count = 0;
    if (::ioctl(fd_, FIONREAD, &count) != 0 || count < 0)
        return std::nullopt;
    return static_cast<size_t>(count);
}

ssize_t SerialPort::read(char* buffer, size_t length) {
    if (fd_ < 0)
        return -1;
    ssize_t got;
    do {
        got = ::read(fd_, buffer, length);
    } while (got < 0 && errno == EINTR);
    return got;
}

} // namespace sentrel
