/*
 * Pins down the exact text, unit labels, captions, repaint requests and graphics that the
 * formatter produces for a dashboard field. Many of the checks run from one table: a fresh field
 * is bound to a meaning, the row's setup changes a base GPS record, the field's state or the
 * guidance, the formatter runs against a fixed device clock, and the text is compared blank for
 * blank. The same table runs again under a decimal-comma locale and with the no-data notice set,
 * so a new row is tried there too. Binding comes before setup, so that a setup can replace the
 * field's default unit. The other tests call the number formatters and compass texts directly, or
 * check the results that the table ignores.
 */
#include "dashboard/CounterArea.h"
#include "dashboard/FieldPool.h"
#include "dashboard/ManualDeviceClock.h"
#include "dashboard/MeaningDefaults.h"
#include "dashboard/MeaningId.h"
#include "dashboard/MeaningTable.h"
#include "dashboard/UnitGroups.h"
#include "dashboard/ValueFormatter.h"
#include "dashboard/ValueTexts.h"
#include "geo/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <map>

#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace korv {
namespace {

using L = CounterLayout;
using M = MeaningId;
using Graphic = FormatOutcome::Graphic;

// The fix and the device clock stand at different instants, so a meaning that reads the wrong one
// of them prints a visibly different time. With the zone added the fix stays on 5 March, while the
// clock moves on to 6 March.
constexpr int64_t kFixUtc = 1709647629;   // Tuesday 2024-03-05 14:07:09 UTC
constexpr int64_t kNowUtc = 1709674215;   // Tuesday 2024-03-05 21:30:15 UTC
constexpr int32_t kZone = 3 * 3600;       // local = UTC + 3 h: now is Wednesday 00:30:15
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Turns Unix seconds into an OLE date, which counts days from 1899-12-30 with the time of day as
// the fraction; 25569 is the day number of 1970-01-01. For kFixUtc this gives 19787.588 + 25569 =
// 45356.588, and .588 of a day is 14:07:09.
double oleOf(int64_t unixSeconds) { return static_cast<double>(unixSeconds) / 86400.0 + 25569.0; }

// A coordinate that setFromDegreesMinutes refuses is reported as a test failure, but the point is
// still returned, so the caller carries on with it.
GeoPoint pointAt(int latDeg, double latMin, char ns, int lonDeg, double lonMin, char ew) {
    GeoPoint p;
    EXPECT_TRUE(p.setFromDegreesMinutes(latDeg, latMin, ns, lonDeg, lonMin, ew));
    return p;
}

const GeoPoint kMoscow = pointAt(55, 45.24, 'N', 37, 37.02, 'E');

// Gives each case its own copy of a valid fix. fixTime and fixDateTime hold one instant in two
// forms, so a case that moves the fix in time has to change both. The minimum times start at -1.0,
// which the rows without a recorded minimum expect to print as empty text.
GPSInfo baseRecord() {
    GPSInfo g;
    g.position = kMoscow;
    g.fixTime = static_cast<int32_t>(kFixUtc);
    g.fixDateTime.value = oleOf(kFixUtc);
    g.minAccelTime = -1.0;
    g.minTravelTime = -1.0;
    return g;
}

// Copies the factor and both labels together, so a field never carries the factor of one unit with
// the label of another. A Unit value means something only within its group: Second is m/s for
// Speed but metres for Length and Odometer.
void useUnit(FieldState& s, UnitGroups::Group group, UnitGroups::Unit unit) {
    const UnitChoice& u = UnitGroups::choice(group, unit);
    s.unitFactor = u.factor;
    s.unitLabelEnglish = u.labelEnglish;
    s.unitLabelRussian = u.labelRussian;
}

// Stands in for the source that Track fields ask for guidance. The formatter is given its address,
// so it has to live as long as the formatter is used. The answer is copied from the public member
// at each call, so a test can change it between two formats.
class FixedGuidance : public TrackGuidanceSource {
public:
    TrackGuidance trackGuidance() const override { return guidance; }
    TrackGuidance guidance;
};

// One bound field of one pool, with the defaults a new field gets.
class Dashboard {
public:
    explicit Dashboard(int32_t meaning) : pool_(1, table_, defaults_) {
        // Binding happens in the constructor, so a case's setup works on a field that already has
        // its defaults. Rows that never call useUnit count on this: 10 knots print as 018.5
        // because the default speed unit is km/h.
        pool_.bind(field(), meaning, Rect{0, 0, 80, 45}, nullptr, Field::kNormal, 33011);
    }
    Field& field() { return pool_.field(0); }

private:
    // The table and the defaults are declared ahead of the pool because members are constructed in
    // declaration order and the pool's constructor takes both.
    MeaningTable table_;
    MeaningDefaults defaults_;
    FieldPool pool_;
};

// One row: the changes to make before formatting and the text expected in each interface language.
// Leading and trailing blanks are part of the expected text, since the comparison is exact.
struct Case {
    const char* name;
    int32_t meaning;
    // Called anew for each language and in each test that walks the table, so it has to depend on
    // nothing but its arguments and captured constants.
    std::function<void(GPSInfo&, FieldState&, FixedGuidance&)> setup;
    std::string english;
    std::string russian; // the text with the interface in Russian
};

// For rows that format the base record and the field's defaults as they are.
auto none = [](GPSInfo&, FieldState&, FixedGuidance&) {};

// Builds the table afresh on each call. Every meaning below M::kCount needs at least one row, or
// the coverage check of the first test fails. The first row has to remain the one that prints
// 018.5, because the Russian numeric locale test picks it by index.
std::vector<Case> valueCases() {
    // The lambdas that use these names run after this function has returned, so they capture with
    // [=]; references to these locals would dangle by then.
    const auto S = UnitGroups::Speed;
    const auto Len = UnitGroups::Length;
    const auto V = UnitGroups::VerticalSpeed;
    const auto O = UnitGroups::Odometer;
    using U = UnitGroups::Unit;
    // Speeds are stored in knots and multiplied by the field's factor. Up to a printed 999.0 they
    // take five characters with one decimal, and above that four whole digits and two blanks.
    // Setting the factor to 1.0 lets a row name the boundary value directly.
    std::vector<Case> c = {
        // 0 Speed, in knots stored and km/h by default.
        {"speed km/h", M::Speed, [](GPSInfo& g, FieldState&, FixedGuidance&) { g.speedKnots = 10.0; },
         "018.5", "018.5"},
        {"speed m/s", M::Speed,
         [=](GPSInfo& g, FieldState& s, FixedGuidance&) { g.speedKnots = 10.0; useUnit(s, S, U::Second); },
         "005.1", "005.1"},
        {"speed 999.0 keeps the decimal", M::Speed,
         [](GPSInfo& g, FieldState& s, FixedGuidance&) { g.speedKnots = 999.0; s.unitFactor = 1.0; },
         "999.0", "999.0"},
        {"speed 999.1 drops it", M::Speed,
         [](GPSInfo& g, FieldState& s, FixedGuidance&) { g.speedKnots = 999.1; s.unitFactor = 1.0; },
         "0999  ", "0999  "},
        // 539.46 kn is 999.0000000000001 km/h: it prints as the boundary and keeps its decimal.
        {"speed printed as 999.0 in km/h", M::Speed,
         [](GPSInfo& g, FieldState&, FixedGuidance&) { g.speedKnots = 539.46; }, "999.0", "999.0"},
        {"speed 999.04 prints as 999.0", M::Speed,
         [](GPSInfo& g, FieldState& s, FixedGuidance&) { g.speedKnots = 999.04; s.unitFactor = 1.0; },
         "999.0", "999.0"},
        {"speed 1500.4", M::Speed,
         [](GPSInfo& g, FieldState& s, FixedGuidance&) { g.speedKnots = 1500.4; s.unitFactor = 1.0; },
         "1500  ", "1500  "},
        // 1 Altitude.
        {"altitude", M::Altitude, [](GPSInfo& g, FieldState&, FixedGuidance&) { g.altitude = 152.0; },
         "0152", "0152"},
        {"altitude 9999.6 rounds over", M::Altitude,
         [](GPSInfo& g, FieldState&, FixedGuidance&) { g.altitude = 9999.6; }, "------  ", "------  "},
        {"altitude 9999.4", M::Altitude,
         [](GPSInfo& g, FieldState&, FixedGuidance&) { g.altitude = 9999.4; }, "9999", "9999"},
        {"altitude -999.4", M::Altitude,
         [](GPSInfo& g, FieldState&, FixedGuidance&) { g.altitude = -999.4; }, "-0999", "-0999"},
        {"altitude -999.6 rounds under", M::Altitude,
         [](GPSInfo& g, FieldState&, FixedGuidance&) { g.altitude = -999.6; }, "------  ", "------  "},
        {"altitude -5", M::Altitude, [](GPSInfo& g, FieldState&, FixedGuidance&) { g.altitude = -5.0; },
         "-0005", "-0005"},
        {"altitude feet with shift 100", M::Altitude,
         [=](GPSInfo& g, FieldState& s, FixedGuidance&) {
             // The shift is added in metres, before the unit is applied: 50 + 100 = 150 m, which
             // is 492.1 ft and prints as 0492. Added after the conversion it would give 264.
             g.altitude = 50.0;
             useUnit(s, Len, U::Third);
             s.counterArea.set(L::Altitude::shift, 100.0);
         },
         "0492", "0492"},
        {"altitude not a number", M::Altitude,
         [](GPSInfo& g, FieldState&, FixedGuidance&) { g.altitude = kNaN; }, "------  ", "------  "},
        {"altitude shift beyond int", M::Altitude,
         [](GPSInfo&, FieldState& s, FixedGuidance&) { s.counterArea.set(L::Altitude::shift, -1e300); },
         "------  ", "------  "},
        // 2 Course, 3 DOP.
        {"course", M::Course, [](GPSInfo& g, FieldState&, FixedGuidance&) { g.course = 90.0; },
         "090.0°", "090.0°"},
        {"course near 360", M::Course, [](GPSInfo& g, FieldState&, FixedGuidance&) { g.course = 359.96; },
         "360.0°", "360.0°"},
        {"dop", M::Dop, [](GPSInfo& g, FieldState&, FixedGuidance&) { g.hdop = 2.0; }, "2.0", "2.0"},
        {"dop two digits", M::Dop, [](GPSInfo& g, FieldState&, FixedGuidance&) { g.hdop = 12.34; },
         "12.3", "12.3"},
        // 4, 5, 21 position.
        {"longitude east", M::Longitude, none, "E37°37.0200' ", "E37°37.0200' "},
        {"latitude north", M::Latitude, none, "N55°45.2400' ", "N55°45.2400' "},
        {"longitude west", M::Longitude,
         [](GPSInfo& g, FieldState&, FixedGuidance&) { g.position = pointAt(37, 46.5, 'N', 122, 25.5, 'W'); },
         "W122°25.5000' ", "W122°25.5000' "},
        {"latitude south", M::Latitude,
         [](GPSInfo& g, FieldState&, FixedGuidance&) { g.position = pointAt(33, 52.05, 'S', 151, 12.5, 'E'); },
         "S33°52.0500' ", "S33°52.0500' "},
        {"longitude without fix", M::Longitude,
         [](GPSInfo& g, FieldState&, FixedGuidance&) { g.position.invalidate(); }, "-00°00.0000' ",
         "-00°00.0000' "},
        {"latitude without fix", M::Latitude,
         [](GPSInfo& g, FieldState&, FixedGuidance&) { g.position.invalidate(); }, "-00°00.0000' ",
         "-00°00.0000' "},
        {"coordinates", M::Coordinates, none, "E37°37.0200 '\nN55°45.2400' ",
         "E37°37.0200 '\nN55°45.2400' "},
        {"coordinates without fix", M::Coordinates,
         [](GPSInfo& g, FieldState&, FixedGuidance&) { g.position.invalidate(); },
         "-00°00.0000 '\n-00°00.0000' ", "-00°00.0000 '\n-00°00.0000' "},
        // 6, 7, 24 the fix's time: local (UTC + 3 h) unless the GMT flag is set.
        {"gps time local", M::GpsTime, none, "17:07:09", "17:07:09"},
        {"gps time gmt", M::GpsTime,
         [](GPSInfo&, FieldState& s, FixedGuidance&) { s.counterArea.set(L::GpsTime::gmt, 1); },
         "14:07:09", "14:07:09"},
        {"gps time gmt, date not readable", M::GpsTime,
         [](GPSInfo& g, FieldState& s, FixedGuidance&) {
             // fixTime still holds a valid instant here, so the empty text shows that the GMT form
             // depends on fixDateTime and gives up when that is not a number.
             s.counterArea.set(L::GpsTime::gmt, 1);
             g.fixDateTime.value = kNaN;
         },
         "", ""},
        {"gps date day first", M::GpsDate, none, "05-03-2024", "05-03-2024"},
        {"gps date month first", M::GpsDate,
         [](GPSInfo&, FieldState& s, FixedGuidance&) { s.counterArea.set(L::GpsDate::dateOrder, 1); },
         "03-05-2024", "03-05-2024"},
        {"gps date other order", M::GpsDate,
         [](GPSInfo&, FieldState& s, FixedGuidance&) { s.counterArea.set(L::GpsDate::dateOrder, 2); },
         "", ""},
        {"gps date local crosses midnight", M::GpsDate,
         [](GPSInfo& g, FieldState&, FixedGuidance&) { // 22:30 UTC
             // Both forms of the instant move together, so the row holds whichever of them the
             // local branch reads. 22:30 UTC plus 3 h is 01:30 on 6 March.
             g.fixTime = 1709677800;
             g.fixDateTime.value = oleOf(1709677800);
         },
         "06-03-2024", "06-03-2024"},
        {"gps date gmt stays", M::GpsDate,
         [](GPSInfo& g, FieldState& s, FixedGuidance&) {
             // The same instant as in the row above. With the GMT flag the zone is not added, so
             // the date remains 5 March.
             g.fixTime = 1709677800;
             g.fixDateTime.value = oleOf(1709677800);
             s.counterArea.set(L::GpsDate::gmt, 1);
         },
         "05-03-2024", "05-03-2024"},
        {"gps time and date local", M::GpsTimeAndDate, none, "17:07:09   \n05-03-2024",
         "17:07:09   \n05-03-2024"},
        {"gps time and date gmt, month first", M::GpsTimeAndDate,
         [](GPSInfo&, FieldState& s, FixedGuidance&) {
             // The GMT flag and the date order are separate slots. Setting both shows that they
             // combine: the time loses its 3 h and the month comes first.
             s.counterArea.set(L::GpsTimeAndDate::gmt, 1);
             s.counterArea.set(L::GpsTimeAndDate::dateOrder, 1);
         },
         "14:07:09   \n03-05-2024", "14:07:09   \n03-05-2024"},
        {"gps time and date, other order keeps the text", M::GpsTimeAndDate,
         [](GPSInfo&, FieldState& s, FixedGuidance&) {
             // An order other than 0 and 1 leaves the combined field's text alone, whereas the
             // date-only field is emptied by it. The starting text tells the two outcomes apart.
             s.counterArea.set(L::GpsTimeAndDate::dateOrder, 7);
             s.valueText = "before";
         },
         "before", "before"},
        // 8 Status, 9 and 10 satellites.
        {"status acquiring", M::Status, [](GPSInfo& g, FieldState&, FixedGuidance&) { g.fixMode = 1; },
         "Acquiring Sats", "Acquiring Sats"},
        {"status 2D", M::Status, [](GPSInfo& g, FieldState&, FixedGuidance&) { g.fixMode = 2; },
         "2D Navigation  ", "2D Navigation  "},
        {"status 3D", M::Status, [](GPSInfo& g, FieldState&, FixedGuidance&) { g.fixMode = 3; },
         "3D Navigation  ", "3D Navigation  "},
        {"status other", M::Status, [](GPSInfo& g, FieldState&, FixedGuidance&) { g.fixMode = 7; }, "",
         ""},
        {"sats in view", M::SatsInView,
         [](GPSInfo& g, FieldState&, FixedGuidance&) { g.satellitesInView = 7; }, "07", "07"},
        {"sats in use", M::SatsInUse, [](GPSInfo& g, FieldState&, FixedGuidance&) { g.satellitesUsed = 12; },
         "12", "12"},
        // 11, 22, 25 speeds from the counters.
        {"average speed", M::AverageSpeed,
         [](GPSInfo& g, FieldState& s, FixedGuidance&) {
             // The live speed differs from the stored mean so that a mix-up shows: 3 knots would
             // print as 005.6, while the mean of 54 knots is 100.0 km/h.
             g.speedKnots = 3.0;
             s.counterArea.set(L::AverageSpeed::meanSpeed, 54.0);
         },
         "100.0", "100.0"},
        {"average with stops", M::AverageSpeedWithStops,
         [](GPSInfo&, FieldState& s, FixedGuidance&) { s.counterArea.set(L::AverageWithStops::meanSpeed, 27.0); },
         "050.0", "050.0"},
        {"max speed mi/h", M::MaxSpeed,
         [=](GPSInfo&, FieldState& s, FixedGuidance&) {
             // The maximum is kept in knots and converted only for display: 100 knots are 115.1
             // mi/h.
             s.counterArea.set(L::Maximum::maximum, 100.0);
             useUnit(s, S, U::Fourth);
         },
         "115.1", "115.1"},
        {"max speed over 999", M::MaxSpeed,
         [](GPSInfo&, FieldState& s, FixedGuidance&) { s.counterArea.set(L::Maximum::maximum, 600.0); },
         "1111  ", "1111  "},
        // 13, 15 timers; 27, 28 minima from the record.
        {"time to accel", M::TimeToAccel,
         [](GPSInfo&, FieldState& s, FixedGuidance&) { s.counterArea.set(L::TimeToAccel::elapsed, 12.5); },
         "12.5", "12.5"},
        {"time to accel zero", M::TimeToAccel, none, "0.0", "0.0"},
        {"travel time", M::TravelTime,
         [](GPSInfo&, FieldState& s, FixedGuidance&) { s.counterArea.set(L::TravelTime::elapsed, 3.0); },
         "3.0", "3.0"},
        {"min accel time none", M::MinTimeToAccel, none, "", ""},
        {"min accel time", M::MinTimeToAccel,
         [](GPSInfo& g, FieldState&, FixedGuidance&) { g.minAccelTime = 7.5; }, "7.5", "7.5"},
        {"min travel time none", M::MinTravelTime, none, "", ""},
        {"min travel time", M::MinTravelTime,
         [](GPSInfo& g, FieldState&, FixedGuidance&) { g.minTravelTime = 15.25; }, "15.2", "15.2"},
        // 14 Odometer: nautical miles stored, km by default.
        {"odometer km", M::Odometer,
         [](GPSInfo&, FieldState& s, FixedGuidance&) { s.counterArea.set(L::Odometer::distance, 10.0); },
         " 18.52", " 18.52"},
        {"odometer km below 1000", M::Odometer,
         [](GPSInfo&, FieldState& s, FixedGuidance&) { s.counterArea.set(L::Odometer::distance, 539.0); },
         "998.15", "998.15"},
        {"odometer km 1000", M::Odometer,
         [](GPSInfo&, FieldState& s, FixedGuidance&) { s.counterArea.set(L::Odometer::distance, 540.0); },
         "01000", "01000"},
        {"odometer km 100000", M::Odometer,
         [](GPSInfo&, FieldState& s, FixedGuidance&) { s.counterArea.set(L::Odometer::distance, 54000.0); },
         "-------  ", "-------  "},
        {"odometer zero", M::Odometer, none, "  0.00", "  0.00"},
        {"odometer metres", M::Odometer,
         [=](GPSInfo&, FieldState& s, FixedGuidance&) {
             // In metres the odometer prints whole numbers even below 1000, unlike kilometres,
             // which get two decimals there: 0.1 nautical miles are 185.2 m, shown as 00185.
             s.counterArea.set(L::Odometer::distance, 0.1);
             useUnit(s, O, U::Second);
         },
         "00185", "00185"},
        {"odometer metres whole above 1000", M::Odometer,
         [=](GPSInfo&, FieldState& s, FixedGuidance&) {
             // Whole-number odometer texts are cut, not rounded: one nautical mile comes to
             // 1851.85 m with the stored factor and prints as 01851, not 01852.
             s.counterArea.set(L::Odometer::distance, 1.0);
             useUnit(s, O, U::Second);
         },
         "01851", "01851"},
        {"odometer metres overflow", M::Odometer,
         [=](GPSInfo&, FieldState& s, FixedGuidance&) {
             // 60 nautical miles are about 111111 m, one digit more than the five the format
             // holds, so the dashes appear.
             s.counterArea.set(L::Odometer::distance, 60.0);
             useUnit(s, O, U::Second);
         },
         "-------  ", "-------  "},
        {"odometer feet", M::Odometer,
         [=](GPSInfo&, FieldState& s, FixedGuidance&) {
             // Cut in the same way as metres: one nautical mile is about 6075.6 ft, shown as
             // 06075.
             s.counterArea.set(L::Odometer::distance, 1.0);
             useUnit(s, O, U::Third);
         },
         "06075", "06075"},
        {"odometer miles", M::Odometer,
         [=](GPSInfo&, FieldState& s, FixedGuidance&) {
             // Miles follow the kilometre format, with two decimals below 1000 and blanks in
             // front: 10 nautical miles are 11.507 miles, which rounds to 11.51.
             s.counterArea.set(L::Odometer::distance, 10.0);
             useUnit(s, O, U::Fourth);
         },
         " 11.51", " 11.51"},
        {"odometer not a number", M::Odometer,
         [](GPSInfo&, FieldState& s, FixedGuidance&) { s.counterArea.set(L::Odometer::distance, kNaN); },
         "-------  ", "-------  "},
        {"odometer metres far below int", M::Odometer,
         [=](GPSInfo&, FieldState& s, FixedGuidance&) {
             // The value lies far outside int, so its range has to be judged while it is still a
             // double. Converting it first would be undefined behaviour in C++.
             s.counterArea.set(L::Odometer::distance, -1e12);
             useUnit(s, O, U::Second);
         },
         "-------  ", "-------  "},
        // 16 Course(XXX) in the field's own language, whatever the interface's.
        {"course point english", M::CourseText,
         [](GPSInfo& g, FieldState&, FixedGuidance&) { g.course = 348.75; }, " N       ", " N       "},
        {"course point russian", M::CourseText,
         [](GPSInfo& g, FieldState& s, FixedGuidance&) {
             // Just short of the north sector: 348.7 + 11.25 = 359.95, cut to 359, still belongs
             // to the last of the sixteen points. The row above, at 348.75, reaches 360 and wraps
             // to north.
             g.course = 348.7;
             // The language comes from the field's own counter slot, so both expected columns hold
             // the same Russian text.
             s.counterArea.set(L::CourseText::language, 1);
         },
         " ССЗ  ", " ССЗ  "},
        // 17, 18, 23 the device's clock: Wednesday 00:30:15 local.
        {"local time", M::Time, none, "00:30:15", "00:30:15"},
        {"local date", M::Date, none, "06-03-2024", "06-03-2024"},
        {"local date month first", M::Date,
         [](GPSInfo&, FieldState& s, FixedGuidance&) { s.counterArea.set(L::LocalDate::dateOrder, 1); },
         "03-06-2024", "03-06-2024"},
        {"local date other order", M::Date,
         [](GPSInfo&, FieldState& s, FixedGuidance&) { s.counterArea.set(L::LocalDate::dateOrder, -1); },
         "", ""},
        {"local time and date", M::TimeAndDate, none, "00:30:15   \n06-03-2024",
         "00:30:15   \n06-03-2024"},
        {"local time and date, other order keeps the text", M::TimeAndDate,
         [](GPSInfo&, FieldState& s, FixedGuidance&) {
             // The combined field takes its order from the same slot as the date-only field. For
             // an order it doesn't know, it keeps the old text, where the date-only field goes
             // empty.
             s.counterArea.set(L::LocalDate::dateOrder, 3);
             s.valueText = "kept";
         },
         "kept", "kept"},
        // 19 Variometer, m/s by default.
        {"variometer", M::Variometer, [](GPSInfo& g, FieldState&, FixedGuidance&) { g.verticalSpeed = 1.5; },
         "01.50 ", "01.50 "},
        {"variometer km/h", M::Variometer,
         [=](GPSInfo& g, FieldState& s, FixedGuidance&) {
             // 1.5 m/s times 3.6 is 5.4 km/h, padded to 05.40 with one blank after it.
             g.verticalSpeed = 1.5;
             useUnit(s, V, U::First);
         },
         "05.40 ", "05.40 "},
        {"variometer sinking", M::Variometer,
         [](GPSInfo& g, FieldState&, FixedGuidance&) { g.verticalSpeed = -0.5; }, "-0.50 ", "-0.50 "},
        // 26 Max. Altitude.
        {"max altitude", M::MaxAltitude,
         [](GPSInfo&, FieldState& s, FixedGuidance&) { s.counterArea.set(L::Maximum::maximum, 152.7); },
         "0152", "0152"},
        {"max altitude feet", M::MaxAltitude,
         [=](GPSInfo&, FieldState& s, FixedGuidance&) {
             // The maximum is cut to whole units, where the live altitude is rounded: 3047 m are
             // 9996.7 ft and print as 9996. In the same way 152.7 m print as 0152 above.
             s.counterArea.set(L::Maximum::maximum, 3047.0);
             useUnit(s, Len, U::Third);
         },
         "9996", "9996"},
        {"max altitude feet over", M::MaxAltitude,
         [=](GPSInfo&, FieldState& s, FixedGuidance&) {
             // 3048 m are 10000 ft, the first whole value that four digits can't hold.
             s.counterArea.set(L::Maximum::maximum, 3048.0);
             useUnit(s, Len, U::Third);
         },
         "------  ", "------  "},
        {"max altitude 10000 m", M::MaxAltitude,
         [](GPSInfo&, FieldState& s, FixedGuidance&) { s.counterArea.set(L::Maximum::maximum, 10000.0); },
         "------  ", "------  "},
        // 38 Waypoint: 1 km north of the fix by default in km.
        {"waypoint km", M::Waypoint,
         [](GPSInfo& g, FieldState& s, FixedGuidance&) {
             // The target is placed relative to the record's own position, so the distance is 1000
             // m wherever the base fix lies. It prints as 1.0 in the default kilometres, padded to
             // seven characters.
             s.targetWaypoint.data.position.moveBy(g.position, 0.0, 1000.0);
         },
         "00001.0", "00001.0"},
        {"waypoint metres", M::Waypoint,
         [=](GPSInfo& g, FieldState& s, FixedGuidance&) {
             s.targetWaypoint.data.position.moveBy(g.position, 0.0, 1000.0);
             useUnit(s, Len, U::Second);
         },
         "01000.0", "01000.0"},
        {"waypoint too far", M::Waypoint,
         [=](GPSInfo& g, FieldState& s, FixedGuidance&) {
             // 150000 m need six digits before the point, and the format has room for five. The
             // same distance in kilometres would fit.
             s.targetWaypoint.data.position.moveBy(g.position, 0.0, 150000.0);
             useUnit(s, Len, U::Second);
         },
         "----------  ", "----------  "},
        {"waypoint target without position", M::Waypoint,
         [](GPSInfo&, FieldState& s, FixedGuidance&) { s.targetWaypoint.data.position.invalidate(); },
         "----------  ", "----------  "},
        {"waypoint without fix", M::Waypoint,
         [](GPSInfo& g, FieldState& s, FixedGuidance&) {
             // The target has to be placed while the fix is still valid, since it is computed from
             // it. Only then is the fix removed, which leaves a good target and no starting point.
             s.targetWaypoint.data.position.moveBy(g.position, 0.0, 1000.0);
             g.position.invalidate();
         },
         "----------  ", "----------  "},
        // 40 Course\Compass: the English point always.
        {"course and compass", M::CourseCompass,
         [](GPSInfo& g, FieldState&, FixedGuidance&) { g.course = 90.0; }, "090°\n E      ",
         "090°\n E      "},
        {"course and compass, russian chosen", M::CourseCompass,
         [](GPSInfo& g, FieldState& s, FixedGuidance&) {
             // The language slot that turns Course(XXX) Russian has no effect on this meaning. 180
             // + 11.25 is cut to 191, which lies in sector 8, the English S.
             g.course = 180.0;
             s.counterArea.set(L::CourseText::language, 1);
         },
         "180°\n S      ", "180°\n S      "},
        // 53 Track, by the guidance mode.
        {"track along the orientating track", M::Track,
         [](GPSInfo&, FieldState&, FixedGuidance& t) {
             // The three values are the mode, whether the track has points, and the distance in
             // metres. 2500 m become 2.5 in the default kilometres.
             t.guidance = {TrackGuidance::Mode::OrientatingTrack, true, 2500.0};
         },
         "00002.5", "00002.5"},
        {"track back", M::Track,
         [](GPSInfo&, FieldState&, FixedGuidance& t) {
             // The second mode formats its distance in the same way: 123.456 km are rounded to one
             // decimal, 123.5.
             t.guidance = {TrackGuidance::Mode::TrackBack, true, 123456.0};
         },
         "00123.5", "00123.5"},
        {"track too far", M::Track,
         [=](GPSInfo&, FieldState& s, FixedGuidance& t) {
             // The distance that fitted in kilometres has six whole digits in metres, so the unit
             // in use decides whether it overflows.
             t.guidance = {TrackGuidance::Mode::OrientatingTrack, true, 123456.0};
             useUnit(s, Len, U::Second);
         },
         "----------  ", "----------  "},
        {"track without points", M::Track,
         [](GPSInfo&, FieldState&, FixedGuidance& t) {
             // A track without points gives dashes, not the distance of zero that comes with it.
             t.guidance = {TrackGuidance::Mode::OrientatingTrack, false, 0.0};
         },
         "----------  ", "----------  "},
        {"track without fix", M::Track,
         [](GPSInfo& g, FieldState&, FixedGuidance& t) {
             // The guidance is complete here, but without a fix there is no place to measure from,
             // so the dashes win over the 10 m it reports.
             t.guidance = {TrackGuidance::Mode::OrientatingTrack, true, 10.0};
             g.position.invalidate();
         },
         "----------  ", "----------  "},
        {"track with no guidance keeps the text", M::Track,
         [](GPSInfo&, FieldState& s, FixedGuidance&) { s.valueText = "kept"; }, "kept", "kept"},
        // 60 Union Information in the interface's language.
        {"union information", M::UnionInformation,
         [](GPSInfo& g, FieldState&, FixedGuidance&) {
             // The two counts differ so that swapping the satellites in use with those in view
             // would change the text.
             g.satellitesUsed = 5;
             g.satellitesInView = 9;
             g.fixMode = 3;
         },
         "In use      : 5\nIn view    : 9\nStatus      :3D  ",
         "Использ. : 5\nВидимые: 9\nСтатус     :3D  "},
        {"union information acquiring", M::UnionInformation,
         [](GPSInfo& g, FieldState&, FixedGuidance&) { g.fixMode = 1; },
         "In use      : 0\nIn view    : 0\nStatus      :Acq",
         "Использ. : 0\nВидимые: 0\nСтатус     :Acq"},
        {"union information 2D", M::UnionInformation,
         [](GPSInfo& g, FieldState&, FixedGuidance&) { g.fixMode = 2; },
         "In use      : 0\nIn view    : 0\nStatus      :2D  ",
         "Использ. : 0\nВидимые: 0\nСтатус     :2D  "},
        {"union information no mode", M::UnionInformation, none,
         "In use      : 0\nIn view    : 0\nStatus      :", "Использ. : 0\nВидимые: 0\nСтатус     :"},
        // 61 Stop-watch: hours of a day.
        {"stop-watch", M::StopWatch,
         [](GPSInfo&, FieldState& s, FixedGuidance&) { s.counterArea.set(L::StopWatch::milliseconds, uint64_t{3723999}); },
         "01:02:03", "01:02:03"},
        {"stop-watch wraps after a day", M::StopWatch,
         [](GPSInfo&, FieldState& s, FixedGuidance&) {
             // The hours are taken modulo 24, so 25 h show as 01:00:00. Milliseconds below a full
             // second are cut: the row above, with 3723999 ms, shows 01:02:03.
             s.counterArea.set(L::StopWatch::milliseconds, uint64_t{25} * 3600 * 1000);
         },
         "01:00:00", "01:00:00"},
        {"stop-watch beyond 32 bits", M::StopWatch,
         [](GPSInfo&, FieldState& s, FixedGuidance&) {
             // The count is larger than 2^32, so narrowing it would change the time. 5000000 s are
             // 57 whole days and 75200 s, which is 20:53:20; cut to 32 bits, the same count would
             // show 03:50:32.
             s.counterArea.set(L::StopWatch::milliseconds, uint64_t{5000000000});
         },
         "20:53:20", "20:53:20"},
        {"stop-watch stopped at zero", M::StopWatch, none, "00:00:00", "00:00:00"},
        // Meanings that show nothing, and the graphics-only ones.
        {"compass", M::Compass, [](GPSInfo&, FieldState& s, FixedGuidance&) { s.valueText = "x"; }, "", ""},
        {"flat compass", M::FlatCompass, [](GPSInfo&, FieldState& s, FixedGuidance&) { s.valueText = "x"; },
         "", ""},
    };
    // These meanings start with old text, which proves that formatting clears it, and not merely
    // that the field was empty before.
    for (const int32_t silent : {M::Sats, M::Test, M::Odometer2, M::Odometer3, M::AddWaypoint}) {
        c.push_back({"shows nothing", silent,
                     [](GPSInfo&, FieldState& s, FixedGuidance&) { s.valueText = "old"; }, "", ""});
    }
    // Buttons keep the face text they were given.
    for (int32_t button = M::ResetAverageSpeed; button <= M::ResetMaxAltitude; ++button)
        c.push_back({"button", button, [](GPSInfo&, FieldState& s, FixedGuidance&) { s.valueText = "Reset"; },
                     "Reset", "Reset"});
    // The button loops take in both ends and rely on the ids between them being consecutive. An id
    // that falls between two ranges gets no row here, and the coverage check then names it unless
    // another row has it.
    for (int32_t button = M::SettingsButton; button <= M::ExitButton; ++button)
        c.push_back({"button", button, [](GPSInfo&, FieldState& s, FixedGuidance&) { s.valueText = "Face"; },
                     "Face", "Face"});
    for (int32_t button = M::QuitRouteButton; button <= M::DeleteTrackBackButton; ++button)
        c.push_back({"button", button, [](GPSInfo&, FieldState& s, FixedGuidance&) { s.valueText = "Face"; },
                     "Face", "Face"});
    return c;
}

// Runs one row against a fresh field, record and guidance, so nothing carries over between rows or
// languages. Only the text is returned; the outcome with its graphic and repaint request is
// dropped and checked by other tests.
std::string formatCase(const Case& c, Language language) {
    Dashboard board(c.meaning);
    Field& field = board.field();
    GPSInfo gps = baseRecord();
    // Declared before the formatter, which is given its address, so it is destroyed after it.
    FixedGuidance guidance;
    // Has to run after the field is bound and before the format call. It edits the field's state
    // in place, including the unit factor and the counters.
    c.setup(gps, field.state, guidance);
    const ManualDeviceClock clock(kNowUtc, kZone);
    const ValueFormatter formatter(clock, language, &guidance);
    formatter.formatValue(c.meaning, gps, field);
    return field.state.valueText;
}

TEST(ValueFormatterTest, EveryMeaningFormatsItsValueInBothLanguages) {
    // One flag for each meaning id, set by the rows, so that a meaning without a row is noticed by
    // the loop at the end.
    std::vector<bool> covered(M::kCount, false);
    for (const Case& c : valueCases()) {
        SCOPED_TRACE(std::string(c.name) + " (meaning " + std::to_string(c.meaning) + ")");
        EXPECT_EQ(formatCase(c, Language::English), c.english);
        EXPECT_EQ(formatCase(c, Language::Russian), c.russian);
        covered[static_cast<std::size_t>(c.meaning)] = true;
    }
    for (int32_t m = 0; m < M::kCount; ++m)
        EXPECT_TRUE(covered[static_cast<std::size_t>(m)]) << "no case for meaning " << m;
}

// Digits and the decimal point stay those of the C locale whatever the user's locale is.
TEST(ValueFormatterTest, NumbersKeepTheDecimalPointUnderADecimalCommaLocale) {
    DecimalCommaLocale locale;
    KORV_REQUIRE_DECIMAL_COMMA(locale);
    // Checks that an ordinary printf really writes a comma now. Otherwise the rows would pass
    // without having met the locale at all.
    ASSERT_EQ(DecimalCommaLocale::plainPrintf(), "1,5");
    for (const Case& c : valueCases()) {
        SCOPED_TRACE(std::string(c.name) + " under " + locale.name());
        EXPECT_EQ(formatCase(c, Language::English), c.english);
        EXPECT_EQ(formatCase(c, Language::Russian), c.russian);
    }
}

// A damaged layout file can leave any bytes in a field's counters, and a damaged settings
// file any values in the record: the numbers that go through whole-number formats give their
// overflow texts instead of wrapped integers.
TEST(ValueFormatterTest, HostileCountersAndRecordsGiveOverflowTexts) {
    // Not a number fails every ordered comparison, so a lone test for "too big" lets it through.
    // The infinities and the values of 1e300 lie outside any integer type in both directions.
    const double hostile[] = {kNaN, std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), 1e300, -1e300};
    const ManualDeviceClock clock(kNowUtc, kZone);
    for (const double value : hostile) {
        SCOPED_TRACE(value);
        for (int32_t meaning = 0; meaning < M::kCount; ++meaning) {
            SCOPED_TRACE(meaning);
            Dashboard board(meaning);
            Field& f = board.field();
            // Fills the counter area in steps of eight bytes, so flags, orders, languages and the
            // stop-watch count also receive the bytes of the double. The condition leaves out a
            // last step that would run past the end.
            for (std::size_t offset = 0; offset + 8 <= CounterArea::kSize; offset += 8)
                f.state.counterArea.set(CounterSlot<double>{offset}, value);
            // The target lies on the base fix, so the waypoint distance starts from two usable
            // positions while the other inputs are extreme.
            f.state.targetWaypoint.data.position = kMoscow;
            GPSInfo gps = baseRecord();
            gps.altitude = value;
            gps.speedKnots = value;
            gps.course = value;
            gps.verticalSpeed = value;
            gps.hdop = value;
            gps.minAccelTime = value;
            gps.fixDateTime.value = value;
            ValueFormatter(clock).formatValue(meaning, gps, f);
            // These are the leading digits shared by the largest and the smallest 32-bit integer.
            // An out-of-range conversion often ends in one of them, and the shorter prefix catches
            // both.
            EXPECT_EQ(f.state.valueText.find("2147483"), std::string::npos) << f.state.valueText;
            if (meaning == M::Altitude || meaning == M::MaxAltitude) {
                // The extreme value is in the record's altitude and in the counters, so both the
                // live altitude and the stored maximum meet it, and each of the five values has to
                // give the dashes.
                EXPECT_EQ(f.state.valueText, "------  ");
            }
            // Far below zero the odometer's "%6.2f" takes any value.
            if (meaning == M::Odometer && value > 0.0) {
                // Not a number compares false with 0.0, so only plus infinity and 1e300 get here.
                EXPECT_EQ(f.state.valueText, "-------  ");
            }
        }
    }
}

