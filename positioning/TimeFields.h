#pragma once

#include "positioning/sentrel2.h"

namespace sentrel {

class FieldCursor;

// The time ("hhmmss[.sss]") and date ("ddmmyy") fields of a sentence. Each replaces its part of
// the record's fix date and time and refreshes the seconds count along with it; an empty field
// succeeds and changes nothing; a damaged or impossible one fails and changes nothing.
class TimeFields {
public:
    static bool applyTime(const FieldCursor& field, GPSInfo& record);
    static bool applyDate(const FieldCursor& field, GPSInfo& record);

    // Seconds of the record's fix time (0..59); false when it holds no usable date.
    static bool secondsOf(const OleDateTime& dateTime, int& seconds);
};

} // namespace sentrel
