/*
 * Ties a port number to a device while the object lives: a port name is looked up in the port
 * table, a path is published in an environment variable.
 */
#include "tools/nmea/PortDevice.h"

#include "positioning/ComPortTable.h"

#include <cstdlib>

namespace korv::nmea {

PortDevice::PortDevice(const PortName& name) : name_(name) {
    if (name.number > 0) {
        number_ = name.number;
        device_ = sentrel::ComPortTable::forUser().device(number_).value_or("");
        return;
    }
    device_ = name.device;
    variable_ = "KORVANTIX_COM" + std::to_string(number_);
    // Copied before setenv, which may invalidate the pointer. An unset variable stays distinct
    // from an empty one.
    if (const char* before = std::getenv(variable_.c_str()))
        previous_ = before;
    ::setenv(variable_.c_str(), device_.c_str(), 1);
}

PortDevice::~PortDevice() {
    // Empty for a port name, which never touched the environment.
    if (variable_.empty())
        return;
    if (previous_)
        ::setenv(variable_.c_str(), previous_->c_str(), 1);
    else
        ::unsetenv(variable_.c_str());
}

std::string PortDevice::shown() const {
    if (name_.number == 0)
        return name_.shown();
    return name_.shown() + (device_.empty() ? "" : " ('" + device_ + "')");
}

} // namespace korv::nmea
