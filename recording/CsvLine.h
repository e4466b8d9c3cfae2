#pragma once

#include "dashboard/CivilTime.h"
#include "positioning/sentrel2.h"
#include "recording/CsvLogDefinition.h"

#include <string>

namespace korv {

// The text of the CSV trip logs: eleven fields, each ended by ';', in the header's order, a
// column that is off leaving its field empty. Numbers are in the C locale; the bytes are
// Windows-1251, so the degree sign is the byte 0xB0.
class CsvLine {
public:
    static constexpr const char* kHeader =
        "TIME;DATA;COORDS;;SPEED;ALTITUDE;COURSE;SATS IN USE;SATS IN VIEW;DOP;STATUS\n";
    static constexpr double kKnotsToKmh = 1.8518518518518519;

    // One line, "\n" included. `local` is the fix time as local calendar time.
    static std::string format(const GPSInfo& fix, const CsvLogDefinition& columns,
                              const CivilTime& local);

    // The STATUS text of a fix mode: "Acquiring Sats", "2D Navigation", "3D Navigation" or none.
    static const char* statusText(int32_t fixMode);
};

} // namespace korv
