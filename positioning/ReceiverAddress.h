#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sentrel {

// What the device text of a port names: a terminal device, gpsd, or a server that sends plain
// NMEA over TCP (as phone apps and marine multiplexers do).
//
//   /dev/ttyUSB0          a device file (any text with a '/')
//   gpsd                  gpsd on this machine, port 2947
//   gpsd:HOST[:PORT]      gpsd elsewhere
//   HOST:PORT             plain NMEA over TCP
//
// HOST is a name or an address; an IPv6 address is written in brackets ("[::1]:10110").
struct ReceiverAddress {
    enum class Kind { Device, Gpsd, Tcp };

    static constexpr uint16_t kGpsdPort = 2947;
    static inline const char* const kGpsdHost = "localhost";

    Kind kind = Kind::Device;
    std::string device; // Device
    std::string host;   // Gpsd, Tcp
    uint16_t port = 0;  // Gpsd, Tcp

    // Nothing for a text that is none of the forms (a network form with a bad port, an
    // empty host, a blank).
    static std::optional<ReceiverAddress> parse(const std::string& text);
    bool isNetwork() const { return kind != Kind::Device; }
    // "gpsd at localhost:2947", "192.168.1.5:10110", "/dev/ttyUSB0".
    std::string shown() const;
};

} // namespace sentrel
