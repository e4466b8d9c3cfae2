/*
 * Checks how a drawn stroke is thinned to the points worth keeping. Pixels outside the client area
 * are dropped, the rest are looked at once they are a step away, and one is kept when it starts
 * the stroke, shows a turn or is far enough from the last one kept. The table runs whole strokes
 * through the filter, and the last test checks the turn measure against its threshold.
 */
#include "map/StrokeFilter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace korv {
namespace {

using Pixel = StrokeFilter::Pixel;

// The angle is given in degrees and stored as a threshold. The right and bottom edges don't belong
// to the area: x = 240 and y = 294 are outside.
StrokeFilter::Rules rules(double step, double anyway, double angle) {
    StrokeFilter::Rules r;
    r.step = step;
    r.anyway = anyway;
    r.turnThreshold = StrokeFilter::turnThresholdFor(angle);
    r.client = {0, 0, 240, 294};
    return r;
}

std::vector<Pixel> straight(int fromX, int toX, int y, int step) {
    std::vector<Pixel> points;
    for (int x = fromX; x <= toX; x += step)
        points.push_back({x, y});
    return points;
}

// The first lastAccepted is what an earlier stroke left behind; the result passes it on if this
// stroke keeps nothing.
struct StrokeCase {
    std::string name;
    std::vector<Pixel> stroke;
    StrokeFilter::Rules rules;
    std::optional<Pixel> lastAccepted;
    std::vector<Pixel> accepted;
};

// In the right-angle case the corner (30, 100) still looks straight; the turn shows only at (30,
// 110), so that pixel is kept. In the last case 62 and 72 are 10 and 20 px from 52, under the 25
// required, and 82 is 30 px away.
const std::vector<StrokeCase> kCases = {
    {"a tap adds one point", {{50, 60}, {50, 60}}, rules(10, 50, 15), std::nullopt, {{50, 60}}},
    {"a stroke wholly outside the client area adds nothing",
     {{-5, 10}, {-20, 10}, {240, 100}, {300, 300}, {100, 294}}, rules(10, 50, 15), std::nullopt, {}},
    {"outside points are dropped, inside ones kept",
     {{-5, 10}, {20, 10}, {500, 10}, {100, 10}}, rules(10, 50, 15), std::nullopt, {{20, 10}, {100, 10}}},
    // Looked at every 10 px, a point every 50 px: 0, 50, 100, 150, 200.
    {"a straight stroke keeps a point every anyway pixels", straight(0, 200, 100, 2),
     rules(10, 50, 15), std::nullopt, {{0, 100}, {50, 100}, {100, 100}, {150, 100}, {200, 100}}},
    {"moves shorter than the step are not looked at", {{0, 0}, {3, 0}, {6, 0}, {9, 0}},
     rules(10, 5, 15), std::nullopt, {{0, 0}}},
    {"a right-angle turn is kept where it is noticed",
     {{0, 100}, {10, 100}, {20, 100}, {30, 100}, {30, 110}, {30, 120}},
     rules(10, 50, 15), std::nullopt, {{0, 100}, {30, 110}}},
    {"a gentle bend under the angle is not a turn",
     {{0, 100}, {10, 100}, {20, 100}, {30, 101}, {40, 102}},
     rules(10, 100, 15), std::nullopt, {{0, 100}}},
    {"a new stroke starts with a point, however near the last one kept",
     {{52, 100}, {62, 100}, {72, 100}, {82, 100}}, rules(10, 25, 15), Pixel{50, 100},
     {{52, 100}, {82, 100}}},
};

class StrokeFilterTest : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(StrokeFilterTest, AcceptsThePointsTheRulesKeep) {
    const StrokeCase& c = GetParam();
    const StrokeFilter::Result r = StrokeFilter::filter(c.stroke, c.rules, c.lastAccepted);
    EXPECT_EQ(r.accepted, c.accepted);
    if (!c.accepted.empty())
        EXPECT_EQ(r.lastAccepted, c.accepted.back());
    else
        EXPECT_EQ(r.lastAccepted, c.lastAccepted);
}

INSTANTIATE_TEST_SUITE_P(Cases, StrokeFilterTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (char ch : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

// The measure rises with the turn, from -1 for straight on through 0 for a right angle. Two equal
// pixels have no direction and give -2, below the lowest threshold, so they don't count as a turn.
TEST(StrokeTurnTest, MeasureAndThresholdAgree) {
    EXPECT_DOUBLE_EQ(StrokeFilter::turnMeasure({0, 0}, {10, 0}, {20, 0}), -1.0);
    EXPECT_DOUBLE_EQ(StrokeFilter::turnMeasure({0, 0}, {10, 0}, {10, 10}), 0.0);
    EXPECT_DOUBLE_EQ(StrokeFilter::turnMeasure({0, 0}, {0, 0}, {10, 10}), -2.0);
    EXPECT_DOUBLE_EQ(StrokeFilter::turnThresholdFor(0.0), -1.0);
    EXPECT_DOUBLE_EQ(StrokeFilter::turnThresholdFor(180.0), 1.0);
    EXPECT_DOUBLE_EQ(StrokeFilter::turnThresholdFor(500.0), 1.0) << "clamped to 180";
    // This is minus the square of the cosine: cos 15° = 0.9659, squared 0.9330.
    EXPECT_NEAR(StrokeFilter::turnThresholdFor(15.0), -0.9330127, 1e-7);
}

} // namespace
} // namespace korv