// Without data the live values show no value in both languages, the Status field the notice,
// and every other meaning formats as ever.
TEST(ValueFormatterTest, WithoutDataTheLiveValuesShowNoValue) {
    // The keys are the live meanings, each with its English and Russian text. The test ties them
    // to isLiveValue in both directions, so a change to that set needs a change here. The flat
    // compass has an empty text with or without data and is listed for that check.
    const std::map<int32_t, std::pair<std::string, std::string>> noValue = {
        {M::Speed, {"---.-", "---.-"}},
        {M::Course, {"---.-\u00B0", "---.-\u00B0"}},
        {M::CourseText, {" ---  ", " ---  "}},
        {M::CourseCompass, {"---\u00B0\n ---  ", "---\u00B0\n ---  "}},
        {M::FlatCompass, {"", ""}},
        {M::Variometer, {"--.-- ", "--.-- "}},
        {M::SatsInView, {"--", "--"}},
        {M::SatsInUse, {"--", "--"}},
        {M::Status, {"No data", "Нет данных"}},
        {M::UnionInformation,
         {"In use      : --\nIn view    : --\nStatus      :--", "Использ. : --\nВидимые: --\nСтатус     :--"}},
    };
    const ManualDeviceClock clock(kNowUtc, kZone);
    for (const Case& c : valueCases()) {
        SCOPED_TRACE(std::string(c.name) + " (meaning " + std::to_string(c.meaning) + ")");
        for (Language language : {Language::English, Language::Russian}) {
            Dashboard board(c.meaning);
            Field& field = board.field();
            GPSInfo gps = baseRecord();
            FixedGuidance guidance;
            c.setup(gps, field.state, guidance);
            ValueFormatter formatter(clock, language, &guidance);
            // Set before the format call, since it changes how the live meanings are printed. The
            // notice's own words are expected only in the Status field; the other live meanings
            // show dashes or nothing.
            formatter.setNoData(NoDataNotice{"No data", "Нет данных"});
            formatter.formatValue(c.meaning, gps, field);
            const auto found = noValue.find(c.meaning);
            const bool russian = language == Language::Russian;
            // A meaning outside the map has to give its ordinary text from the table, even though
            // the notice is set.
            if (found == noValue.end())
                EXPECT_EQ(field.state.valueText, russian ? c.russian : c.english);
            else
                EXPECT_EQ(field.state.valueText, russian ? found->second.second : found->second.first);
            // Comparing the two answers catches a live meaning missing from the map as well as a
            // listed one that isn't live.
            EXPECT_EQ(ValueFormatter::isLiveValue(c.meaning), found != noValue.end());
        }
    }
}

