/*
 * Checks the conversions between UTC seconds, OLE date values and broken-down calendar times, then
 * two device clocks that apply a zone to them. The conversion tests run over tables of known
 * pairs, while the clock tests fix the zone, by an offset or by the TZ variable, so that results
 * don't depend on the machine. One instant, 1709647629 or 2024-03-05 14:07:09 UTC, recurs in both
 * conversions and in the manual clock.
 */
#include "dashboard/CivilTime.h"
#include "dashboard/ManualDeviceClock.h"
#include "dashboard/SystemDeviceClock.h"
#include "positioning/sentrel2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace korv {

// Sits in korv and not in the unnamed namespace below, because GoogleTest finds it through the
// namespace of CivilTime when it prints a failed comparison.
void PrintTo(const CivilTime& t, std::ostream* os) {
    *os << t.year << '-' << t.month << '-' << t.day << ' ' << t.hour << ':' << t.minute << ':'
        << t.second << " weekday " << t.weekday;
}

namespace {

// Weekdays count from Sunday as 0, so 1970-01-01, a Thursday, is 4. The caller states the weekday;
// nothing here works it out.
CivilTime at(int y, int mo, int d, int h, int mi, int s, int weekday) {
    return CivilTime{y, mo, d, h, mi, s, weekday};
}

TEST(CivilTimeTest, FromUnixSeconds) {
    const struct {
        int64_t seconds;
        CivilTime expected;
    } cases[] = {
        {0, at(1970, 1, 1, 0, 0, 0, 4)},
        {-1, at(1969, 12, 31, 23, 59, 59, 3)},
        {951782400, at(2000, 2, 29, 0, 0, 0, 2)},
        {1709647629, at(2024, 3, 5, 14, 7, 9, 2)},
        {2147483647, at(2038, 1, 19, 3, 14, 7, 2)},
        {-2208988800, at(1900, 1, 1, 0, 0, 0, 1)},
        {4102444800, at(2100, 1, 1, 0, 0, 0, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(CivilTime::fromUnixSeconds(c.seconds), c.expected);
        EXPECT_EQ(c.expected.toUnixSeconds(), c.seconds);
    }
}

TEST(CivilTimeTest, FromOleDate) {
    const struct {
        double value;
        // Empty for values that aren't finite or lie outside years 100 to 9999. The lower limit
        // applies to the raw value: -657434.5 is refused, though its fraction counted forward
        // would give noon on the first valid day.
        std::optional<CivilTime> expected;
    } cases[] = {
        {0.0, at(1899, 12, 30, 0, 0, 0, 6)},
        {2.5, at(1900, 1, 1, 12, 0, 0, 1)},
        // Before the epoch the fraction still counts forward from midnight.
        {-1.25, at(1899, 12, 29, 6, 0, 0, 5)},
        {1709647629.0 / 86400.0 + 25569.0, at(2024, 3, 5, 14, 7, 9, 2)},
        {-657434.0, at(100, 1, 1, 0, 0, 0, 5)},
        {2958465.999988426, at(9999, 12, 31, 23, 59, 59, 5)},
        {0.99999999, at(1899, 12, 30, 23, 59, 59, 6)},
        {0.999999999, at(1899, 12, 31, 0, 0, 0, 0)}, // rounds up to the next millisecond
        {2958466.0, std::nullopt},
        {-657434.5, std::nullopt},
        {1e300, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CivilTime::fromOleDate(c.value), c.expected);
    }
}

TEST(ManualDeviceClockTest, ConvertsWithItsZoneAndTakesALocalTime) {
    ManualDeviceClock clock(1709647629, -5 * 3600);
    EXPECT_EQ(clock.localNow(), at(2024, 3, 5, 9, 7, 9, 2));
    EXPECT_EQ(clock.toLocal(0), at(1969, 12, 31, 19, 0, 0, 3));

    EXPECT_TRUE(clock.setLocalTime(at(2024, 3, 5, 10, 0, 0, 2)));
    EXPECT_EQ(clock.utcNow(), 1709650800); // 15:00 UTC
    // A refused request leaves the time as it was but is still recorded as the last one.
    clock.setRefusing(true);
    EXPECT_FALSE(clock.setLocalTime(at(2025, 1, 1, 0, 0, 0, 3)));
    EXPECT_EQ(clock.utcNow(), 1709650800);
    EXPECT_EQ(clock.lastRequest(), at(2025, 1, 1, 0, 0, 0, 3));
}

// The system clock follows the process's zone rules.
TEST(SystemDeviceClockTest, LocalTimeFollowsTheZone) {
    const char* old = std::getenv("TZ");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("TZ", "XYZ-3", 1); // three hours east of UTC, no summer time
    tzset();
    const SystemDeviceClock clock;
    EXPECT_EQ(clock.toLocal(0), at(1970, 1, 1, 3, 0, 0, 4));
    EXPECT_EQ(clock.toLocal(1709674215), at(2024, 3, 6, 0, 30, 15, 3));
    const CivilTime now = clock.localNow();
    EXPECT_GE(now.year, 2020);
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    // Makes the C library read TZ again, so later tests in this process get the former zone.
    tzset();
}

} // namespace
} // namespace korv
