/*
 * Turns one epoch into one line of comma-separated text, appended to the caller's string. Each
 * column helper writes its comma first, so the time, which opens the row, goes in without one. The
 * order of calls in row has to match the names in header.
 */
#include "tools/sim/TruthCsvWriter.h"

#include "tools/sim/FixedText.h"

namespace korv::sim {

namespace {

void fixedColumn(std::string& out, double value, int decimals) {
    out.push_back(',');
    FixedText::appendFixed(out, value, decimals);
}

// What the receiver reported is left empty in the epochs without a fix.
void reportedColumn(std::string& out, bool fix, double value, int decimals) {
    // The comma is written even without a value, so that later columns keep their place.
    if (fix)
        fixedColumn(out, value, decimals);
    else
        out.push_back(',');
}

void integerColumn(std::string& out, long long value) {
    out.push_back(',');
    FixedText::appendInteger(out, value);
}

} // namespace

const char* TruthCsvWriter::header() {
    return "utc,fix,fix_mode,lat,lon,true_lat,true_lon,speed_knots,true_speed_knots,course_deg,"
           "true_course_deg,altitude_m,true_altitude_m,satellites_in_view,satellites_used,"
           "hdop,pdop,vdop\n";
}

void TruthCsvWriter::row(const EpochRecord& e, std::string& out) {
    out += e.utc.iso();
    integerColumn(out, e.fix ? 1 : 0);
    integerColumn(out, e.fixMode);
    reportedColumn(out, e.fix, e.latitude.degrees, 10);
    reportedColumn(out, e.fix, e.longitude.degrees, 10);
    fixedColumn(out, e.trueLatitude, 10);
    fixedColumn(out, e.trueLongitude, 10);
    reportedColumn(out, e.fix, e.speedKnots, 1);
    fixedColumn(out, e.trueSpeedKnots, 3);
    reportedColumn(out, e.fix, e.course, 1);
    fixedColumn(out, e.trueCourse, 3);
    reportedColumn(out, e.fix, e.altitude, 1);
    fixedColumn(out, e.trueAltitude, 3);
    integerColumn(out, static_cast<long long>(e.satellitesInView()));
    integerColumn(out, static_cast<long long>(e.satellitesUsed()));
    // These three are filled without a fix too; Simulator then sets them all to kNoFixDop.
    fixedColumn(out, e.hdop, 1);
    fixedColumn(out, e.pdop, 1);
    fixedColumn(out, e.vdop, 1);
    out.push_back('\n');
}

} // namespace korv::sim
