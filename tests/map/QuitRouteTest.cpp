/*
 * Drives the quit-route feature through simulated fixes: leaving the or.track while the way out is
 * written to a temporary file, then being guided back along it. A rig joins the guidance, a fake
 * recorder, the route object and the dispatcher, and passes each fix to the recorder before the
 * dispatcher. One table checks which operations act in which state. The other tests follow a
 * complete trip out and back, a file left by an earlier run, a way out that cannot be loaded, and
 * the default file path.
 */
#include "map/FixDispatcher.h"
#include "map/GuideRig.h"
#include "map/QuitRoute.h"
#include "map/WayOutFake.h"
#include "platform/RecordingSoundPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korv::test {
namespace {

using State = QuitRoute::State;

// Starts with a straight or.track running 1000 m due east, a point each 50 m, so a fix's north
// value is its distance from the track. The base part is built first, which lets the members below
// use its map and guidance.
struct QuitRig : GuideRig {
    explicit QuitRig(QuitRoute::Loader loader = WayOutFake::load)
        : path(QDir(dir.path()).filePath(QuitRoute::kFileName)),
          quit(guidance, recorder, std::move(loader), path), dispatcher(map, guidance, player) {
        for (double x = 0; x <= 1000; x += 50)
            orPoint(x, 0);
    }

    // One fix through the loop's order: the track-back recorder, then the dispatch.
    void drive(double east, double north, double course) {
        position = placeAt(east, north);
        recorder.offer(position);
        GuideFix f;
        f.position = position;
        f.courseDegrees = course;
        f.speedKnots = 10.0;
        dispatcher.dispatch(f, false);
    }

    // The order of these members matters: the path is made from the folder, and the route object
    // takes the recorder and the path. The folder, built first, is removed last.
    QTemporaryDir dir;
    QString path;
    WayOutFake recorder;
    QuitRoute quit;
    RecordingSoundPlayer player;
    FixDispatcher dispatcher;
};

enum Op { Quit, Stop, Continue, GoBack, Orientate, Delete };

// Hands on the operation's own result, which tells whether it acted in the present state.
bool apply(QuitRoute& q, Op op) {
    switch (op) {
    case Quit: return q.quitRoute();
    case Stop: return q.stopWriting();
    case Continue: return q.continueWriting();
    case GoBack: return q.goBack();
    case Orientate: return q.orientateMainTrack();
    case Delete: return q.deleteTrackBack();
    }
    // Not reached for the enumerators above; a new one needs its own case, or it would count as
    // not having acted.
    return false;
}

// The acted list holds one result per operation, in the same order; state and writing are what is
// expected after the last one.
struct StateCase {
    std::string name;
    std::vector<Op> ops;
    std::vector<bool> acted;
    State state;
    bool writing;
};

// Stopping does not leave WritingOut, it only turns writing off, so a second stop returns false
// and a continue returns true. Orientating the main track acts even when idle, and a quit route
// can still follow it.
const std::vector<StateCase> kStates = {
    {"quit route twice: the second does nothing", {Quit, Quit}, {true, false}, State::WritingOut, true},
    {"go back before any quit route does nothing", {GoBack}, {false}, State::Idle, false},
    {"stop and continue writing", {Quit, Stop, Stop, Continue, Continue},
     {true, true, false, true, false}, State::WritingOut, true},
    {"going back: stop, continue and go back do nothing", {Quit, GoBack, Stop, Continue, GoBack},
     {true, true, false, false, false}, State::GoingBack, false},
    {"orientate main track from going back", {Quit, GoBack, Orientate}, {true, true, true},
     State::Idle, false},
    {"delete track back while writing", {Quit, Delete, GoBack}, {true, true, false}, State::Idle, false},
    {"orientate main track when idle", {Orientate, Quit}, {true, true}, State::WritingOut, true},
};

class QuitRouteStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(QuitRouteStateTest, OperationsActOnlyInTheirStates) {
    const StateCase& c = GetParam();
    QuitRig rig;
    // Far from the or.track, so that track back never ends by itself here.
    double east = 0;
    rig.drive(east, 300, 90);
    std::vector<bool> acted;
    for (Op op : c.ops) {
        acted.push_back(apply(rig.quit, op));
        // A fix 20 m further on follows each operation, so the recorder is offered points for
        // goBack to load and the checks below see the state after guidance has run.
        rig.drive(east += 20, 300, 90);
    }
    EXPECT_EQ(acted, c.acted);
    EXPECT_EQ(rig.quit.state(), c.state);
    EXPECT_EQ(rig.quit.writing(), c.writing);
    EXPECT_EQ(rig.recorder.flag, c.writing);
    // Guidance and the route object each keep their own idea of going back; the two have to agree.
    EXPECT_EQ(rig.guidance.trackBackMode(), c.state == State::GoingBack);
    // The file stays while going back, too; it goes when the state returns to Idle.
    EXPECT_EQ(QFileInfo::exists(rig.path), c.state != State::Idle);
}

// GoogleTest accepts only letters, digits and underscores in these names, so other characters
// become underscores. Two titles that differ only in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Table, QuitRouteStateTest, ::testing::ValuesIn(kStates), [](const auto& info) {
    std::string name;
    for (char ch : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

TEST(QuitRouteTest, OutAlongTheRouteOffItAndBackUntilTheTunnelEndsTrackBack) {
    QuitRig rig;
    for (double x = 0; x <= 500; x += 10)
        rig.drive(x, 2, 90);
    ASSERT_TRUE(rig.quit.quitRoute());
    // Off the route: north, then east.
    for (double y = 10; y <= 600; y += 10)
        rig.drive(500, y, 0);
    for (double x = 510; x <= 800; x += 10)
        rig.drive(x, 600, 90);
    ASSERT_TRUE(rig.quit.goBack());
    EXPECT_EQ(rig.quit.state(), State::GoingBack);
    ASSERT_FALSE(rig.map.trackBack().empty());
    EXPECT_EQ(rig.guidance.cumulativeLengths().size(), rig.map.trackBack().size());
    // The first fix after quitting is at north 10, so the way out measures 600 - 10 = 590 m north
    // and 300 m east. The last cumulative length is the whole of it.
    EXPECT_NEAR(rig.guidance.cumulativeLengths().back(), 590 + 300, 1.0);
    ASSERT_FALSE(rig.fields.shown.empty());
    EXPECT_TRUE(rig.fields.shown.back().trackBack) << "the Track fields say Track back";

    // Back the same way: the way left falls until the fix is in the or.track's tunnel again.
    double left = 1e9;
    // The way back runs 3 m beside the recorded one: west along north 603, then south along east
    // 503, stopping at 85 m from the or.track.
    std::vector<std::pair<double, double>> way;
    for (double x = 795; x >= 505; x -= 10)
        way.push_back({x, 603});
    for (double y = 595; y >= 85; y -= 10)
        way.push_back({503, y});
    for (const auto& [e, n] : way) {
        rig.drive(e, n, n > 600 ? 270 : 180);
        // An assertion that ends the test, since the distance read next has a meaning only in
        // track-back mode.
        ASSERT_TRUE(rig.guidance.trackBackMode()) << "at " << e << ", " << n;
        const double now = rig.guidance.trackGuidance().distanceMetres;
        // One metre of slack, so that small unevenness, as at the corner, does not fail the test.
        EXPECT_LT(now, left + 1.0) << "at " << e << ", " << n;
        left = now;
    }
    // At north 85 about 75 m remain to the recorded start at north 10.
    EXPECT_LT(left, 120.0);
    // Track back was still on at 85 m from the or.track; at 65 m the fix counts as inside the
    // tunnel, which ends it without any call to the route object.
    rig.drive(503, 65, 180);
    EXPECT_FALSE(rig.guidance.trackBackMode());
    EXPECT_EQ(rig.quit.state(), State::Idle);
    EXPECT_FALSE(QFileInfo::exists(rig.path)) << "the temporary file is gone";
    EXPECT_TRUE(rig.map.trackBack().empty());
    EXPECT_TRUE(rig.guidance.cumulativeLengths().empty());
    EXPECT_FALSE(rig.fields.shown.back().trackBack);
}

TEST(QuitRouteTest, AFileLeftFromEarlierIsDeletedAtStartAndANewWayOutStartsAFreshFile) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QuitRoute::kFileName);
    // ASSERT_TRUE returns from the function it stands in, so this lambda must return nothing, and
    // a failure leaves just the lambda.
    auto writeOld = [&] {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("0.9 0.6\n0.9 0.61\n");
    };
    writeOld();
    GuideRig rig;
    WayOutFake recorder;
    QuitRoute quit(rig.guidance, recorder, WayOutFake::load, path);
    EXPECT_TRUE(quit.fileExists());
    // The start-up call goes to the guidance alone, yet the file disappears: the route object
    // takes part through the guidance it was built with.
    rig.guidance.startUp();
    EXPECT_FALSE(QFileInfo::exists(path)) << "start-up deletes a file an earlier run left";

