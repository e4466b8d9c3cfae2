#pragma once

#include "positioning/SerialSettings.h"

#include <cstddef>
#include <optional>
#include <string>
#include <sys/types.h>

namespace sentrel {

// A receiver on a POSIX terminal device, opened read-write, exclusive and non-blocking.
class SerialPort {
  public:
    SerialPort() = default;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;
    ~SerialPort();

    // Opens an existing terminal device and sets its line; false, with nothing open, when the
    // device is missing, busy, no terminal, or refuses the settings.
    bool open(const std::string& device, const SerialSettings& settings);
    void close();
    bool isOpen() const { return fd_ >= 0; }

    // Bytes waiting in the receive queue; nothing when the device does not answer (it may
    // have gone away).
    std::optional<size_t> queued() const;
    // Reads at most length bytes without waiting; 0 or less when nothing could be read.
    ssize_t read(char* buffer, size_t length);

  private:
    int fd_ = -1;
};

} // namespace sentrel
