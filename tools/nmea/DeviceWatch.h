#pragma once

#include <sys/stat.h>

#include <string>

namespace korv::nmea {

// Tells whether the device a port was attached to is still the same device. The library
// only finds nothing to read once a receiver is pulled out; the device file disappearing is
// what shows it went away. A device file of the same name made later (the receiver plugged
// in again, or the next pseudo-terminal) is a different device: its inode change time is
// that of its creation.
class DeviceWatch {
public:
    // Remembers the device as it is now.
    explicit DeviceWatch(std::string device);

    bool stillThere() const;
    const std::string& device() const { return device_; }

private:
    static bool sameFile(const struct stat& a, const struct stat& b);

    std::string device_;
    struct stat attached_ {};
    bool known_ = false;
};

} // namespace korv::nmea