// A value that prints as a format's boundary is judged as printed, not by its last bits.
TEST(ValueFormatterTest, ValuesPrintedAsTheBoundaryTakeTheBoundarysFormat) {
    struct Row {
        std::string text, expected;
    };
    // Each boundary is tried from both sides as printed. 999.994 km stays 999.99, while 999.996
    // would print as 1000.00 and so takes the whole format, 01000. A distance of 99998.96 rounds
    // to 99999.0, which already overflows. The row with the division may miss 1000 by a last bit
    // after multiplying back, and still has to print as 01000.
    const std::vector<Row> rows = {
        {ValueFormatter::speedText(999.0000000000001), "999.0"},
        {ValueFormatter::speedText(999.06), "0999  "},
        {ValueFormatter::odometerText(999.994, 1.0), "999.99"},
        {ValueFormatter::odometerText(999.996, 1.0), "01000"},
        {ValueFormatter::odometerText(1000.0 / 1.8518518518518519, 1.8518518518518519), "01000"},
        {ValueFormatter::distanceText(99998.94), "99998.9"},
        {ValueFormatter::distanceText(99998.96), ValueFormatter::kDistanceOverflow},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.text, r.expected);
}

// Only the numeric part of the locale switched, as a program started under a Russian
// environment has it once Qt has adopted the environment's locale.
TEST(ValueFormatterTest, NumbersKeepTheDecimalPointUnderARussianNumericLocale) {
    // With a null name setlocale only reports the current setting. The string is copied because a
    // later call may overwrite the one it returns.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // Systems spell the name in different ways, so both forms are tried. A failed call returns
    // null and leaves the locale as it was, so the skip has nothing to restore.
    if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") && !std::setlocale(LC_NUMERIC, "ru_RU.utf8"))
        GTEST_SKIP() << "no ru_RU.UTF-8 locale installed";
    // Shows that the numeric part alone is enough to bring the comma into plain printf, which
    // makes the checks below meaningful.
    ASSERT_EQ(DecimalCommaLocale::plainPrintf(), "1,5");
    EXPECT_EQ(ValueFormatter::speedText(18.5), "018.5");
    EXPECT_EQ(ValueFormatter::odometerText(10.0, 1.8518518518518519), " 18.52");
    EXPECT_EQ(ValueFormatter::distanceText(2.5), "00002.5");
    // Row 0 is the speed row of 10 knots. It takes the whole path through a field, where the three
    // checks before it call the number formatters directly.
    EXPECT_EQ(formatCase(valueCases()[0], Language::Russian), "018.5");
    // The locale belongs to the whole process, so the saved one is put back for the tests that
    // follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// A point's index comes from adding half a sector, 11.25 degrees, cutting to whole degrees,
// wrapping into the circle and dividing by 22.5. Courses past 360 or below zero wrap, and values
// that aren't finite give index 0, north.
TEST(ValueFormatterTest, CompassPointsSplitTheCircleIntoSixteen) {
    struct Point {
        double course;
        int index;
    };
    // The cut shifts some edges: 11.74 + 11.25 = 22.99 becomes 22, still sector 0, and 11.75
    // reaches 23, sector 1. The next edge is exact, since 33.75 + 11.25 = 45. Below zero, -20 +
    // 11.25 = -8.75 is cut to -8 and wraps to 352, sector 15.
    const Point points[] = {
        // The shifted course is cut to whole degrees before it is divided up.
        {0.0, 0},      {11.24, 0},   {11.74, 0},   {11.75, 1},   {22.5, 1},   {33.74, 1},
        {33.75, 2},    {90.0, 4},    {180.0, 8},   {270.0, 12},  {337.5, 15}, {348.7, 15},
        {348.75, 0},   {359.99, 0},  {360.0, 0},   {371.25, 0},  {371.75, 1}, {720.0, 0},
        {-0.5, 0},     {-11.25, 0},  {-20.0, 15},  {-90.0, 12},  {-720.0, 0}, {kNaN, 0},
        {std::numeric_limits<double>::infinity(), 0},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.course);
        EXPECT_EQ(ValueTexts::compassPointIndex(p.course), p.index);
    }
    // Multiples of 22.5 are the middles of the sectors, clear of the edges tried above. The lookup
    // by course has to give the same text as the lookup by index.
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ValueTexts::compassPointIndex(i * 22.5), i);
        EXPECT_STREQ(ValueTexts::compassPointOf(i * 22.5, Language::English),
                     ValueTexts::compassPoint(i, Language::English));
        EXPECT_STRNE(ValueTexts::compassPoint(i, Language::Russian), "");
    }
    // The blanks belong to the texts and differ in number from point to point. The course rows of
    // the case table hold some of the same strings, so a change here has to be made there too.
    const struct {
        int index;
        const char* english;
        const char* russian;
    } texts[] = {
        {0, " N       ", " С      "}, {1, " NNE  ", " ССВ  "},  {2, " NE     ", " СВ     "},
        {3, " ENE  ", " ВСВ  "},     {4, " E      ", " В       "}, {5, " ESE  ", " ВЮВ   "},
        {6, " SE     ", " ЮВ     "}, {7, " SSE  ", " ЮЮВ  "},  {8, " S      ", " Ю       "},
        {9, " SSW  ", " ЮЮЗ   "},    {10, " SW     ", " ЮЗ     "}, {11, " WSW  ", " ЗЮЗ  "},
        {12, " W       ", " З       "}, {13, " WNW ", " ЗСЗ"},  {14, " NW     ", " СЗ     "},
        {15, " NNW  ", " ССЗ  "},
    };
    for (const auto& t : texts) {
        // EXPECT_STREQ compares the characters; comparing the pointers would say nothing about the
        // text.
        EXPECT_STREQ(ValueTexts::compassPoint(t.index, Language::English), t.english);
        EXPECT_STREQ(ValueTexts::compassPoint(t.index, Language::Russian), t.russian);
    }
    // An index outside 0 to 15 gives an empty string on either side, not a null pointer, so
    // callers can use the result as text.
    EXPECT_STREQ(ValueTexts::compassPoint(16, Language::English), "");
    EXPECT_STREQ(ValueTexts::compassPoint(-1, Language::Russian), "");
}

