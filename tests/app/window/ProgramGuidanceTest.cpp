// Route guidance in the running program: --or-track read at the start, the Track field aiming
// along it through the replayed drive, and the route buttons driving the quit route with its
// temporary file.

#include "app/core/GuidanceParts.h"
#include "app/dashboardview/DashboardView.h"
#include "app/files/Registry.h"
#include "app/window/KorvantixApp.h"
#include "dashboard/ManualDeviceClock.h"
#include "dashboard/MeaningId.h"
#include "navfiles/TrackFile.h"
#include "platform/RecordingSoundPlayer.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedSaveChangesAsker.h"
#include "positioning/NmeaLogWriter.h"

#include "app/support/PageTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

namespace {

using namespace korv;

// The points the replayed epochs pass, every twentieth: the way the drive goes.
std::string wayOfTheDrive() {
    Track way;
    // Both ends count: i = 0, 20, ... 400 gives 21 points, the size the first test expects of the
    // or.track. Each step is 0.02 minutes north and 0.04 minutes east, about 37 m and 42 m here,
    // so neighbouring points lie some 56 m apart.
    for (int i = 0; i <= 400; i += 20) {
        RoutePoint p;
        p.data.position.setFromDegreesMinutes(55, 30.0 + 0.001 * i, 'N', 37, 15.0 + 0.002 * i, 'E');
        way.add(p);
    }
    return TrackFile::encode(way, "way", false, FileContext::system().calendar).toStdString();
}

TEST(ProgramGuidanceTest, TheOrTrackGuidesTheTrackFieldAndTheRouteButtonsWork) {
    pagetest::LibraryState lib;
    const std::string log = lib.home.documents("drive.nm").toStdString();
    korvtest::writeFile(log, korvtest::joined(korvtest::nmeaEpochs(400)));
    const QString way = lib.home.documents("way.tr");
    korvtest::writeFile(way.toStdString(), wayOfTheDrive());
    const QString quitPath = lib.home.path("Quit Way tmp.tr");

    Registry registry(std::make_unique<QSettings>(lib.home.path("registry.ini"), QSettings::IniFormat));
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    ScriptedSaveChangesAsker asker{{SaveChangesAnswer::No}};
    ManualDeviceClock clock;
    RecordingSoundPlayer player;
    // Declared after the objects its services name, so it is destroyed before them. The same
    // quitPath goes to the program and to the file checks below.
    KorvantixApp app(KorvantixApp::Services{registry, prompter, chooser, asker, clock, [] { return true; },
                                             [] {}, nullptr, nullptr, &player, quitPath});
    KorvantixApp::StartOptions options;
    options.show = false;
    options.replayPath = QString::fromStdString(log);
    options.orTrackPath = way;
    ASSERT_TRUE(app.start(options));
    EXPECT_EQ(app.routeMap().orientatingTrack().size(), 21u);

    FieldPool& pool = app.view()->model().pool();
    Field& track = pool.field(0);
    pool.handleCommand(track, 33180); // Change Meaning > Track
    ASSERT_EQ(track.meaningId, MeaningId::Track);
    Field& quit = pool.field(1);
    Field& back = pool.field(2);
    // The commands go straight to the fields, with no menu in between. Each leaves a tapAction in
    // its field; both are asserted because the test calls them itself in place of a tap.
    pool.handleCommand(quit, 33197);
    pool.handleCommand(back, 33202);
    ASSERT_TRUE(quit.tapAction);
    ASSERT_TRUE(back.tapAction);

    // The guide needs replayed positions to work from, so its flags, the field's text and the
    // target are read only after these 240 ticks.
    app.runTicks(4 * 60);
    const RouteGuide& guide = app.guidance()->guidance().orientatingGuide();
    EXPECT_TRUE(guide.has(RouteGuide::OnRoad));
    EXPECT_TRUE(guide.has(RouteGuide::Direction));
    EXPECT_EQ(track.state.captionEnglish, "Track");
    // A '-' anywhere fails this, be it a dash in place of a value or a minus sign.
    EXPECT_EQ(track.state.valueText.find('-'), std::string::npos) << track.state.valueText;
    EXPECT_TRUE(app.guidance()->trackTargetOffset().has_value()) << "the arrow has a target";

    // State and file are checked with no tick in between: the tap itself starts the writing and
    // creates the file.
    quit.tapAction();
    EXPECT_EQ(app.guidance()->quitRoute().state(), QuitRoute::State::WritingOut);
    EXPECT_TRUE(QFileInfo(quitPath).isFile());
    app.runTicks(4 * 120);
    back.tapAction();
    EXPECT_EQ(app.guidance()->quitRoute().state(), QuitRoute::State::GoingBack);
    EXPECT_EQ(track.state.captionEnglish, "Track back");
    // The drive is still on the or.track: track back ends at the next fix handled.
    app.runTicks(4 * 10);
    // The state, the caption and the file are all checked before end(), so the file's removal
    // belongs to track back finishing and not to the program closing.
    EXPECT_EQ(app.guidance()->quitRoute().state(), QuitRoute::State::Idle);
    EXPECT_EQ(track.state.captionEnglish, "Track");
    EXPECT_FALSE(QFileInfo::exists(quitPath));
    app.end();
    // No answer was scripted for the prompter, so a message at any point is a failure. The loop
    // stands after end() to take in messages from closing too.
    for (const auto& shown : prompter.shown())
        ADD_FAILURE() << "unexpected message: " << shown.text.toStdString();
}

TEST(ProgramGuidanceTest, AFileLeftByAnEarlierRunIsDeletedAtTheStart) {
    pagetest::LibraryState lib;
    const QString quitPath = lib.home.path("Quit Way tmp.tr");
    // The leftover is a readable track of 21 points, so the empty trackBack() below shows that it
    // was dropped and not taken up as a route.
    korvtest::writeFile(quitPath.toStdString(), wayOfTheDrive());
    Registry registry(std::make_unique<QSettings>(lib.home.path("registry.ini"), QSettings::IniFormat));
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    ScriptedSaveChangesAsker asker{{SaveChangesAnswer::No}};
    ManualDeviceClock clock;
    KorvantixApp app(KorvantixApp::Services{registry, prompter, chooser, asker, clock, [] { return true; },
                                             [] {}, nullptr, nullptr, nullptr, quitPath});
    KorvantixApp::StartOptions options;
    options.show = false;
    ASSERT_TRUE(app.start(options));
    EXPECT_FALSE(QFileInfo::exists(quitPath));
    EXPECT_TRUE(app.routeMap().trackBack().empty());
    app.end();
}

} // namespace
