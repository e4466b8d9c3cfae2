/*
 * Fills a map from port number to device text in layers, where a later set for the same port
 * replaces the earlier one. forUser starts from the defaults, reads the user's file if it opens,
 * and reads the environment last so that it wins. The order of these steps is what gives each
 * layer its priority.
 */
#include "positioning/ComPortTable.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sentrel {
namespace {

constexpr int kFirstPort = 1;
constexpr int kLastPort = 9;

// USB-serial adapters first (most GPS mice), then USB CDC-ACM receivers, then a second of
// each, Bluetooth serial, and the built-in UARTs of PCs and single-board computers.
const char* const kDefaultDevices[] = {
    "/dev/ttyUSB0", "/dev/ttyACM0", "/dev/ttyUSB1", "/dev/ttyACM1", "/dev/rfcomm0",
    "/dev/ttyS0",   "/dev/ttyS1",   "/dev/ttyAMA0", "/dev/serial0",
};

// "COM3:" or "COM3" (any letter case) to 3; 0 when the word is no port name.
int portNumber(const std::string& word) {
    // The shortest port name has four characters, as "COM3".
    if (word.size() < 4)
        return 0;
    std::string prefix = word.substr(0, 3);
    for (char& c : prefix)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (prefix != "COM")
        return 0;
    std::string digits = word.substr(3);
    if (!digits.empty() && digits.back() == ':')
        digits.pop_back();
    // At most three digits keeps the number at 999 or below, so it cannot overflow. "COM:" has no
    // digits left here and is refused.
    if (digits.empty() || digits.size() > 3)
        return 0;
    int number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

} // namespace

ComPortTable ComPortTable::defaults() {
    ComPortTable table;
    for (int port = kFirstPort; port <= kLastPort; ++port) {
        // The device list starts at index 0, so port 1 takes entry 0 and port 9 entry 8; the list
        // must hold an entry for each port in this range.
        table.set(port, kDefaultDevices[port - kFirstPort]);
    }
    table.set(kNetworkPort, "gpsd");
    return table;
}

ComPortTable ComPortTable::forUser() {
    ComPortTable table = defaults();
    std::ifstream file(userTablePath());
    if (file)
        table.read(file);
    table.readEnvironment();
    return table;
}

std::string ComPortTable::userTablePath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // A relative XDG_CONFIG_HOME is ignored in favour of HOME. With no HOME either, the path is
    // empty, no file opens, and forUser goes on to the environment.
    if (config && config[0] == '/') {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !home[0])
            return {};
        base = std::string(home) + "/.config";
    }
    return base + "/Tarnwhelm/serial-ports";
}

void ComPortTable::read(std::istream& text) {
    std::string line;
    while (std::getline(text, line)) {
        // The comment is cut before the words are split, so a '#' inside a device text ends it
        // there.
        const auto hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string name;
        std::string device;
        if (!(words >> name >> device))
            continue;
        // "COM0:" gives 0 just as a malformed name does, so neither reaches the table.
        const int port = portNumber(name);
        if (port > 0)
            set(port, device);
    }
}

void ComPortTable::readEnvironment() {
    // The network port is included, so KORVANTIX_COM10 can replace "gpsd". An empty variable
    // leaves the entry as it was.
    for (int port = kFirstPort; port <= kNetworkPort; ++port) {
        const std::string variable = "KORVANTIX_COM" + std::to_string(port);
        const char* device = std::getenv(variable.c_str());
        if (device && device[0])
            set(port, device);
    }
}

void ComPortTable::set(int port, std::string device) {
    devices_[port] = std::move(device);
}

std::optional<std::string> ComPortTable::device(int port) const {
    const auto found = devices_.find(port);
    if (found == devices_.end())
        return std::nullopt;
    return found->second;
}

} // namespace sentrel