TEST(ValueFormatterTest, DateFieldsLabelTheWeekdayAndChangeItAtMidnight) {
    // The first meaning reads the device's clock and the second the GPS record, so the test has to
    // move both through midnight.
    for (const int32_t meaning : {M::Date, M::GpsDate}) {
        SCOPED_TRACE(meaning);
        Dashboard board(meaning);
        Field& field = board.field();
        GPSInfo gps = baseRecord();
        // Monday 2024-03-04 23:59:59 local (UTC + 3 h).
        const int64_t beforeMidnight = 1709596799 - kZone;
        // The clock takes UTC and the offset separately. Local 23:59:59 on 4 March is therefore
        // passed as 20:59:59 UTC.
        ManualDeviceClock clock(beforeMidnight, kZone);
        gps.fixTime = static_cast<int32_t>(beforeMidnight);
        gps.fixDateTime.value = oleOf(beforeMidnight);
        const ValueFormatter formatter(clock, Language::Russian);

        // The first format puts the weekday into the unit labels and asks for a repaint of the
        // field. The second one finds the same labels and doesn't ask again.
        EXPECT_TRUE(formatter.formatValue(meaning, gps, field).repaintField);
        EXPECT_EQ(field.state.valueText, "04-03-2024");
        EXPECT_EQ(field.state.unitLabelEnglish, "Monday");
        EXPECT_EQ(field.state.unitLabelRussian, "понедельник");
        EXPECT_FALSE(formatter.formatValue(meaning, gps, field).repaintField);

        // One second later it is Tuesday in local time but still Monday, 21:00:00, in UTC, so the
        // label has to follow the local date. The formatter made earlier sees the new time, which
        // means that it reads this clock and not a copy.
        clock.advance(1);
        // Advancing the clock doesn't touch the record, so both forms of the fix's time are moved
        // by hand.
        gps.fixTime += 1;
        gps.fixDateTime.value = oleOf(beforeMidnight + 1);
        EXPECT_TRUE(formatter.formatValue(meaning, gps, field).repaintField);
        EXPECT_EQ(field.state.valueText, "05-03-2024");
        EXPECT_EQ(field.state.unitLabelEnglish, "Tuesday");
        EXPECT_EQ(field.state.unitLabelRussian, "вторник");
    }
}

