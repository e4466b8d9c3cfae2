#pragma once

#include <istream>
#include <map>
#include <optional>
#include <string>

namespace sentrel {

// Which device file each "COMn:" name opens. Built-in defaults, then the user's table file,
// then environment variables KORVANTIX_COMn, each overriding the one before. A device text may
// also name a network receiver (see ReceiverAddress). "COM10:", never on the port list, is the
// network port: "gpsd" unless changed, and the one the program points at the gpsd or TCP
// receiver chosen on its General page.
class ComPortTable {
  public:
    static constexpr int kNetworkPort = 10;

    static ComPortTable defaults();
    // The table as the user has set it; read again at every attach so changes apply at once.
    static ComPortTable forUser();
    // $XDG_CONFIG_HOME/Tarnwhelm/serial-ports, or ~/.config/Tarnwhelm/serial-ports.
    static std::string userTablePath();

    // Lines "COMn: /dev/device"; '#' starts a comment; unknown lines are skipped.
    void read(std::istream& text);
    void readEnvironment();
    void set(int port, std::string device);

    std::optional<std::string> device(int port) const;

  private:
    std::map<int, std::string> devices_;
};

} // namespace sentrel
