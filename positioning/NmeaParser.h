#pragma once

#include "positioning/sentrel2.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace sentrel {

class FieldCursor;

// Turns NMEA 0183 text, arriving in arbitrary pieces, into the fields of one position record.
// The unfinished end of each call's text is kept for the next call.
//
// A sentence is parsed once at least 83 characters follow its '$' (a complete sentence is at
// most 82 characters with its CR LF), so the last sentence of a burst waits for the next one.
// A zero byte ends the text of a call. Sentences: GPGLL, GPGGA, GPGSA, GPGSV, GPRMC, PGRMZ; a
// sentence with a wrong "*hh" checksum is refused whole, before any of its fields is stored.
class NmeaParser {
public:
    // Characters that must follow a '$' before its sentence is parsed.
    static constexpr size_t kLookahead = 83;

    explicit NmeaParser(GPSInfo& record);

    // Parses the bytes of one read after the pending text; returns the SentenceFlags of the
    // sentences accepted in this call.
    int32_t parse(const char* bytes, size_t length);

    // A new serial port or log file: home position, interval 1, no minimum times yet.
    void resetForNewSource();

    // Puts the position at the home position (valid); nothing else changes.
    void toHome();

    // Forgets the unfinished end of the last text, for an input whose stream broke off; the
    // next text starts afresh at its first '$'.
    void dropPendingText() { pending_.clear(); }

    const std::string& pendingText() const { return pending_; }
    GPSInfo& record() { return record_; }

private:
    int32_t parseText(const char* text, const char* end);
    // Runs the handler of the sentence whose '$' is at dollar; returns its flag (0 when refused
    // or unknown) and where the search for the next '$' may resume.
    int32_t dispatch(const char* dollar, const char* end, const char*& resume);

    bool parseGll(FieldCursor cursor);
    bool parseGga(FieldCursor cursor);
    bool parseGsa(FieldCursor cursor);
    bool parseGsv(FieldCursor cursor);
    bool parseRmc(FieldCursor cursor);
    bool parsePgrmz(FieldCursor cursor);
    bool readSatelliteBlocks(FieldCursor cursor, int message);
    void updateVerticalSpeed();
    void learnInterval();

    GPSInfo& record_;
    std::string pending_;
    std::string joined_; // pending text + new bytes; kept to reuse its allocation
    int previousSeconds_ = -45;
    int secondsBefore_ = -45;
    double previousAltitude_ = 0.0;
    bool previousAltitudeTaken_ = false;
};

// The library's one record and one parser.
GPSInfo& libraryRecord();
NmeaParser& libraryParser();

} // namespace sentrel
