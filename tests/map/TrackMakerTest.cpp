/*
 * Draws with a simulated stylus on a map view and checks which points reach the orientating track.
 * Presses, moves and releases go through the view's tools to the track maker, which collects
 * pixels while the stylus is down and adds the thinned points to the track on release. The tests
 * also cover the distance readout, the questions asked when the tool is started, the limit on a
 * stroke's length and the moment at which the making rules are read.
 */
#include "MapSurfaceRecorder.h"

#include "map/MapViewModel.h"
#include "navdata/RouteMap.h"
#include "platform/ScriptedPrompter.h"
#include "positioning/sentrel2.h"
#include "resources/StringCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace korv;

namespace {

constexpr double kDegree = M_PI / 180.0;

class TrackMakerTest : public ::testing::Test {
protected:
    // One pixel is 10 m, and the map centre lies at the middle of the view, pixel (120, 135).
    // Pixel (20, 135) is therefore 1000 m west of it.
    void SetUp() override {
        StringCatalogue::setLanguage(Language::English);
        centre.set(55.75 * kDegree, 37.62 * kDegree);
        map.mapCentre = centre;
        map.mapScale = 100.0; // 100 px a km
        model.open(QSize(240, 270));
        model.trackMaker().resetGuides = [this] { ++guidesReset; };
    }
    void stroke(QPoint from, QPoint to) {
        MapTools& tools = model.tools();
        tools.press(from);
        // One move per pixel along the longer axis, as a slow stylus would send them. When both
        // ends are equal there are no steps, so the division is not reached.
        const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
        for (int i = 1; i <= steps; ++i)
            tools.move(from + (to - from) * i / steps);
        tools.release(to);
    }

    CachedGeoPoint centre;
    RouteMap map;
    GPSInfo fix;
    MapSurfaceRecorder surface;
    // Members are built in the order they are declared, so the three objects passed in here have
    // to stand above the model.
    MapViewModel model{map, fix, surface};
    int guidesReset = 0;
};

} // namespace

TEST_F(TrackMakerTest, AStraightStrokeBecomesPointsEveryAnywayDistance) {
    ScriptedPrompter prompter;
    model.startTrackMaker(prompter, true);
    EXPECT_TRUE(prompter.shown().isEmpty()); // nothing hidden, nothing to delete
    EXPECT_EQ(model.tools().tool(), MapTool::TrackMaker);
    stroke(QPoint(20, 135), QPoint(220, 135));
    const Track& track = map.orientatingTrack();
    ASSERT_EQ(track.size(), 5u); // x = 20, 70, 120, 170, 220
    const Offset first = centre.offsetTo(track.points()[0].data.position);
    EXPECT_NEAR(first.east, -1000.0, 0.5);
    EXPECT_NEAR(first.north, 0.0, 0.5);
    EXPECT_EQ(model.tools().readout(), " 2.000km");
    EXPECT_EQ(guidesReset, 1);
    EXPECT_GE(surface.strokes.size(), 200u);

    // The next stroke goes on from the last accepted point.
    model.tools().press(QPoint(220, 35));
    EXPECT_EQ(model.tools().readout(), " 3.000km"); // 2 km drawn and 1 km to the stylus
    model.tools().release(QPoint(220, 35));
    EXPECT_EQ(track.size(), 6u);
}

// The two answers are for showing the track and for deleting it. Emptying it makes the guides
// start over, since their indices would no longer fit.
TEST_F(TrackMakerTest, StartingAsksToShowAHiddenTrackAndToDeleteAnOldOne) {
    RoutePoint old;
    old.data.position = centre;
    map.orientatingTrack().add(old);
    map.orientatingTrack().hidden = 1;
    ScriptedPrompter prompter({PromptAnswer::Yes, PromptAnswer::Yes});
    model.startTrackMaker(prompter, true);
    EXPECT_EQ(prompter.shown().size(), 2);
    EXPECT_EQ(map.orientatingTrack().hidden, 0);
    EXPECT_TRUE(map.orientatingTrack().empty());
    EXPECT_EQ(guidesReset, 1);

    map.orientatingTrack().add(old);
    ScriptedPrompter again;
    model.startTrackMaker(again, false); // already on: no question
    EXPECT_TRUE(again.shown().isEmpty());
    EXPECT_EQ(map.orientatingTrack().size(), 1u);
}

TEST_F(TrackMakerTest, AStrokeKeepsAtMostFiveThousandPoints) {
    ScriptedPrompter prompter;
    model.startTrackMaker(prompter, true);
    MapTools& tools = model.tools();
    tools.press(QPoint(0, 0));
    // Alternating between two pixels makes each move a real change of place, so 6000 moves would
    // exceed the limit if it were not applied.
    for (int i = 1; i <= 6000; ++i)
        tools.move(QPoint(i % 2 ? 1 : 0, 0));
    EXPECT_EQ(model.trackMaker().stroke().size(), TrackMaker::kMaxStroke);
    tools.release(QPoint(0, 0));
    EXPECT_TRUE(model.trackMaker().stroke().empty());
}

// A straight 200 px stroke keeps its start and one point for each full distance: 200 / 50 gives 4
// + 1 = 5, and 200 / 30 gives 6 + 1 = 7, with the last 20 px left without a point.
TEST_F(TrackMakerTest, TheMakingRulesInForceWhenTheStrokeEndsThinIt) {
    struct Case {
        double step;
        double anyway;
        std::size_t points; // of a straight 200 px stroke
    };
    const Case cases[] = {{10, 50, 5}, {10, 100, 3}, {30, 30, 7}, {10, 200, 2}};
    StrokeFilter::Rules rules;
    // Captured by reference, so the callback returns the values current at the time it is called.
    model.trackMaker().makingRules = [&rules] { return rules; };
    ScriptedPrompter prompter;
    model.startTrackMaker(prompter, true);
    MapTools& tools = model.tools();
    for (const Case& c : cases) {
        map.orientatingTrack().clear();
        // Each stroke begins with the same rules. If they were read on the press, every case would
        // end with 5 points.
        rules.step = 10;
        rules.anyway = 50;
        tools.press(QPoint(20, 135));
        for (int x = 21; x <= 220; ++x)
            tools.move(QPoint(x, 135));
        // Changed while the stylus is down: the stroke's end reads them.
        rules.step = c.step;
        rules.anyway = c.anyway;
        tools.release(QPoint(220, 135));
        EXPECT_EQ(map.orientatingTrack().size(), c.points) << c.step << "/" << c.anyway;
    }
}