TEST(ValueFormatterTest, WeekdayNamesInBothLanguages) {
    // Seven midnights in UTC, each 86400 s after the last, so every weekday name is met once.
    const struct {
        int64_t utc;
        const char* english;
        const char* russian;
    } days[] = {
        {1709424000, "Sunday", "воскресенье"},   {1709510400, "Monday", "понедельник"},
        {1709596800, "Tuesday", "вторник"},      {1709683200, "Wednesday", "среда"},
        {1709769600, "Thursday", "четверг"},     {1709856000, "Friday", "пятница"},
        {1709942400, "Saturday", "суббота"},
    };
    for (const auto& d : days) {
        SCOPED_TRACE(d.english);
        Dashboard board(M::Date);
        // No offset is given here. Each time is exactly midnight, so an offset below zero would
        // move the label back to the day before.
        const ManualDeviceClock clock(d.utc);
        ValueFormatter(clock).formatValue(M::Date, baseRecord(), board.field());
        // Both labels are filled in one format call, whatever the interface's language, and each
        // has to hold its own name.
        EXPECT_EQ(board.field().state.unitLabelEnglish, d.english);
        EXPECT_EQ(board.field().state.unitLabelRussian, d.russian);
    }
}

TEST(ValueFormatterTest, FlatCompassShowsTheCourseAsItsLabel) {
    Dashboard board(M::FlatCompass);
    Field& field = board.field();
    // A factor other than 1.0 is put in first, so that the check below proves that formatting
    // resets it.
    field.state.unitFactor = 0.001;
    GPSInfo gps = baseRecord();
    gps.course = 123.44;
    const ManualDeviceClock clock(kNowUtc);
    const FormatOutcome out = ValueFormatter(clock).formatValue(M::FlatCompass, gps, field);
    EXPECT_EQ(out.graphic, Graphic::FlatCompass);
    EXPECT_EQ(field.state.valueText, "");
    // The course goes into both unit labels while the value text stays empty. It takes five
    // characters with one decimal, padded with blanks and not zeros: 5.0 becomes two blanks and
    // 5.0.
    EXPECT_EQ(field.state.unitLabelEnglish, "123.4°     ");
    EXPECT_EQ(field.state.unitLabelRussian, "123.4°     ");
    EXPECT_EQ(field.state.unitFactor, 1.0);
    // Formatting the same field again has to replace the old label, and the shorter number shows
    // the padding.
    gps.course = 5.0;
    ValueFormatter(clock).formatValue(M::FlatCompass, gps, field);
    EXPECT_EQ(field.state.unitLabelEnglish, "  5.0°     ");
}

