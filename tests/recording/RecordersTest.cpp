// The program's recorders together: the current track read back after a settings load, in
// place of what it held; points grow it only while "Log current track" is on; a save over the
// recorder's file; and the end of the program.

#include "recording/Recorders.h"

#include "dashboard/ManualDeviceClock.h"
#include "navdata/RouteMap.h"
#include "navfiles/TrackFile.h"
#include "platform/BoundedFileRead.h"
#include "platform/ScriptedPrompter.h"
#include "positioning/TempFolder.h"
#include "recording/support/RecordingRig.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using korv::Recorders;

struct Program {
    Program() {
        recording.logCurrentTrack = 1;
        recording.currentTrack = korv::RecordingRules::make(5.0, 30.0, 200.0, 1);
    }

    // Drives north, a fix every 30 m, and records it as the loop does.
    void drive(int fixes, double fromNorth = 0.0) {
        for (int i = 0; i < fixes; ++i) {
            fix = korvtest::fixAt(0.0, fromNorth + 30.0 * i, 1700000000 + i);
            recorders.recordCurrentTrack(fix, false);
        }
    }
    std::size_t recordsOnDisk(const std::string& path) const {
        korv::Track track;
        korv::TrackFile::decode(korv::BoundedFileRead::read(path, 1 << 20).bytes, false, path, track, nullptr, files);
        return track.size();
    }

    korvtest::TempFolder temp{"korv-recorders"};
    korv::RecordingSettings recording;
    korv::CsvLogDefinitions csv;
    korv::RouteMap routeMap;
    GPSInfo fix;
    korv::ManualDeviceClock clock;
    korv::ScriptedPrompter prompter;
    korv::FileContext files;
    Recorders recorders{{recording, csv, routeMap, fix, clock, prompter, files}};
};

TEST(RecordersTest, CurrentTrackIsReadBackInPlaceOfWhatItHeld) {
    Program p;
    const QString path = QString::fromStdString(p.temp.file("CurTrack.tr"));
    ASSERT_TRUE(p.recorders.resumeCurrentTrack(path));
    p.drive(15);
    p.recorders.closeAll();
    const std::size_t recorded = p.routeMap.currentTrack().size();
    ASSERT_EQ(recorded, 3u); // 0, 210 and 420 m
    EXPECT_EQ(p.recordsOnDisk(path.toStdString()), recorded);
    // A second load reads the same file again: the current track is not doubled.
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(p.recorders.loadCurrentTrack(path));
        EXPECT_EQ(p.routeMap.currentTrack().size(), recorded);
        EXPECT_EQ(p.routeMap.currentTrack().filePath, path.toStdString());
    }
    EXPECT_TRUE(p.prompter.shown().isEmpty());
}

TEST(RecordersTest, ContentThatIsNoTrackIsRefusedAndAMissingOrEmptyFileIsNot) {
    Program p;
    korvtest::writeFile(p.temp.file("text.tr"), "not a track\n");
    korvtest::writeFile(p.temp.file("empty.tr"), "");
    struct Case {
        const char* name;
        bool loads;
    };
    for (const Case& c : {Case{"text.tr", false}, Case{"empty.tr", true}, Case{"missing.tr", true}}) {
        SCOPED_TRACE(c.name);
        korv::RoutePoint earlier;
        earlier.data.position = korvtest::driveStart();
        ASSERT_TRUE(p.routeMap.currentTrack().add(earlier));
        EXPECT_EQ(p.recorders.loadCurrentTrack(QString::fromStdString(p.temp.file(c.name))), c.loads);
        EXPECT_TRUE(p.routeMap.currentTrack().empty());
    }
    EXPECT_TRUE(p.prompter.shown().isEmpty());
}

TEST(RecordersTest, PointsGrowTheCurrentTrackOnlyWhileLoggingIsOn) {
    Program p;
    p.drive(8);
    EXPECT_EQ(p.routeMap.currentTrack().size(), 2u);
    std::vector<korv::RoutePoint> drawn;
    p.recorders.onCurrentTrackPoint = [&drawn](const korv::RoutePoint& point) { drawn.push_back(point); };
    p.recording.logCurrentTrack = 0;
    p.drive(8, 1000.0);
    EXPECT_EQ(p.routeMap.currentTrack().size(), 2u);
    p.recording.logCurrentTrack = 1;
    p.drive(8, 2000.0);
    EXPECT_EQ(p.routeMap.currentTrack().size(), 4u);
    EXPECT_EQ(drawn.size(), 2u);
}

TEST(RecordersTest, SaveOverTheRecordersFileIsFollowed) {
    Program p;
    const std::string path = p.temp.file("CurTrack.tr");
    ASSERT_TRUE(p.recorders.resumeCurrentTrack(QString::fromStdString(path)));
    p.drive(8);
    // A save of the current track: a new file renamed over the old one.
    const QByteArray saved = korv::TrackFile::encode(p.routeMap.currentTrack(), "Saved", false, p.files.calendar);
    korvtest::writeFile(path + ".new", saved.toStdString());
    std::filesystem::rename(path + ".new", path);
    p.drive(8, 1000.0);
    p.recorders.closeAll();
    korv::Track track;
    std::string name;
    ASSERT_TRUE(korv::TrackFile::decode(korv::BoundedFileRead::read(path, 1 << 20).bytes, false, path, track,
                                        &name, p.files));
    EXPECT_EQ(track.size(), 4u);
    EXPECT_EQ(track.size(), p.routeMap.currentTrack().size());
    EXPECT_TRUE(p.prompter.shown().isEmpty());
}

} // namespace
