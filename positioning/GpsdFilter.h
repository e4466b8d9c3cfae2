#pragma once

#include <cstddef>
#include <string>

namespace sentrel {

// gpsd's stream, once a client has asked for raw NMEA, mixes the receiver's sentences with
// gpsd's own JSON reports ({"class":"VERSION",...}, {"class":"DEVICES",...}), one per line.
// This keeps the lines that start with '$', whole and unchanged, and drops the others, so the
// parser and the NMEA recording see only what the receiver said. Lines may arrive in pieces.
class GpsdFilter {
  public:
    // Appends the NMEA bytes among these to out.
    void filter(const char* bytes, size_t length, std::string& out);
    // A new connection starts at a line start.
    void reset() {
        lineStart_ = true;
        keeping_ = false;
    }

  private:
    bool lineStart_ = true;
    bool keeping_ = false;
};

} // namespace sentrel
