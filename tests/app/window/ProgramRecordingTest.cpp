// The program's recorders from start to end: the settings load reads the current-track file
// back and appends to it, opens the CSV logs in the loaded folder, the replayed drive grows
// both, and the program's end writes the last looked-at fix and closes everything.

#include "app/window/KorvantixApp.h"
#include "app/files/Registry.h"
#include "app/files/SystemSettingsFile.h"
#include "dashboard/ManualDeviceClock.h"
#include "navfiles/TrackFile.h"
#include "platform/BoundedFileRead.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedSaveChangesAsker.h"
#include "positioning/NmeaLogWriter.h"

#include "app/support/PageTestSupport.h"
#include "app/support/SettingsFileBytes.h"

#include <gtest/gtest.h>

#include <QSettings>

namespace {

// The track file is decoded into a fresh Track, reading at most 1 << 20 bytes (1 MiB), and the
// points are counted. The decoder's own result is not looked at, so trouble in the file can show
// only as a wrong count.
std::size_t pointsIn(const std::string& path) {
    korv::Track track;
    korv::TrackFile::decode(korv::BoundedFileRead::read(path, 1 << 20).bytes, false, path, track, nullptr,
                            korv::FileContext::system());
    return track.size();
}

// Counts newline characters, so a last line that has no line end yet is not counted.
std::size_t linesIn(const std::string& path) {
    const std::string text = korvtest::readFile(path);
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(ProgramRecordingTest, SettingsLoadResumesTheTrackAndTheLogsAndTheEndClosesThem) {
    pagetest::LibraryState lib;
    const std::string log = lib.home.documents("drive.nm").toStdString();
    korvtest::writeFile(log, korvtest::joined(korvtest::nmeaEpochs(400)));
    const QString track = lib.home.documents("CurTrack.tr");

    // Settings that record the current track to its file and write log 1 at every poll; the
    // file already holds two points of an earlier drive.
    korv::SystemSettings settings;
    settings.recording.logCurrentTrack = 1;
    settings.recording.currentTrack.writeToFile = 1;
    settings.folders.currentTrackFile = track;
    settings.folders.customLogsFolder = lib.home.documents();
    settings.csvLogs[0].period = 0;
    settings.csvLogs[0].speed = 1;
    settings.general.portName = korv::ReceiverLink::kReplayName;
    {
        korv::RouteMap earlier;
        for (int i : {0, 1}) {
            // Two points whose first coordinate is 0.9 and then 0.901, with the same second one,
            // so the earlier drive is not a single repeated place.
            korv::RoutePoint p;
            p.data.position.set(0.9 + i * 0.001, 0.6);
            earlier.currentTrack().add(p);
        }
        // Written with the program's own encoder, so the file has the format that the settings
        // load and pointsIn() decode. It must be on the disk before start(), which is where the
        // track is resumed.
        korvtest::writeFile(track.toStdString(),
                            korv::TrackFile::encode(earlier.currentTrack(), "", false,
                                                    korv::FileContext::system().calendar)
                                .toStdString());
        korvtest::writeFile(lib.home.file("system.set"), korvtest::settingsFileBytes(settings, &earlier));
    }
    korv::Registry registry(std::make_unique<QSettings>(lib.home.path("registry.ini"), QSettings::IniFormat));
    // The program finds the settings file through the registry, so the path must be entered before
    // start().
    registry.setSystem(lib.home.path("system.set"));

    korv::ScriptedPrompter prompter;
    korv::ScriptedFileChooser chooser;
    korv::ScriptedSaveChangesAsker asker{{korv::SaveChangesAnswer::No}};
    korv::ManualDeviceClock clock;
    // The registry and the scripted services are declared before the program and so are destroyed
    // after it.
    korv::KorvantixApp app(korv::KorvantixApp::Services{registry, prompter, chooser, asker, clock,
                                                         [] { return true; }, [] {}});
    korv::KorvantixApp::StartOptions options;
    options.show = false;
    options.replayPath = QString::fromStdString(log);
    ASSERT_TRUE(app.start(options));
    // The two points can only have come from the track file, as no tick has run yet.
    EXPECT_EQ(app.routeMap().currentTrack().size(), 2u);
    ASSERT_TRUE(app.recorders()->currentTrack().isFileOpen());
    const std::string csv = lib.home.documents("log1.csv").toStdString();
    EXPECT_EQ(linesIn(csv), 1u);

    // 1200 ticks over a log of 400 epochs. The growth checks below are lower bounds, so they do
    // not hang on the exact spacing of recorded points or CSV lines.
    app.runTicks(4 * 300);
    const std::size_t inMemory = app.routeMap().currentTrack().size();
    EXPECT_GT(inMemory, 4u);
    // The recorder still has the file open here, so equal counts mean that the points were written
    // out as they were added and not held back until the end.
    EXPECT_EQ(pointsIn(track.toStdString()), inMemory);
    EXPECT_GT(linesIn(csv), 250u);

    app.end();
    EXPECT_FALSE(app.recorders()->currentTrack().isFileOpen());
    // inMemory was taken before end(), so the one point more in the file is written by the end
    // itself: with 50 points in memory the file must hold 51.
    EXPECT_EQ(pointsIn(track.toStdString()), inMemory + 1) << "the last looked-at fix";
    for (const auto& shown : prompter.shown())
        ADD_FAILURE() << "unexpected message: " << shown.text.toStdString();
}

} // namespace
