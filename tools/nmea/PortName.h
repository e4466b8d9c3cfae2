#pragma once

#include <optional>
#include <string>

namespace korv::nmea {

// The --port value: a port name "COM1:" to "COM9:" (any letter case, the colon may be left
// out), the path of a device, which must contain a '/', or a network receiver: "gpsd",
// "gpsd:HOST[:PORT]" or "HOST:PORT" (plain NMEA over TCP).
struct PortName {
    int number = 0;     // 1..9 for a port name, 0 for a device path or a network receiver
    std::string device; // the device path or the network receiver; empty for a port name
    bool network = false;

    static std::optional<PortName> parse(const std::string& text);

    // "COM3:", "'/dev/ttyUSB0'" or "gpsd at localhost:2947", for messages.
    std::string shown() const;
};

} // namespace korv::nmea
