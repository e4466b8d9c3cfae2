#pragma once

#include <cstdint>
#include <string>

namespace korv::nmea {

// The library reports a failed attach or recording with nothing but the failure; these say
// why, in one line, by looking at the file or device the way the library would have.
class AttachProblem {
public:
    // shown: how the port is named in the message; device: the device file it stands for
    // (empty when the port table has none).
    static std::string port(const std::string& shown, const std::string& device, uint32_t baud);
    // A network receiver (gpsd, plain TCP) that could not be connected to.
    static std::string network(const std::string& text);
    static std::string replay(const std::string& path);
    static std::string record(const std::string& path);

private:
    static std::string openError(const std::string& path, int flags);
};

} // namespace korv::nmea