TEST(ValueFormatterTest, TrackCaptionsFollowTheGuidanceWhenItsTrackIsEmpty) {
    // The Russian caption of the second mode is the English text as well, so that column isn't a
    // slip to translate here alone.
    const struct {
        TrackGuidance::Mode mode;
        const char* english;
        const char* russian;
    } modes[] = {
        {TrackGuidance::Mode::OrientatingTrack, "Track", "Трек"},
        {TrackGuidance::Mode::TrackBack, "Track back", "Track back"},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.english);
        Dashboard board(M::Track);
        Field& field = board.field();
        field.state.captionEnglish = "old";
        field.state.captionRussian = "old";
        FixedGuidance guidance;
        // The mode is known but its track has no points. In this state the formatter writes the
        // captions itself and asks for the arrow to be erased.
        guidance.guidance = {m.mode, false, 0.0};
        const ManualDeviceClock clock(kNowUtc);
        const FormatOutcome out =
            ValueFormatter(clock, Language::English, &guidance).formatValue(M::Track, baseRecord(), field);
        EXPECT_EQ(field.state.captionEnglish, m.english);
        EXPECT_EQ(field.state.captionRussian, m.russian);
        EXPECT_EQ(out.graphic, Graphic::EraseArrow);

        // With points the captions are the guide's business.
        guidance.guidance.trackHasPoints = true;
        // A marker text shows whether the formatter writes the caption. With points it has to
        // leave it alone and ask for the guidance arrow instead.
        field.state.captionEnglish = "kept";
        EXPECT_EQ(ValueFormatter(clock, Language::English, &guidance)
                      .formatValue(M::Track, baseRecord(), field)
                      .graphic,
                  Graphic::GuidanceArrow);
        EXPECT_EQ(field.state.captionEnglish, "kept");
    }
}

