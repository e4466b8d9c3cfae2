// The exported input functions with the library's own parser: replays and a receiver on a
// pseudo-terminal decoded into position records, result codes, options and recording.

#include "positioning/sentrel2.h"

#include "positioning/NmeaLogWriter.h"
#include "positioning/PtyReceiver.h"
#include "positioning/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using korvtest::joined;
using korvtest::nmeaEpochs;
using korvtest::TempFolder;

// Exercises the exported C functions, which take no handle and so share one source, one set of
// options and one position record across the process. The fixture fetches a pointer to that record
// once; each poll then updates it in place, and fix() copies out the fields that tests compare.
// Sources are log files written to a temporary folder or a pseudo-terminal acting as a receiver.
// Because the state outlives a test, SetUp detaches the source and TearDown also puts the options
// back.
struct Fix {
    int32_t time;
    double latitude;
    double longitude;
    double speed;
    bool operator==(const Fix&) const = default;
};

class InputExportsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
        ASSERT_EQ(NMEA_GetGPSInfo(&info), 0);
        NMEA_DetachComOrFile();
    }
    void TearDown() override {
        NMEA_DetachComOrFile();
        // Options survive a detach, so they are set back to forward, no loop and real time for the
        // next test.
        setOptions(0, 0, 1.0);
    }

    static void setOptions(int32_t reverse, int32_t loop, double speed) {
        const int32_t spare = 0;
        NMEA_SetOptions(&reverse, &loop, &speed, &spare);
    }

    std::string writeLog(const std::string& name, const std::string& text) {
        const std::string path = folder.file(name);
        korvtest::writeFile(path, text);
        return path;
    }

    bool attach(const std::string& path) {
        // The poll period in milliseconds; a one-second fix at speed 1.0 therefore takes four
        // polls.
        int32_t rate = 250;
        return NMEA_InitFile(path.c_str(), &rate) == 0;
    }

    Fix fix() const {
        return {info->fixTime, info->position.latitude.value, info->position.longitude.value,
                info->speedKnots};
    }

    // Every RMC of a replay until its end, in the order the polls deliver them.
    std::vector<Fix> replayFixes() {
        std::vector<Fix> fixes;
        // The bound ends the loop even if the replay does not, for instance at speed 0.
        for (int i = 0; i < 100000; ++i) {
            int32_t flags = -1;
            const int32_t result = NMEA_ParseGetTypes(&flags);
            if (result == 1)
                break;
            // Waiting polls return SENTREL2_E_FAIL and are passed over. The record has to be
            // copied here, because the next parsed poll overwrites it.
            if (result == 0 && (flags & SentenceFlags::RMC))
                fixes.push_back(fix());
        }
        return fixes;
    }

    TempFolder folder;
    GPSInfo* info = nullptr;
};

TEST_F(InputExportsTest, ForwardAndReverseReplayDecodeEveryFixInOppositeOrders) {
    const std::string path = writeLog("trip.nm", joined(nmeaEpochs(30)));
    // At 250 ms a poll, factor 4 turns a one-second fix into one epoch per poll, which keeps the
    // replay short.
    setOptions(0, 0, 4.0);
    ASSERT_TRUE(attach(path));
    const auto forward = replayFixes();
    ASSERT_EQ(forward.size(), 30u);
    for (size_t i = 1; i < forward.size(); ++i)
        EXPECT_EQ(forward[i].time, forward[0].time + int(i));

    setOptions(1, 0, 4.0);
    ASSERT_TRUE(attach(path));
    auto backward = replayFixes();
    // Once turned round, the reverse run must match in time, position and speed, so decoding does
    // not depend on the order of the epochs.
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, forward);
}

