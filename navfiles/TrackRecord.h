#pragma once

#include "navdata/RoutePoint.h"
#include "navfiles/FileContext.h"
#include "navfiles/LocalCalendar.h"

#include <string>

namespace korv {

// One record of a track (.tr) or waypoint (.lwp) file. A record is CR LF followed by fields,
// each ended by the separator byte 0xA4:
//
//   DDMM.mmm ¤ N|S ¤ DDDMM.mmm ¤ E|W ¤ name ¤ symbol ¤ hhmmss ¤ DDMMYYYY ¤ hhmmss ¤ DDMMYYYY ¤
//   altitude ¤ [voice file ¤]
//
// (no spaces; degrees "%02d" and "%03d", minutes "%06.3f", altitude "%.1f" in metres). The
// first time pair is the point's time, the second its inside time, both as local calendar
// time. The voice file is present only when a path follows the altitude, starting with '\'
// (a handheld path) or '/'. Texts are Windows-1251 (RecordText). A waypoint file stores every
// byte shifted down by kScrambleShift.
//
// The writer gives the bytes of one record so that a recorder can append each with a single
// write to a file that is already valid after every record.
class TrackRecord {
public:
    static constexpr unsigned char kScrambleShift = 0x25;

    // The record without the voice file.
    static std::string bytes(const RoutePoint& point, const LocalCalendar& calendar,
                             bool scrambled);
    // The record followed by its voice file, when the point has one.
    static std::string bytesWithVoice(const RoutePoint& point, const LocalCalendar& calendar,
                                      bool scrambled);
    // Plain bytes appended to out, for writers that build a whole file.
    static void append(std::string& out, const RoutePoint& point, const LocalCalendar& calendar,
                       bool withVoice);

    static void scramble(char* begin, char* end);
    static void unscramble(char* begin, char* end);

    // Parses one record whose first field starts at begin (just after its CR LF) and whose
    // text ends at end at the latest. Fills a new point and returns the position just after
    // the record, or nullptr when the record is refused (a field out of its rules or a
    // separator missing, as in a record cut short).
    static const char* parse(const char* begin, const char* end, RoutePoint& point,
                             const FileContext& context);
};

} // namespace korv