// Checks only the graphic request of the outcome, which the case table never looks at. A waypoint
// needs two usable positions for its arrow; with an invalid target the arrow is erased.
TEST(ValueFormatterTest, GraphicsAskedForByMeaning) {
    const struct {
        int32_t meaning;
        std::function<void(GPSInfo&, FieldState&)> setup;
        Graphic graphic;
    } cases[] = {
        {M::Compass, [](GPSInfo&, FieldState&) {}, Graphic::Compass},
        {M::CourseCompass, [](GPSInfo&, FieldState&) {}, Graphic::SmallCompass},
        {M::FlatCompass, [](GPSInfo&, FieldState&) {}, Graphic::FlatCompass},
        {M::Waypoint,
         [](GPSInfo& g, FieldState& s) { s.targetWaypoint.data.position.moveBy(g.position, 10.0, 0.0); },
         Graphic::GuidanceArrow},
        {M::Waypoint, [](GPSInfo&, FieldState& s) { s.targetWaypoint.data.position.invalidate(); },
         Graphic::EraseArrow},
        {M::Speed, [](GPSInfo&, FieldState&) {}, Graphic::None},
        {M::Track, [](GPSInfo&, FieldState&) {}, Graphic::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meaning);
        Dashboard board(c.meaning);
        GPSInfo gps = baseRecord();
        c.setup(gps, board.field().state);
        const ManualDeviceClock clock(kNowUtc);
        // No guidance source is passed, so the Track row asks for no graphic at all. That differs
        // from a source whose track is empty, which asks for the arrow to be erased.
        EXPECT_EQ(ValueFormatter(clock).formatValue(c.meaning, gps, board.field()).graphic, c.graphic);
    }
}

} // namespace
} // namespace korv