TEST_F(InputExportsTest, ResultCodesOfAReplay) {
    ASSERT_TRUE(attach(writeLog("codes.nm", joined(nmeaEpochs(12)))));
    setOptions(0, 0, 1.0);
    int32_t flags = -1;
    int waited = 0;
    int32_t result = SENTREL2_E_FAIL;
    // At speed 1.0 the first epoch may take a few polls to arrive. Those polls fail with flags 0,
    // and the limit of ten keeps a stuck replay from hanging the test.
    while ((result = NMEA_ParseGetTypes(&flags)) == SENTREL2_E_FAIL && waited < 10) {
        EXPECT_EQ(flags, 0);
        ++waited;
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(flags & (SentenceFlags::RMC | SentenceFlags::GGA),
              SentenceFlags::RMC | SentenceFlags::GGA);

    // Once the interval of the fixes is known, 8 times real time is more than 250 ms polls
    // can deliver: the factor is capped at 4 and every poll reads an epoch.
    setOptions(0, 0, 8.0);
    EXPECT_EQ(NMEA_Parse(), 0);
    double speed = 0.0;
    ASSERT_EQ(NMEA_GetOptions(nullptr, nullptr, &speed, nullptr), 0);
    EXPECT_DOUBLE_EQ(speed, 4.0);
    // Reads on until the first result other than 0; after that the source is gone, so both poll
    // functions fail instead of reporting the end again.
    while (NMEA_ParseGetTypes(&flags) == 0) {
    }
    int32_t status = -1;
    NMEA_GetStatus(&status);
    EXPECT_EQ(status, SourceStatus::Nothing);
    EXPECT_EQ(NMEA_ParseGetTypes(&flags), SENTREL2_E_FAIL);
    EXPECT_EQ(NMEA_Parse(), SENTREL2_E_FAIL);
}

TEST_F(InputExportsTest, LoopGoesHomeAtTheEnd) {
    ASSERT_TRUE(attach(writeLog("home.nm", joined(nmeaEpochs(2)))));
    setOptions(0, 1, 4.0);
    int32_t flags = 0;
    int32_t result = 0;
    for (int i = 0; i < 20 && (result = NMEA_ParseGetTypes(&flags)) != 1; ++i) {
    }
    ASSERT_EQ(result, 1);
    const Fix atEnd = fix();
    // Going home after a looped end changes nothing, because the record already held the home
    // position when the end was reported.
    NMEA_ToTarnwhelm();
    EXPECT_EQ(fix().latitude, atEnd.latitude);
    EXPECT_EQ(fix().longitude, atEnd.longitude);
    int32_t status = 0;
    NMEA_GetStatus(&status);
    // A looping replay stays attached after its end, unlike a plain one.
    EXPECT_EQ(status, SourceStatus::LogFile);
}

TEST_F(InputExportsTest, RefusedArgumentsFail) {
    int32_t rate = 250;
    EXPECT_EQ(NMEA_InitFile(nullptr, &rate), SENTREL2_E_FAIL);
    EXPECT_EQ(NMEA_InitFile(writeLog("a.nm", "").c_str(), nullptr), SENTREL2_E_FAIL);
    EXPECT_EQ(NMEA_StartNMEAWriting(nullptr), SENTREL2_E_FAIL);
    // An empty log with its extension in capitals still attaches, since having no content only
    // matters once polling starts.
    EXPECT_EQ(NMEA_InitFile(writeLog("CAPS.NM", "").c_str(), &rate), 0);
    int32_t status = -1;
    NMEA_GetStatus(&status);
    EXPECT_EQ(status, SourceStatus::LogFile);
}

TEST_F(InputExportsTest, StoppingARecordingKeepsTheStatusOfTheSource) {
    auto status = [] {
        int32_t value = -1;
        NMEA_GetStatus(&value);
        return value;
    };
    // Stopping when nothing is being recorded succeeds and leaves the status alone.
    EXPECT_EQ(NMEA_StopNMEAWriting(), 0);
    EXPECT_EQ(status(), SourceStatus::Nothing) << "nothing attached, nothing invented";

    ASSERT_TRUE(attach(writeLog("ends.nm", joined(nmeaEpochs(3)))));
    setOptions(0, 0, 4.0);
    ASSERT_EQ(NMEA_StartNMEAWriting(folder.file("copy.nm").c_str()), 0);
    EXPECT_EQ(status(), SourceStatus::LogFileRecording);
    EXPECT_EQ(NMEA_StopNMEAWriting(), 0);
    EXPECT_EQ(status(), SourceStatus::LogFile);

    int32_t flags = 0;
    for (int i = 0; i < 100 && NMEA_ParseGetTypes(&flags) != 1; ++i) {
    }
    // The end of the replay has already detached the source, so the stop that follows must not
    // bring back the LogFile status.
    ASSERT_EQ(status(), SourceStatus::Nothing);
    EXPECT_EQ(NMEA_StopNMEAWriting(), 0);
    EXPECT_EQ(status(), SourceStatus::Nothing) << "the replay has ended";
}

TEST_F(InputExportsTest, ARecordingOfTheReceiverReplaysToTheSameFixes) {
    korvtest::PtyReceiver receiver;
    ASSERT_TRUE(receiver.ok());
    ::setenv("KORVANTIX_COM7", receiver.device().c_str(), 1);
    // Port 7 is looked up through KORVANTIX_COM7, which must be set before this call.
    ASSERT_EQ(NMEA_InitCom(7, 4800, 8, 0, 0), 0);
    const std::string recording = folder.file("drive.nm");
    ASSERT_EQ(NMEA_StartNMEAWriting(recording.c_str()), 0);

    // 4800 baud carries about 120 bytes per 250 ms poll: feed the stream in such slices, so
    // sentences and fixes break at arbitrary places.
    const std::string stream = joined(nmeaEpochs(20));
    std::vector<Fix> live;
    for (size_t at = 0; at < stream.size(); at += 120) {
        ASSERT_TRUE(receiver.send(stream.substr(at, 120)));
        int32_t flags = 0;
        // One fix is copied per poll, so two RMC sentences finished in the same slice would leave
        // live one short of the 20 expected below.
        if (NMEA_ParseGetTypes(&flags) == 0 && (flags & SentenceFlags::RMC))
            live.push_back(fix());
    }
    NMEA_DetachComOrFile();
    ::unsetenv("KORVANTIX_COM7");
    // The recording is the raw stream, byte for byte, whatever the slices were.
    EXPECT_EQ(korvtest::readFile(recording), stream);
    // The last RMC's sentence is complete once the GGA after it begins.
    ASSERT_EQ(live.size(), 20u);

    setOptions(0, 0, 4.0);
    ASSERT_TRUE(attach(recording));
    // Replay cuts the bytes at epochs and not at 120, yet must decode to the same fixes.
    EXPECT_EQ(replayFixes(), live);
}

} // namespace
