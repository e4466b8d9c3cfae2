#pragma once

#include "tools/nmea/PortName.h"

#include <optional>
#include <string>

namespace korv::nmea {

// Which device a --port value opens, and, for a device path, the port number that opens it.
// A path is attached as COM1: by naming it in KORVANTIX_COM1, the entry of the port table
// that overrides all others; the variable is put back as it was when this goes.
class PortDevice {
public:
    explicit PortDevice(const PortName& name);
    ~PortDevice();
    PortDevice(const PortDevice&) = delete;
    PortDevice& operator=(const PortDevice&) = delete;

    int number() const { return number_; }
    // Empty when the table has no device for the port.
    const std::string& device() const { return device_; }
    // "COM3: ('/dev/ttyUSB1')" or "'/dev/ttyUSB1'".
    std::string shown() const;

private:
    static constexpr int kPathPort = 1;

    PortName name_;
    int number_ = kPathPort;
    std::string device_;
    std::string variable_;
    std::optional<std::string> previous_;
};

} // namespace korv::nmea
