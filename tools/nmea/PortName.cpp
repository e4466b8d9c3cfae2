/*
 * Sorts a --port value by trying a device path first, then a network receiver, then a port name,
 * so text with a '/' is a path even if it holds a colon.
 */
#include "tools/nmea/PortName.h"

#include "positioning/ReceiverAddress.h"

#include <cctype>

namespace korv::nmea {

std::optional<PortName> PortName::parse(const std::string& text) {
    if (text.find('/') != std::string::npos)
        return PortName{0, text, false};
    // A colon alone does not decide: text that is no network address goes on to the port name
    // test.
    if (text == "gpsd" || text.find(':') != std::string::npos) {
        const auto address = sentrel::ReceiverAddress::parse(text);
        if (address && address->isNetwork())
            return PortName{0, text, true};
    }
    std::string upper = text;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.size() == 4)
        upper += ':';
    // The size is tested first, so that indexes 3 and 4 exist.
    if (upper.size() != 5 || upper.compare(0, 3, "COM") != 0 || upper[4] != ':' || upper[3] < '1' ||
        upper[3] > '9')
        return std::nullopt;
    return PortName{upper[3] - '0', {}, false};
}

std::string PortName::shown() const {
    // Relies on parse() having accepted this same text when network was set.
    if (network)
        return sentrel::ReceiverAddress::parse(device)->shown();
    return number > 0 ? "COM" + std::to_string(number) + ":" : "'" + device + "'";
}

} // namespace korv::nmea
