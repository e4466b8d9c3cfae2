#pragma once

#include <optional>
#include <string>

namespace korv::nmea {

// The --port value: a port name "COM1:" to "COM9:" (any letter case, the colon may be left
// out), or the path of a device, which must contain a '/'.
struct PortName {
    int number = 0;     // 1..9 for a port name, 0 for a device path
    std::string device; // the device path; empty for a port name

    static std::optional<PortName> parse(const std::string& text);

    // "COM3:" or "'/dev/ttyUSB0'", for messages.
    std::string shown() const;
};

} // namespace korv::nmea
