// The latitude/longitude entry: filling from a point with the minutes rounded to six
// decimals, the minutes' bounds, the degrees' bounds and the hemisphere letters.

#include "waypoints/LatLonEntry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using korv::LatLonEntry;

// GeoPoint holds radians, while the tables below are written in degrees; every comparison of a
// stored angle has to go through this factor.
constexpr double kRad = M_PI / 180.0;

korv::GeoPoint at(double latDeg, double lonDeg) {
    korv::GeoPoint p;
    p.set(latDeg * kRad, lonDeg * kRad);
    return p;
}

TEST(LatLonEntryTest, FillsLettersDegreesAndRoundedMinutes) {
    struct Case {
        double lat, lon;
        LatLonEntry::Axis latitude, longitude;
    };
    // The fraction of a degree times 60 gives the minutes: 55.754 is 55 degrees and 0.754 * 60 =
    // 45.24 minutes. A negative angle turns into the letter S or W and its magnitude, so -33.5 is
    // S 33 30.0, and zero longitude counts as E.
    const Case cases[] = {
        {55.754, 37.62, {'N', 55, 45.24}, {'E', 37, 37.2}},
        {-33.5, -70.25, {'S', 33, 30.0}, {'W', 70, 15.0}},
        // 59.99999999 minutes round to 60: carried into the degrees.
        {10.0 + 59.99999999 / 60.0, 0.0, {'N', 11, 0.0}, {'E', 0, 0.0}},
    };
    for (const Case& c : cases) {
        LatLonEntry e;
        e.setFromPoint(at(c.lat, c.lon));
        EXPECT_EQ(e.latitude().letter, c.latitude.letter);
        EXPECT_EQ(e.latitude().degrees, c.latitude.degrees);
        EXPECT_NEAR(e.latitude().minutes, c.latitude.minutes, 1e-9);
        EXPECT_EQ(e.longitude().letter, c.longitude.letter);
        EXPECT_EQ(e.longitude().degrees, c.longitude.degrees);
        EXPECT_NEAR(e.longitude().minutes, c.longitude.minutes, 1e-9);
        // Filling from a point marks the entry as modified, so code that wants to notice later
        // input has to call clearModified() after it.
        EXPECT_TRUE(e.modified());
    }
    LatLonEntry blank;
    // A point that was never set gives default axes without a real position, unlike the 0.0
    // longitude above, which gets its letter E.
    blank.setFromPoint(korv::GeoPoint{});
    EXPECT_EQ(blank.latitude(), LatLonEntry::Axis{});
    EXPECT_EQ(blank.longitude(), LatLonEntry::Axis{});
}

TEST(LatLonEntryTest, GetsThePointBackOnlyWithinTheBounds) {
    struct Case {
        const char* name;
        LatLonEntry::Axis latitude, longitude;
        LatLonEntry::Result result;
    };
    // Minutes run from 0 up to but not including 60. Degrees stop below 90 and 180: the limits
    // themselves are refused even with zero minutes, while W 179 59.999999 still passes. Bad
    // minutes name their axis in the result; bad degrees or letters give the common NotConverted.
    const Case cases[] = {
        {"ordinary", {'N', 55, 45.24}, {'E', 37, 37.2}, LatLonEntry::Result::Ok},
        {"minutes 59.999999", {'N', 55, 59.999999}, {'W', 179, 59.999999}, LatLonEntry::Result::Ok},
        {"latitude minutes 60", {'N', 55, 60.0}, {'E', 37, 0.0}, LatLonEntry::Result::LatitudeMinutes},
        {"longitude minutes negative", {'N', 55, 0.0}, {'E', 37, -0.5}, LatLonEntry::Result::LongitudeMinutes},
        {"90 degrees of latitude", {'N', 90, 0.0}, {'E', 37, 0.0}, LatLonEntry::Result::NotConverted},
        {"180 degrees of longitude", {'N', 10, 0.0}, {'E', 180, 0.0}, LatLonEntry::Result::NotConverted},
        {"no letter", {0, 55, 0.0}, {'E', 37, 0.0}, LatLonEntry::Result::NotConverted},
        {"latitude letter on longitude", {'N', 55, 0.0}, {'N', 37, 0.0}, LatLonEntry::Result::NotConverted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LatLonEntry e;
        e.setLatitude(c.latitude);
        e.setLongitude(c.longitude);
        // The target starts at a real position, so that a half-finished write by a refused entry
        // would show.
        korv::GeoPoint p = at(1.0, 2.0);
        const korv::GeoPoint before = p;
        EXPECT_EQ(e.getInto(p), c.result);
        if (c.result != LatLonEntry::Result::Ok) {
            EXPECT_TRUE(p.equals(before)) << "a refused entry leaves the point alone";
            continue;
        }
        // The axis stores magnitudes, so the sign has to come back from the letter.
        const double sign = c.latitude.letter == 'S' ? -1 : 1;
        EXPECT_NEAR(p.latitude.value, sign * (c.latitude.degrees + c.latitude.minutes / 60.0) * kRad, 1e-12);
    }
}

TEST(LatLonEntryTest, RoundTripsAPointToTheSixthDecimalOfAMinute) {
    LatLonEntry e;
    const korv::GeoPoint original = at(-12.3456789, 123.456789);
    e.setFromPoint(original);
    korv::GeoPoint back;
    ASSERT_EQ(e.getInto(back), LatLonEntry::Result::Ok);
    // The tolerance is one millionth of a minute in radians; rounding to six decimals moves a
    // value by at most half of that.
    EXPECT_NEAR(back.latitude.value, original.latitude.value, 1e-6 / 60.0 * kRad);
    EXPECT_NEAR(back.longitude.value, original.longitude.value, 1e-6 / 60.0 * kRad);
}

TEST(LatLonEntryTest, LettersToggle) {
    LatLonEntry e;
    e.setFromPoint(at(10, 10));
    // setFromPoint() has already set the flag, so it is cleared here to let the toggles prove that
    // they set it themselves.
    e.clearModified();
    e.toggleLatitude();
    e.toggleLongitude();
    EXPECT_EQ(e.latitude().letter, 'S');
    EXPECT_EQ(e.longitude().letter, 'W');
    EXPECT_TRUE(e.modified());
    e.toggleLatitude();
    e.toggleLongitude();
    EXPECT_EQ(e.latitude().letter, 'N');
    EXPECT_EQ(e.longitude().letter, 'E');
}

} // namespace
