#pragma once

#include "positioning/sentrel2.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace sentrel {

// Turns NMEA 0183 text, arriving in arbitrary pieces, into the fields of one position record.
// The unfinished end of each call's text is kept for the next call.
class NmeaParser {
public:
    explicit NmeaParser(GPSInfo& record);

    // Parses the bytes of one read after the pending text; returns the SentenceFlags of the
    // sentences accepted in this call.
    int32_t parse(const char* bytes, size_t length);

    // A new serial port or log file: home position, interval 1, no minimum times yet.
    void resetForNewSource();

    // Puts the position at the home position (valid); nothing else changes.
    void toHome();

    const std::string& pendingText() const { return pending_; }
    GPSInfo& record() { return record_; }

private:
    GPSInfo& record_;
    std::string pending_;
    int previousSeconds_ = -45;
    int secondsBefore_ = -45;
    double previousAltitude_ = 0.0;
    bool previousAltitudeTaken_ = false;
};

// The library's one record and one parser.
GPSInfo& libraryRecord();
NmeaParser& libraryParser();

} // namespace sentrel
