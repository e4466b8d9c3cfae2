// Route guidance as the program assembles it: the dashboard's Track field, the track-back
// recorder writing the way out into its temporary file, the track file reader bringing it back
// as the track back, and the route buttons.

#include "app/core/DashboardModel.h"
#include "app/core/GuidanceParts.h"

#include "dashboard/ManualDeviceClock.h"
#include "dashboard/MeaningId.h"
#include "navdata/RouteMap.h"
#include "platform/RecordingSoundPlayer.h"
#include "platform/ScriptedPrompter.h"
#include "recording/Recorders.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>

namespace {

using namespace korv;

// The conversion is from degrees to radians. The tests give places as metres east and north of
// this point, through moveBy.
CachedGeoPoint origin() {
    CachedGeoPoint o;
    o.set(59.93 * std::numbers::pi / 180.0, 30.31 * std::numbers::pi / 180.0);
    return o;
}

// The road is a straight line due east from the origin, with a point every 50 m from 0 to 2000, 41
// in all. The Track field is bound before startUp, and the road is added after it.
struct Program {
    Program() {
        model.pool().bind(model.pool().field(0), MeaningId::Track, Rect{0, 0, 80, 45}, nullptr,
                          Field::kNormal, 33011);
        parts.startUp();
        for (double x = 0; x <= 2000; x += 50) {
            RoutePoint p;
            p.data.position.moveBy(origin(), x, 0);
            routeMap.orientatingTrack().add(p);
        }
    }

    // One fix of the loop: the refreshes of its sentences, the recorders, the route map's step.
    void drive(double east, double north, double course) {
        // The offsets count from the origin and not from the last fix, so calls don't add up and a
        // test can jump to any place.
        record.position.moveBy(origin(), east, north);
        record.course = course;
        record.speedKnots = 20.0;
        record.fixTime += 1;
        model.counters().refresh(MeaningId::Track);
        // The way out is recorded before the guidance step, so the step works with a recorder that
        // already has this fix.
        recorders.recordTrackBack(record, false);
        parts.step(record, false);
    }

    Field& track() { return model.pool().field(0); }
    // Reads the number at the start of the field's text and ignores what follows it. A text
    // without a leading number gives 0.
    double shown() { return std::strtod(track().state.valueText.c_str(), nullptr); }

    // The order of these members matters: the path is built from the folder, and the recorders
    // from the records and settings above them. The guidance parts come last because they take the
    // recorders' track back, the path and the tunnel.
    QTemporaryDir dir;
    QString path = QDir(dir.path()).filePath(QStringLiteral("Quit Way tmp.tr"));
    RouteMap routeMap;
    GPSInfo record;
    ManualDeviceClock clock;
    DashboardModel model{4, record, clock};
    RecordingSettings recording;
    CsvLogDefinitions csv;
    ScriptedPrompter prompter;
    FileContext files;
    Recorders recorders{{recording, csv, routeMap, record, clock, prompter, files}};
    RecordingSoundPlayer player;
    double tunnel = 156.0;
    GuidanceParts parts{{routeMap, record, model, recorders.trackBack(), recording.trackBack, player,
                         files, path, tunnel}};
};

TEST(GuidancePartsTest, OutQuitTheRouteGoBackAndTheTunnelEndsTrackBack) {
    Program p;
    // 101 fixes along the road, 2 m to its north, so the program is on the route before it is
    // asked to quit it.
    for (double x = 0; x <= 1000; x += 10)
        p.drive(x, 2, 90);
    EXPECT_EQ(p.track().state.captionEnglish, "Track");
    ASSERT_TRUE(p.parts.run(ButtonAction::QuitRoute));
    EXPECT_TRUE(QFileInfo(p.path).isFile()) << "the way out goes to the temporary file";
    EXPECT_EQ(p.recording.trackBack.writeToFile, 1);
    for (double y = 10; y <= 800; y += 10)
        p.drive(1000, y, 0);
    // Going back turns the way out into the track back: writing stops and the recorded points are
    // read in. The 800 m driven north at no more than 200 m between points give at least 800 / 200
    // = 4.
    ASSERT_TRUE(p.parts.run(ButtonAction::GoBack));
    EXPECT_EQ(p.parts.quitRoute().state(), QuitRoute::State::GoingBack);
    EXPECT_EQ(p.recording.trackBack.writeToFile, 0);
    EXPECT_GE(p.routeMap.trackBack().size(), 4u) << "a point every 200 m at most on a straight";
    EXPECT_EQ(p.track().state.captionEnglish, "Track back");
    EXPECT_EQ(p.track().state.captionRussian, "Track back");

    // Larger than any distance shown, so that the first comparison passes and each later one is
    // made with the fix before.
    double last = 1e12;
    // The way back runs south, 2 m beside the way out, from 795 down to 95 m. Track back must last
    // through all of it, and the distance left must not grow.
    for (double y = 795; y >= 90; y -= 10) {
        p.drive(1002, y, 180);
        ASSERT_EQ(p.track().state.captionEnglish, "Track back") << y;
        EXPECT_LE(p.shown(), last) << "the way back left, at " << y;
        last = p.shown();
    }
    // Still 60 m from the road, but near enough: track back ends somewhere between 95 and 60 m,
    // without the main track being reached.
    p.drive(1002, 60, 180);
    EXPECT_EQ(p.parts.quitRoute().state(), QuitRoute::State::Idle);
    EXPECT_FALSE(p.parts.guidance().trackBackMode());
    EXPECT_FALSE(QFileInfo::exists(p.path)) << "track back ended: its file is gone";
    EXPECT_EQ(p.track().state.captionEnglish, "Track");
    EXPECT_TRUE(p.routeMap.trackBack().empty());
}

TEST(GuidancePartsTest, TheRouteButtonsAndNoOthersReachTheQuitRoute) {
    Program p;
    EXPECT_FALSE(p.parts.run(ButtonAction::Settings));
    // Has to come before QuitRoute. The false here means that there is nothing to go back along,
    // while for Settings it means that the button isn't a route button.
    EXPECT_FALSE(p.parts.run(ButtonAction::GoBack)) << "no way out yet";
    EXPECT_TRUE(p.parts.run(ButtonAction::QuitRoute));
    EXPECT_TRUE(p.parts.run(ButtonAction::StopWriting));
    EXPECT_TRUE(p.parts.run(ButtonAction::ContinueWriting));
    EXPECT_TRUE(p.parts.run(ButtonAction::DeleteTrackBack));
    EXPECT_FALSE(QFileInfo::exists(p.path));
    EXPECT_TRUE(p.parts.run(ButtonAction::OrientateMainTrack));
    EXPECT_EQ(p.parts.quitRoute().state(), QuitRoute::State::Idle);
}

TEST(GuidancePartsTest, TheTrackFieldsCaptionIsMarkedOffTheRoad) {
    Program p;
    std::vector<bool> marks;
    // Collects each mark in turn; the last one is the caption's present state. The check for an
    // empty list must precede back(), which needs an element.
    p.parts.onCaptionMarked = [&](bool marked) { marks.push_back(marked); };
    p.drive(100, 2, 90);
    p.drive(110, 2, 90);
    ASSERT_FALSE(marks.empty());
    EXPECT_FALSE(marks.back()) << "on the road, the direction known";
    // A jump to 300 m north of the road, heading away from it. The caption gets marked, yet the
    // offset to the track's target is still known.
    p.drive(110, 300, 0);
    EXPECT_TRUE(marks.back());
    EXPECT_FALSE(p.parts.trackTargetOffset() == std::nullopt);
}

} // namespace
