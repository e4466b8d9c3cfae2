/*
 * Tests the dilution of precision computed from satellite directions, given as number, elevation
 * and azimuth in degrees. One sky has values that can be worked out by hand, two are compared with
 * each other, and the last inputs have no solution and must make compute return false.
 */
#include "tools/sim/DopCalculator.h"

#include <gtest/gtest.h>

#include <cmath>

using korv::sim::Dop;
using korv::sim::DopCalculator;
using korv::sim::SatelliteDirection;

namespace {

TEST(DopCalculator, ZenithAndThreeOnTheHorizonGiveTheTextbookValues) {
    // G^T G is diag(1.5, 1.5) horizontally and [[1, 1], [1, 4]] for up and clock, so
    // HDOP = sqrt(4/3), VDOP = sqrt(4/3), PDOP = sqrt(8/3).
    const std::vector<SatelliteDirection> sky = {
        {1, 90.0, 0.0}, {2, 0.0, 0.0}, {3, 0.0, 120.0}, {4, 0.0, 240.0}};
    Dop dop;
    ASSERT_TRUE(DopCalculator::compute(sky, dop));
    EXPECT_NEAR(dop.hdop, std::sqrt(4.0 / 3.0), 1e-9);
    EXPECT_NEAR(dop.vdop, std::sqrt(4.0 / 3.0), 1e-9);
    EXPECT_NEAR(dop.pdop, std::sqrt(8.0 / 3.0), 1e-9);
}

TEST(DopCalculator, ASpreadSkyBeatsACrowdedOne) {
    const std::vector<SatelliteDirection> spread = {
        {1, 80.0, 10.0}, {2, 15.0, 30.0}, {3, 20.0, 150.0}, {4, 10.0, 260.0}, {5, 45.0, 330.0}};
    const std::vector<SatelliteDirection> crowded = {
        {1, 60.0, 80.0}, {2, 50.0, 95.0}, {3, 40.0, 85.0}, {4, 55.0, 100.0}, {5, 45.0, 110.0}};
    Dop good;
    Dop poor;
    ASSERT_TRUE(DopCalculator::compute(spread, good));
    ASSERT_TRUE(DopCalculator::compute(crowded, poor));
    EXPECT_LT(good.hdop, 2.0);
    EXPECT_GT(poor.hdop, 3.0 * good.hdop);
}

TEST(DopCalculator, RefusesTooFewSatellitesAndDegenerateGeometry) {
    Dop dop;
    // Three directions cannot settle four unknowns, the three coordinates and the receiver clock.
    EXPECT_FALSE(DopCalculator::compute({{1, 90.0, 0.0}, {2, 30.0, 0.0}, {3, 30.0, 120.0}}, dop));
    // Four satellites in one direction give four equal rows, so G^T G has rank one and no inverse.
    EXPECT_FALSE(DopCalculator::compute(
        {{1, 30.0, 45.0}, {2, 30.0, 45.0}, {3, 30.0, 45.0}, {4, 30.0, 45.0}}, dop));
}

} // namespace
