/*
 * Sorts a port's text into a device, gpsd or plain TCP address, and formats the result for
 * display. parse tries the forms from the most specific to the least, and the order matters
 * because their texts overlap. Both network forms share splitHostPort, which separates host and
 * port and hands the digits to readPort.
 */
#include "positioning/ReceiverAddress.h"

#include <charconv>

namespace sentrel {

namespace {

constexpr const char* kGpsdWord = "gpsd";

// The whole text must be a decimal number from 1 to 65535: "80x" stops before the end, and an
// empty text or a sign is an error. On failure port keeps its value.
bool readPort(const std::string& text, uint16_t& port) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || value < 1 || value > 65535)
        return false;
    port = static_cast<uint16_t>(value);
    return true;
}

// "HOST:PORT", "[V6]:PORT", or, when the port may be left out, "HOST" and "[V6]".
bool splitHostPort(const std::string& text, bool portOptional, std::string& host,
                   uint16_t& port) {
    std::string rest;
    if (!text.empty() && text[0] == '[') {
        const size_t close = text.find(']');
        if (close == std::string::npos)
            return false;
        // "[]" gives an empty host here, which is refused below.
        host = text.substr(1, close - 1);
        rest = text.substr(close + 1);
    } else {
        // Splitting at the last colon turns "a:b:80" into host "a:b", which still holds a colon
        // and is refused.
        const size_t colon = text.rfind(':');
        host = colon == std::string::npos ? text : text.substr(0, colon);
        rest = colon == std::string::npos ? std::string() : text.substr(colon);
        if (host.find(':') != std::string::npos)
            return false; // an IPv6 address needs its brackets
    }
    if (host.empty() || host.find_first_of(" \t") != std::string::npos)
        return false;
    // port is left untouched here, so a caller that allows this must set its default first.
    if (rest.empty())
        return portOptional;
    return rest[0] == ':' && readPort(rest.substr(1), port);
}

} // namespace

std::optional<ReceiverAddress> ReceiverAddress::parse(const std::string& text) {
    ReceiverAddress address;
    if (text.empty() || text.find_first_not_of(" \t") == std::string::npos)
        return std::nullopt;
    // Tested first, so a path that contains a colon stays a device.
    if (text.find('/') != std::string::npos) {
        address.device = text;
        return address;
    }
    if (text == kGpsdWord) {
        address.kind = Kind::Gpsd;
        address.host = kGpsdHost;
        address.port = kGpsdPort;
        return address;
    }
    const std::string gpsdPrefix = std::string(kGpsdWord) + ":";
    // Must precede the general colon test, which would take "gpsd:box:2947" for a TCP address.
    if (text.compare(0, gpsdPrefix.size(), gpsdPrefix) == 0) {
        address.kind = Kind::Gpsd;
        address.port = kGpsdPort;
        if (!splitHostPort(text.substr(gpsdPrefix.size()), true, address.host, address.port))
            return std::nullopt;
        return address;
    }
    if (text.find(':') != std::string::npos) {
        address.kind = Kind::Tcp;
        if (!splitHostPort(text, false, address.host, address.port))
            return std::nullopt;
        return address;
    }
    // A bare word: a device name without a folder, which opening will refuse or find.
    address.device = text;
    return address;
}

std::string ReceiverAddress::shown() const {
    if (kind == Kind::Device)
        return device;
    // Puts back the brackets that splitHostPort removed, so the port stays distinct from the
    // address.
    const bool v6 = host.find(':') != std::string::npos;
    const std::string where =
        (v6 ? "[" + host + "]" : host) + ":" + std::to_string(static_cast<unsigned>(port));
    return kind == Kind::Gpsd ? "gpsd at " + where : where;
}

} // namespace sentrel
