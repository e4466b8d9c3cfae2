// The "Add Waypoint" model: the capture from the fix, the voice note's move (and a move that
// fails keeping the note where it is), the refusals, and a waypoint file that cannot be written.

#include "navdata/Track.h"
#include "resources/StringId.h"
#include "waypoints/RouteMapFileActions.h"
#include "waypoints/WaypointCapture.h"
#include "waypoints/WaypointSession.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {

using korv::WaypointCapture;

// Stands in for the file operations so that no waypoint file reaches the disk. Only writeCapture()
// matters here: it notes the path before it answers, so a write that is told to fail is listed
// too.
class FakeFiles : public korv::RouteMapFileActions {
public:
    bool open(const QString&, std::size_t) override { return false; }
    bool save(const QString&, std::size_t) override { return false; }
    bool openFolder(const QString&, Folder) override { return false; }
    bool writeCapture(const QString& path, const korv::RoutePoint&) override {
        written << path;
        return writes;
    }
    QString waypointsFolder() const override { return {}; }
    QString tracksFolder() const override { return {}; }
    QStringList written;
    // Set to false to make the next captures fail at writing.
    bool writes = true;
};

class WaypointCaptureTest : public ::testing::Test {
protected:
    WaypointCaptureTest() {
        fix.position.set(0.9, 0.6);
        // Chosen to show the rounding: the altitude box is expected to read "100".
        fix.altitude = 99.5;
        fix.time = 1700000000;
    }
    void touch(const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF");
    }

    // The order of these members matters. The folder strings read dir while they are being
    // initialized, and the capture is handed the track, session, folders and files, so it has to
    // come after them and be destroyed before them.
    QTemporaryDir dir;
    QString voice = dir.path() + "/";
    QString wp = dir.path() + "/";
    korv::Track waypoints;
    korv::WaypointSession session;
    FakeFiles files;
    WaypointCapture capture{waypoints, session, voice, wp, files};
    korv::CaptureFix fix;
};

TEST_F(WaypointCaptureTest, AddsTheFixOnceAndWritesItsFile) {
    capture.open(fix);
    EXPECT_EQ(capture.comment, "1");
    EXPECT_EQ(capture.altitude, "100");
    // The note is on disk before the point is added, as it would be after a recording, and the
    // point is expected to link to it.
    touch(capture.names().voicePath);
    capture.symbolIndex = 1;
    ASSERT_EQ(capture.addNow(), WaypointCapture::Added::Added);
    ASSERT_EQ(waypoints.size(), 1u);
    const korv::RoutePointData& d = waypoints.points()[0].data;
    EXPECT_EQ(d.symbol, "Airport");
    EXPECT_EQ(d.voiceFile, (voice + "1.wav").toStdString());
    EXPECT_EQ(d.sourceFile, (wp + "1.lwp").toStdString());
    EXPECT_EQ(d.insideTime, fix.time);
    // The path is handed to the file actions once, and it is the same one the point keeps as its
    // source file.
    EXPECT_EQ(files.written, QStringList{wp + "1.lwp"});
    EXPECT_EQ(capture.addNow(), WaypointCapture::Added::AlreadyAdded);
    EXPECT_EQ(session.changed, 0) << "a capture has its own file";
    // Reopening starts a new capture, so the AlreadyAdded state ends and the names move on to 2.
    capture.open(fix);
    EXPECT_EQ(capture.names().number, 2);
}

TEST_F(WaypointCaptureTest, RefusalsAndAFileThatCannotBeWritten) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*change)(WaypointCapture&);
        int message;
    };
    const Case cases[] = {
        {"altitude 20001", [](WaypointCapture& c) { c.altitude = "20001"; }, korv::str::WpNumberRange},
        {"altitude no number", [](WaypointCapture& c) { c.altitude = "12a"; }, korv::str::WpNumberRange},
        {"minutes 60", [](WaypointCapture& c) { c.entry.setLongitude({'E', 5, 60.0}); }, korv::str::WpMinutesRange},
        {"no position", [](WaypointCapture& c) { c.entry.setFromPoint(korv::GeoPoint{}); }, korv::str::WpNoPosition},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening again refills every box from the fix. Without it the altitude "20001" of the
        // first row would still be there in the later ones and hide their own messages.
        capture.open(fix);
        c.change(capture);
        EXPECT_EQ(capture.addNow(), WaypointCapture::Added::Refused);
        EXPECT_EQ(capture.problem().messageId, c.message);
        // A refusal comes before any effect: neither the track nor the file actions have been
        // touched.
        EXPECT_TRUE(waypoints.empty());
        EXPECT_TRUE(files.written.isEmpty());
    }
    files.writes = false;
    capture.open(fix);
    EXPECT_EQ(capture.addNow(), WaypointCapture::Added::NotWritten);
    EXPECT_EQ(capture.problem().messageId, korv::str::WpCantWrite);
    // Unlike a refusal, a failed write leaves the point in the track: the rows above added none,
    // so this one is the capture just made.
    EXPECT_EQ(waypoints.size(), 1u);
}

TEST_F(WaypointCaptureTest, TheVoiceNoteMovesWithItsNameOrStays) {
    capture.open(fix);
    const QString first = capture.names().voicePath;
    capture.setRecording(true);
    // While recording, the path is refused whatever the target is; the flag has to be cleared
    // before the moves below can be tried.
    EXPECT_EQ(capture.chooseVoicePath(dir.filePath("x.wav")), WaypointCapture::VoiceMove::Refused);
    EXPECT_EQ(capture.problem().messageId, korv::str::WpWavWhileRecording);
    capture.setRecording(false);

    // There must be a note to move, otherwise the failure below would have nothing to fail on. The
    // folder "missing" does not exist, so the file cannot go there.
    touch(first);
    EXPECT_EQ(capture.chooseVoicePath(dir.filePath("missing/x.wav")), WaypointCapture::VoiceMove::Failed);
    EXPECT_EQ(capture.problem().messageId, korv::str::WpVoiceMoveFailed);
    EXPECT_EQ(capture.names().voicePath, first) << "the note stays where it is";
    EXPECT_TRUE(QFile::exists(first));

    touch(dir.filePath("taken.wav"));
    // An existing file at the chosen path does not stop the move, and the old path is gone
    // afterwards, so the note is moved and not copied.
    EXPECT_EQ(capture.chooseVoicePath(dir.filePath("taken.wav")), WaypointCapture::VoiceMove::Moved);
    EXPECT_FALSE(QFile::exists(first));
    QFile moved(dir.filePath("taken.wav"));
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), QByteArray("RIFF"));
    // The capture writes the chosen folder back into the caller's string, with a closing slash.
    // The new note lies in the same folder, so voice reads as before, while wp changes to "sub/"
    // although that folder was never created.
    EXPECT_EQ(voice, dir.path() + "/");
    capture.chooseWaypointPath(dir.filePath("sub/w.lwp"));
    EXPECT_EQ(wp, dir.filePath("sub/"));
}

} // namespace
