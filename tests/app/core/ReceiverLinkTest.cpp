// The program's holder of the positioning library, driving the real library: port names,
// path checks, defaults in the documents folder, replay and recording, and the poll with
// its fix filter.

#include "app/core/ReceiverLink.h"

#include "positioning/NmeaLogWriter.h"
#include "positioning/PtyReceiver.h"
#include "positioning/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using korv::ReceiverLink;
using korvtest::joined;
using korvtest::nmeaEpochs;

// Each test gets a fresh ReceiverLink and a temporary folder that serves as its home. Tests write
// their logs there, hand the paths to the link and then read back its status, its paths or what it
// polled.
class ReceiverLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The documents folder and the port table of this test only.
        ::setenv("HOME", home.path().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", home.file(".config").c_str(), 1);
        ::unsetenv("XDG_DOCUMENTS_DIR");
        std::filesystem::create_directories(home.file("Documents"));
        // Attaching must succeed before anything else is worth checking. The detach that follows
        // leaves no source connected, so a test starts from there and with a replay speed factor
        // of 4.0.
        ASSERT_TRUE(link.attachInfo());
        link.detach();
        link.setOptions(ReplayOptions{0, 0, 4.0, 0});
    }
    // After applyDefaults the link is back at status Nothing, speed factor 1.0 and zero for the
    // other options, as the test of the defaults checks.
    void TearDown() override { link.applyDefaults(); }

    // Creates the file before returning its path, so a path check that refuses it does so for its
    // name and not because the file is missing.
    QString writeLog(const std::string& name, const std::string& text) {
        const std::string path = home.file(name);
        korvtest::writeFile(path, text);
        return QString::fromStdString(path);
    }

    // Declared before the link, so the folder object is destroyed after it.
    korvtest::TempFolder home;
    ReceiverLink link;
};

