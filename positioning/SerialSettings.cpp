#include "positioning/SerialSettings.h"

#include <optional>

namespace sentrel {
namespace {

std::optional<speed_t> speedCode(uint32_t baud) {
    struct Entry {
        uint32_t baud;
        speed_t code;
    };
    static constexpr Entry kSpeeds[] = {
        {50, B50},         {75, B75},         {110, B110},         {134, B134},
        {150, B150},       {200, B200},       {300, B300},         {600, B600},
        {1200, B1200},     {1800, B1800},     {2400, B2400},       {4800, B4800},
        {9600, B9600},     {19200, B19200},   {38400, B38400},     {57600, B57600},
        {115200, B115200}, {230400, B230400}, {460800, B460800},   {500000, B500000},
        {576000, B576000}, {921600, B921600}, {1000000, B1000000},
    };
    for (const Entry& entry : kSpeeds) {
        if (entry.baud == baud)
            return entry.code;
    }
    return std::nullopt;
}

std::optional<tcflag_t> sizeBits(uint8_t byteSize) {
    switch (byteSize) {
    case 5:
        return CS5;
    case 6:
        return CS6;
    case 7:
        return CS7;
    case 8:
        return CS8;
    default:
        return std::nullopt;
    }
}

std::optional<tcflag_t> parityBits(uint8_t parity) {
    switch (parity) {
    case 0:
        return tcflag_t{0};
    case 1:
        return tcflag_t{PARENB | PARODD};
    case 2:
        return tcflag_t{PARENB};
    case 3:
        return tcflag_t{PARENB | CMSPAR | PARODD};
    case 4:
        return tcflag_t{PARENB | CMSPAR};
    default:
        return std::nullopt;
    }
}

// POSIX terminals have no one-and-a-half stop bits; two is the nearest that still frames
// the receiver's bytes.
std::optional<tcflag_t> stopBitsFlag(uint8_t stopBits) {
    switch (stopBits) {
    case 0:
        return tcflag_t{0};
    case 1:
    case 2:
        return tcflag_t{CSTOPB};
    default:
        return std::nullopt;
    }
}

} // namespace

bool SerialSettings::applyTo(termios& attributes) const {
    const auto speed = speedCode(baud);
    const auto size = sizeBits(byteSize);
    const auto parityFlags = parityBits(parity);
    const auto stop = stopBitsFlag(stopBits);
    if (!speed || !size || !parityFlags || !stop)
        return false;

    termios changed = attributes;
    if (cfsetispeed(&changed, *speed) != 0 || cfsetospeed(&changed, *speed) != 0)
        return false;
    changed.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB);
    changed.c_cflag |= *size | *parityFlags | *stop;
    // The receiver's lines reach the parser and the recording byte for byte: no line editing,
    // echo, signals, CR/LF translation or stripping of the eighth bit. The receiver is read
    // without modem control lines.
    changed.c_cflag |= CREAD | CLOCAL;
    changed.c_lflag &= ~(ICANON | ECHO | ECHOE | ECHOK | ECHONL | ISIG | IEXTEN);
    changed.c_iflag &= ~(ICRNL | INLCR | IGNCR | ISTRIP | IUCLC);
    changed.c_cc[VMIN] = 0;
    changed.c_cc[VTIME] = 0;
    attributes = changed;
    return true;
}

} // namespace sentrel
