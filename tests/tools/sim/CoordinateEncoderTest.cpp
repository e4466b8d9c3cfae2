#include "tools/sim/CoordinateEncoder.h"

#include <gtest/gtest.h>

#include <cmath>

using korv::sim::CoordinateEncoder;

namespace {

TEST(CoordinateEncoder, WritesDegreesAndRoundedMinutes) {
    struct Case {
        bool latitude;
        double degrees;
        int decimals;
        const char* text;
        char hemisphere;
    };
    const Case cases[] = {
        {true, 55.7512, 4, "5545.0720", 'N'},
        {true, 55.7512, 6, "5545.072000", 'N'},
        {true, -33.9, 5, "3354.00000", 'S'},
        {true, 5.5, 4, "0530.0000", 'N'},
        {false, 37.6184, 4, "03737.1040", 'E'},
        {false, -70.6, 4, "07036.0000", 'W'},
        {false, 7.25, 6, "00715.000000", 'E'},
        // 59.99999' rounds into the next whole degree, never to "60.0000".
        {true, 48.0 + 59.99999 / 60.0, 4, "4900.0000", 'N'},
        {false, -(12.0 + 59.999996 / 60.0), 5, "01300.00000", 'W'},
        // A value that rounds to zero has no southern or western side.
        {true, -0.0000001, 4, "0000.0000", 'N'},
        {false, -0.0000001, 4, "00000.0000", 'E'},
        // 180 degrees west is written as east, the spelling readers accept.
        {false, -180.0, 4, "18000.0000", 'E'},
        {false, -179.9999999, 4, "18000.0000", 'E'},
        {false, 180.0, 4, "18000.0000", 'E'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CoordinateEncoder encoder(c.decimals);
        const auto out = c.latitude ? encoder.latitude(c.degrees) : encoder.longitude(c.degrees);
        EXPECT_EQ(out.text, c.text);
        EXPECT_EQ(out.hemisphere, c.hemisphere);
    }
}

TEST(CoordinateEncoder, DegreesAreTheValueOfTheWrittenText) {
    for (int decimals : {4, 5, 6}) {
        const CoordinateEncoder encoder(decimals);
        for (double d : {55.751234567, -33.912345678, 0.000123456, -70.600004999}) {
            const auto out = encoder.latitude(d);
            const double written =
                std::stod(out.text.substr(0, 2)) + std::stod(out.text.substr(2)) / 60.0;
            EXPECT_NEAR(out.degrees, out.hemisphere == 'S' ? -written : written, 1e-12) << out.text;
            // Within half a unit of the last written decimal of a minute.
            EXPECT_LE(std::fabs(out.degrees - d), 0.5 * std::pow(10.0, -decimals) / 60.0 + 1e-12);
        }
    }
}

} // namespace
