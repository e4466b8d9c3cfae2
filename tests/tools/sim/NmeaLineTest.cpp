/*
 * Builds sentences through chained field calls and compares the finished text, from the dollar
 * sign to CR LF, with the expected bytes.
 */
#include "tools/sim/NmeaLine.h"

#include <gtest/gtest.h>

#include <cstdio>

using korv::sim::NmeaLine;

namespace {

TEST(NmeaLine, FramesFieldsWithTheReceiversChecksum) {
    // A sentence captured from a Garmin receiver, rebuilt field by field.
    std::string out = "prefix";
    // The sentence is appended, so text already in out stays and takes no part in the checksum.
    NmeaLine line(out, "GPRMC");
    line.field("214350").field('V').field("4023.8600").field('N').field("00339.1630").field('W');
    line.fixed(10.8, 1).fixed(0.0, 1).field("140605").fixed(2.5, 1).field('W').field('S');
    line.finish();
    EXPECT_EQ(out, "prefix$GPRMC,214350,V,4023.8600,N,00339.1630,W,10.8,0.0,140605,2.5,W,S*21\r\n");
}

TEST(NmeaLine, EmptyFieldsPaddedIntegersAndNegativeZero) {
    std::string out;
    NmeaLine line(out, "GPGSA");
    // Width 2 pads 5 to 05 but leaves 123 whole; -0.04 rounds to zero and loses its sign, while
    // -0.05 becomes -0.1.
    line.field('A').integer(3).integer(5, 2).empty(2).integer(123, 2).fixed(-0.0, 1).fixed(-0.04,
                                                                                           1);
    line.fixed(-0.05, 1);
    line.finish();
    const std::string body = "GPGSA,A,3,05,,,123,0.0,0.0,-0.1";
    char sum[3];
    std::snprintf(sum, sizeof sum, "%02X", NmeaLine::checksum(body));
    EXPECT_EQ(out, "$" + body + "*" + sum + "\r\n");
}

} // namespace