TEST_F(ReceiverLinkTest, PortNames) {
    korvtest::PtyReceiver receiver;
    ASSERT_TRUE(receiver.ok());
    ::setenv("KORVANTIX_COM4", receiver.device().c_str(), 1);

    struct Case {
        const char* name;
        bool accepted;
        int32_t status;
    };
    // The order of the rows matters, because all of them run on one link. A refused name leaves
    // the source alone, so the five rows after "COM4:" still expect the Serial status which that
    // row set up.
    const Case cases[] = {
        {"From nm-file", true, SourceStatus::Nothing},
        {"COM4:", true, SourceStatus::Serial},
        {"COM4", false, SourceStatus::Serial},
        {"com4:", false, SourceStatus::Serial},
        {"COM0:", false, SourceStatus::Serial},
        {"COM10:", false, SourceStatus::Serial},
        {"", false, SourceStatus::Serial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(link.connectPort(QString::fromUtf8(c.name), 4800), c.accepted);
        EXPECT_EQ(link.status(), c.status);
    }
    ::setenv("KORVANTIX_COM4", home.file("Documents").c_str(), 1);
    // The variable now names a folder, which cannot be opened as a port. Unlike a malformed name,
    // this failed attempt gives up the earlier connection, and the status falls from Serial to
    // Nothing.
    EXPECT_FALSE(link.connectPort(4, 4800));
    EXPECT_EQ(link.status(), SourceStatus::Nothing);
    ::unsetenv("KORVANTIX_COM4");
}

TEST_F(ReceiverLinkTest, ReplayPathChecks) {
    const QString good = writeLog("trip.nm", "x");
    ASSERT_TRUE(link.setReplayPath(good));
    struct Case {
        QString path;
        bool accepted;
    };
    // The ending .nm counts in either case, and a name without an ending passes too. Another
    // ending, a missing file, a folder and an empty path are refused.
    const Case cases[] = {
        {writeLog("TRIP2.NM", "x"), true},
        {writeLog("plain", "x"), true},
        {writeLog("trip.txt", "x"), false},
        {QString::fromStdString(home.file("missing.nm")), false},
        {QString::fromStdString(home.file("Documents")), false},
        {QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // A refused path must leave the last accepted one in place, so after the table the link
        // still holds "plain".
        const QString before = link.replayPath();
        EXPECT_EQ(link.setReplayPath(c.path), c.accepted);
        EXPECT_EQ(link.replayPath(), c.accepted ? c.path : before);
    }
    // The stored path was good when it was set. Deleting its file afterwards shows that presence
    // is looked up again later, and that a replay does not start without the file.
    std::filesystem::remove(home.file("plain"));
    EXPECT_FALSE(link.replayFilePresent());
    EXPECT_FALSE(link.startReplay());
}

TEST_F(ReceiverLinkTest, RecordingPathChecks) {
    // Recording paths follow stricter rules than replay paths: the ending must be .nm in lower
    // case. Neither the file nor its folder has to exist yet, so the missing folder "new" shows up
    // only when recording starts.
    EXPECT_TRUE(link.setRecordingPath(QString::fromStdString(home.file("new/rec.nm"))));
    EXPECT_FALSE(link.setRecordingPath(QString::fromStdString(home.file("rec.NM"))));
    EXPECT_FALSE(link.setRecordingPath(QString::fromStdString(home.file("rec"))));
    EXPECT_EQ(link.recordingPath(), QString::fromStdString(home.file("new/rec.nm")));
    EXPECT_FALSE(link.startRecording()) << "the folder does not exist";
}

TEST_F(ReceiverLinkTest, DefaultsLiveInTheDocumentsFolder) {
    const QString documents = QString::fromStdString(home.file("Documents"));
    // The expected paths below rest on Qt finding the documents folder through the HOME that SetUp
    // has set.
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);
    const QString earlier = writeLog("earlier.nm", "x");
    ASSERT_TRUE(link.setReplayPath(earlier));
    // Every value differs from its default, so each of the four option checks below can tell a
    // reset from an untouched value.
    link.setOptions(ReplayOptions{1, 1, 0.25, 7});

    link.applyDefaults();
    EXPECT_EQ(link.replayPath(), earlier) << "the default log does not exist";
    EXPECT_EQ(link.recordingPath(), documents + "/NMEALogWrite.nm");
    const ReplayOptions options = link.options();
    EXPECT_EQ(options.reverse, 0);
    EXPECT_EQ(options.loop, 0);
    EXPECT_EQ(options.speedFactor, 1.0);
    EXPECT_EQ(options.spareOption, 0);
    EXPECT_EQ(link.status(), SourceStatus::Nothing);

    // Once the default log exists, the same call replaces the earlier replay path instead of
    // keeping it.
    korvtest::writeFile(home.file("Documents/NMEALogRead.nm"), "x");
    link.applyDefaults();
    EXPECT_EQ(link.replayPath(), documents + "/NMEALogRead.nm");
}

TEST_F(ReceiverLinkTest, PollsNothingWhileNothingIsAttached) {
    // Starts at -1 so that the zero below proves that a failing poll still writes its flags.
    int32_t flags = -1;
    EXPECT_EQ(link.poll(flags), SENTREL2_E_FAIL);
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(link.accumulatedFlags(), 0);
}

TEST_F(ReceiverLinkTest, ReplayWithRecordingToTheEnd) {
    const std::string text = joined(nmeaEpochs(8));
    ASSERT_TRUE(link.setReplayPath(writeLog("drive.nm", text)));
    ASSERT_TRUE(link.setRecordingPath(QString::fromStdString(home.file("copy.nm"))));
    ASSERT_TRUE(link.startReplay());
    ASSERT_TRUE(link.startRecording());
    EXPECT_EQ(link.status(), SourceStatus::LogFileRecording);

    int parsed = 0;
    int ends = 0;
    // Forty polls are far more than eight epochs need. The surplus shows that the end, result 1,
    // is reported once and not again on later polls.
    for (int i = 0; i < 40; ++i) {
        int32_t flags = 0;
        const int32_t result = link.poll(flags);
        parsed += result == 0;
        ends += result == 1;
    }
    EXPECT_EQ(parsed, 8);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(link.status(), SourceStatus::Nothing);
    // The copy must match the replayed log byte for byte, including its last epoch.
    EXPECT_EQ(korvtest::readFile(home.file("copy.nm")), text);
    EXPECT_EQ(link.accumulatedFlags(),
              SentenceFlags::RMC | SentenceFlags::GGA | SentenceFlags::GSA);
}

TEST_F(ReceiverLinkTest, ThePollHoldsTheLastGoodFixWhileStanding) {
    // Only the first epoch carries a speed, 12.0; the five after it stand at 0.0.
    std::string text = korvtest::nmeaEpoch(0, 12.0);
    for (int i = 1; i < 6; ++i)
        text += korvtest::nmeaEpoch(i, 0.0);
    ASSERT_TRUE(link.setReplayPath(writeLog("stand.nm", text)));
    ASSERT_TRUE(link.startReplay());
    GPSInfo* info = link.info();
    ASSERT_NE(info, nullptr);

    int32_t flags = 0;
    // Polls until the first epoch is parsed, so the position saved below is that of the moving
    // fix. From there to the end of the log it must stay exactly equal.
    while (link.poll(flags) != 0) {
    }
    const double latitude = info->position.latitude.value;
    const double longitude = info->position.longitude.value;
    ASSERT_TRUE(info->position.isValid());
    while (link.poll(flags) != 1) {
        EXPECT_EQ(info->speedKnots, 0.0);
        EXPECT_EQ(info->position.latitude.value, latitude);
        EXPECT_EQ(info->position.longitude.value, longitude);
    }
}

TEST_F(ReceiverLinkTest, ReceiverOnAPortIsPolledAndFiltered) {
    korvtest::PtyReceiver receiver;
    ASSERT_TRUE(receiver.ok());
    ::setenv("KORVANTIX_COM2", receiver.device().c_str(), 1);
    ASSERT_TRUE(link.connectPort(QStringLiteral("COM2:"), 4800));
    ::unsetenv("KORVANTIX_COM2");

    // Three whole epochs are followed by the start of a sentence without its end. One poll takes
    // in the whole ones and reports the flags of all three sentence types, undisturbed by the
    // fragment.
    ASSERT_TRUE(receiver.send(joined(nmeaEpochs(3)) + "$GPGGA"));
    int32_t flags = 0;
    EXPECT_EQ(link.poll(flags), 0);
    EXPECT_EQ(flags, SentenceFlags::RMC | SentenceFlags::GGA | SentenceFlags::GSA);
    // After the unplugging, five polls may give any result; the one after them must fail.
    receiver.unplug();
    for (int i = 0; i < 5; ++i)
        link.poll(flags);
    EXPECT_EQ(link.poll(flags), SENTREL2_E_FAIL);
}

} // namespace