    writeOld(); // say another copy of the program left it meanwhile
    ASSERT_TRUE(quit.quitRoute());
    recorder.offer(placeAt(0, 0));
    recorder.offer(placeAt(100, 0));
    ASSERT_TRUE(quit.goBack());
    // Two fixes were offered after quitting; old lines still in the file would have been loaded
    // along with them.
    EXPECT_EQ(rig.map.trackBack().size(), 2u) << "only the new way out";
}

TEST(QuitRouteTest, AWayOutThatCannotBeReadStaysWithWritingStopped) {
    // A loader that fails for any file.
    QuitRig rig([](const QString&, Track&) { return false; });
    ASSERT_TRUE(rig.quit.quitRoute());
    rig.drive(100, 100, 0);
    // True although loading fails: the operation acted, because it stopped the writing. The state
    // stays WritingOut, so the way out can be continued.
    EXPECT_TRUE(rig.quit.goBack());
    EXPECT_EQ(rig.quit.state(), State::WritingOut);
    EXPECT_FALSE(rig.quit.writing());
    EXPECT_FALSE(rig.guidance.trackBackMode());
    EXPECT_TRUE(rig.quit.continueWriting());
    // One opening for the quit route and one for the continue.
    EXPECT_EQ(rig.recorder.opens, 2);
}

TEST(QuitRouteTest, TheTemporaryFileLivesInTheProgramsDataFolder) {
    const QString path = QuitRoute::defaultFilePath();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.endsWith(QStringLiteral("/Quit Way tmp.tr"))) << path.toStdString();
    // The file must not be placed beside the executable.
    EXPECT_FALSE(path.startsWith(QCoreApplication::applicationDirPath() + "/Quit"));
}

} // namespace
} // namespace korv::test
