/*
 * Drives the guidance with a straight way along north 0 and a recorded way back along north 300,
 * and checks when it leaves track-back mode and which distance it reports. Fixes go in through the
 * rig, and the mode, the active guide and the published fields are read back. In track-back mode
 * the distance follows the recorded lengths; outside it, the straight line to the target.
 */
#include "map/GuideRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace korv::test {
namespace {

// The counter is zeroed last, so only ends caused by a test's own fixes count.
struct TrackBackRig : GuideRig {
    TrackBackRig() {
        guidance.setTrackBackEnded([this] { ++ended; });
        for (double x = 0; x <= 1000; x += 100)
            orPoint(x, 0);
        // Recorded on the way out: the first point is where the route was left.
        for (double x = 0; x <= 400; x += 100)
            backPoint(x, 300);
        // Entry i is the way from the first recorded point to point i, so a fix at x = 390 has
        // about 390 m left.
        guidance.setCumulativeLengths({0, 100, 200, 300, 400});
        guidance.switchTrackBackMode(true);
        ended = 0;
    }
    int ended = 0;
};

TEST(RouteGuidanceTest, ReEnteringTheTunnelEndsTrackBackOnThatFix) {
    TrackBackRig rig;
    ASSERT_FALSE(rig.fields.shown.empty());
    EXPECT_TRUE(rig.fields.shown.back().trackBack);
    EXPECT_EQ(rig.guidance.trackGuidance().mode, TrackGuidance::Mode::TrackBack);

    rig.fix(390, 305, 270);
    EXPECT_TRUE(rig.guidance.trackBackMode());
    EXPECT_TRUE(rig.fields.shown.back().trackBack);
    EXPECT_TRUE(rig.fields.shown.back().hasTarget);
    rig.fix(380, 100, 180);
    EXPECT_TRUE(rig.guidance.trackBackMode()) << "100 m from the or.track: outside its tunnel";
    EXPECT_EQ(rig.ended, 0);

    // 70 m is inside the tunnel's half width, so this single fix hands over to the other guide and
    // calls back once.
    rig.fix(380, 70, 180);
    EXPECT_FALSE(rig.guidance.trackBackMode());
    EXPECT_EQ(rig.ended, 1);
    EXPECT_TRUE(rig.guidance.orientatingGuide().active());
    EXPECT_FALSE(rig.guidance.trackBackGuide().active());
    EXPECT_FALSE(rig.fields.shown.back().trackBack);
    EXPECT_EQ(rig.guidance.trackGuidance().mode, TrackGuidance::Mode::OrientatingTrack);
}

TEST(RouteGuidanceTest, TheTrackFieldsShowTheWayLeftAlongTheTrackBack) {
    TrackBackRig rig;
    double last = 1e9;
    for (double x = 390; x >= 10; x -= 10) {
        rig.fix(x, 305, 270);
        const double left = rig.guidance.trackGuidance().distanceMetres;
        // The fixes run 5 m beside the track, so 10 m from a point the straight leg is hypot(10,
        // 5) = 11.2 m; the tolerance covers that.
        EXPECT_NEAR(left, x, 6.0) << "at " << x;
        EXPECT_LT(left, last + 1e-9) << "at " << x;
        last = left;
    }
}

TEST(RouteGuidanceTest, LengthsShorterThanTheTrackBackAreNeverReadPastTheirEnd) {
    TrackBackRig rig;
    // Near x = 390 the target's index is beyond these two entries, so only the straight leg is
    // left to report.
    rig.guidance.setCumulativeLengths({0, 100});
    rig.fix(390, 305, 270);
    const double straight = rig.guidance.trackBackGuide().distanceToTarget(rig.position);
    EXPECT_GT(straight, 0.0);
    EXPECT_DOUBLE_EQ(rig.guidance.remainingBackDistance(), straight);
}

TEST(RouteGuidanceTest, OutsideTrackBackTheFieldsShowTheStraightDistance) {
    GuideRig rig;
    for (double x = 0; x <= 1000; x += 100)
        rig.orPoint(x, 0);
    rig.guidance.setCumulativeLengths({0, 100, 200});
    rig.fix(250, 40, 90);
    const RouteGuide& g = rig.guidance.orientatingGuide();
    ASSERT_TRUE(g.currentTarget());
    EXPECT_DOUBLE_EQ(rig.guidance.trackGuidance().distanceMetres, g.distanceToTarget(rig.position));
    EXPECT_EQ(rig.guidance.remainingBackDistance(), 0.0);
}

} // namespace
} // namespace korv::test
