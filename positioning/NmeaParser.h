#pragma once

#include "positioning/SkyMerger.h"
#include "positioning/Talker.h"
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
// A zero byte ends the text of a call. Sentences: GLL, GGA, GSA, GSV and RMC of the talkers
// GP, GN, GL, GA, GB, BD, GQ and GI, and PGRMZ; a sentence with a wrong "*hh" checksum is
// refused whole, before any of its fields is stored. Fields that NMEA 4.10 and 4.11 add after
// the ones read here (RMC's navigation status, GSA's system, GSV's signal) are passed over.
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
    bool parseGsa(FieldCursor cursor, bool continuesRun);
    void addUsedPrn(int32_t prn);
    bool parseGsv(FieldCursor cursor, Talker talker, int32_t& published);
    bool parseRmc(FieldCursor cursor);
    bool parsePgrmz(FieldCursor cursor);
    bool readSatelliteBlocks(FieldCursor cursor, SatelliteInfo* out);
    void updateVerticalSpeed();
    void learnInterval();

    GPSInfo& record_;
    std::string pending_;
    std::string joined_; // pending text + new bytes; kept to reuse its allocation
    SkyMerger sky_;
    bool previousWasGsa_ = false;
    int previousSeconds_ = -45;
    int secondsBefore_ = -45;
    double previousAltitude_ = 0.0;
    bool previousAltitudeTaken_ = false;
};

// The library's one record and one parser.
GPSInfo& libraryRecord();
NmeaParser& libraryParser();

} // namespace sentrel
