// Epoch boundaries of log files, forwards and backwards, with marks placed on and around the
// edges of the 999-byte search windows.

#include "positioning/LogReplay.h"

#include "positioning/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using sentrel::LogReplay;

// Asks for an epoch, reads its bytes and hands it to finishEpoch before asking for the next one.
// The limit of 10000 ends the loop even if the log goes on returning epochs, so a position that
// does not advance shows as a mismatch and not as a hang.
std::vector<std::string> readAll(LogReplay& log, bool backwards) {
    std::vector<std::string> epochs;
    while (epochs.size() < 10000) {
        const auto epoch = backwards ? log.nextBackward() : log.nextForward();
        if (!epoch)
            break;
        std::string bytes(static_cast<size_t>(epoch->length), '\0');
        // A short read drops the epoch, because the rest of the buffer would still be zero bytes;
        // the caller then sees an epoch too few.
        if (log.readAt(epoch->start, bytes.data(), epoch->length) != epoch->length)
            break;
        log.finishEpoch(*epoch);
        epochs.push_back(bytes);
    }
    return epochs;
}

// The RMC of every satellite system's talker opens an epoch.
bool isMark(const std::string& text, size_t at) {
    static const std::string kTalkers[] = {"GP", "GN", "GL", "GA", "GB", "BD", "GQ", "GI"};
    // The caller must keep at + 6 within the text, since compare throws when its start lies past
    // the end.
    if (text.compare(at, 1, "$") != 0 || text.compare(at + 3, 3, "RMC") != 0)
        return false;
    return std::find(std::begin(kTalkers), std::end(kTalkers), text.substr(at + 1, 2)) !=
           std::end(kTalkers);
}

// The file cut at every mark, the way both directions must see it.
std::vector<std::string> expectedEpochs(const std::string& text) {
    // Offset 0 is a cut whether or not a mark stands there, so text before the first mark is an
    // epoch of its own: "lead in\r\n$GPRMC,1\r\n" has the cuts 0, 9 and 19.
    std::vector<size_t> cuts{0};
    for (size_t at = 1; at + 6 <= text.size(); ++at) {
        if (isMark(text, at))
            cuts.push_back(at);
    }
    cuts.push_back(text.size());
    std::vector<std::string> epochs;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        // An empty text has the cuts 0 and 0, and the test for a positive length leaves it without
        // epochs.
        if (cuts[i + 1] > cuts[i])
            epochs.push_back(text.substr(cuts[i], cuts[i + 1] - cuts[i]));
    }
    return epochs;
}

class LogReplayTest : public ::testing::Test {
  protected:
    void expectBothDirections(const std::string& text) {
        const std::string path = folder.file("log.nm");
        korvtest::writeFile(path, text);
        const auto expected = expectedEpochs(text);

        LogReplay log;
        ASSERT_TRUE(log.open(path));
        EXPECT_EQ(readAll(log, false), expected) << "forwards";

        // The same object opens the path again without a close in between, so open has to let go
        // of the file it holds. moveToEnd then puts the replay behind the last epoch, and the list
        // read backwards is reversed to compare with the same expectation.
        ASSERT_TRUE(log.open(path));
        log.moveToEnd();
        auto backward = readAll(log, true);
        std::reverse(backward.begin(), backward.end());
        EXPECT_EQ(backward, expected) << "backwards";
    }

    korvtest::TempFolder folder;
};

// GSV lines of 31 bytes, cut at exactly the length asked for. They hold no RMC, so filler moves
// the marks without adding any, even where its last line is cut.
std::string filler(size_t length) {
    std::string text;
    while (text.size() < length)
        text += "$GPGSV,3,1,11,02,45,120,40*7A\r\n";
    text.resize(length);
    return text;
}

TEST_F(LogReplayTest, MarksAcrossTheForwardWindowEdgesAreFound) {
    // The first window of an epoch at 0 covers bytes 1..999; later windows follow on.
    for (size_t at = 990; at <= 1004; ++at) {
        SCOPED_TRACE(at);
        // "$GPRMC,A" has 8 bytes, so the second mark starts exactly at the offset. At 994 its six
        // bytes end on byte 999, from 995 to 999 they lie across the edge, and at 1000 they start
        // behind it.
        expectBothDirections("$GPRMC,A" + filler(at - 8) + "$GPRMC,B" + filler(300));
    }
    for (size_t at = 1980; at <= 2000; ++at) {
        SCOPED_TRACE(at);
        expectBothDirections("$GPRMC,A" + filler(at - 8) + "$GPRMC,B" + filler(40));
    }
}

TEST_F(LogReplayTest, MarksAcrossTheBackwardWindowEdgesAreFound) {
    // Backwards, the first window is the last 999 bytes before the epoch's end.
    for (size_t before = 990; before <= 1006; ++before) {
        SCOPED_TRACE(before);
        // The last epoch is as long as the loop value. At 999 its '$' is the first byte of the
        // last window, from 1000 to 1004 the mark lies across the edge, and from 1005 it is wholly
        // in front of it.
        expectBothDirections(filler(50) + "$GPRMC,A" + filler(2100) + "$GPRMC,B" +
                             filler(before - 8));
    }
}

TEST_F(LogReplayTest, EverySmallFileShapeSplitsTheSameBothWays) {
    const std::string cases[] = {
        "",
        "x",
        "$GPRMC",
        "$GPRMC$GPRMC",
        "$GPRMC,1\r\n$GPRMC,2\r\n",
        "lead in\r\n$GPRMC,1\r\n",
        "no mark at all\r\n",
        "$GPRM",
        filler(5000),
        "$GPRMC,1" + filler(3000) + "$GPRMC,2" + filler(3000),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 30));
        expectBothDirections(text);
    }
}

TEST_F(LogReplayTest, EveryTalkersRecommendedMinimumOpensAnEpoch) {
    // In the last case the marks stand at 0, 1001 and 2209, so talkers other than GP are also
    // looked for beyond the first window.
    const std::string cases[] = {
        "$GNRMC,1\r\n$GNGGA\r\n$GPGSV\r\n$GLGSV\r\n$GNRMC,2\r\n$GNGLL\r\n",
        "$GLRMC,1$GARMC,2$GBRMC,3$BDRMC,4$GQRMC,5$GIRMC,6$GPRMC,7",
        // Not marks: an unknown talker, another sentence, a proprietary one, a cut-off mark.
        "$GNRMC,1\r\n$GXRMC\r\n$GNRMB\r\n$PGRMC\r\n$GN$GNRMC,2\r\n$GNRM",
        "$GNRMC,A" + filler(993) + "$GARMC,B" + filler(1200) + "$BDRMC,C" + filler(20),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        expectBothDirections(text);
    }
    // The cases do split where a reader of any talker expects.
    EXPECT_EQ(expectedEpochs(cases[1]).size(), 7u);
    // The look-alikes and the cut "$GN" stay in the first epoch, the cut "$GNRM" in the second.
    EXPECT_EQ(expectedEpochs(cases[2]).size(), 2u);
}

TEST_F(LogReplayTest, RefusesWhatIsNoRegularFile) {
    LogReplay log;
    EXPECT_FALSE(log.open(folder.file("missing.nm")));
    EXPECT_FALSE(log.open(folder.path().string()));
    // The null device can be opened and read, so refusing it takes a look at the kind of file.
    EXPECT_FALSE(log.open("/dev/null"));
    EXPECT_FALSE(log.isOpen());
    EXPECT_FALSE(log.nextForward());
    EXPECT_FALSE(log.nextBackward());
}

TEST_F(LogReplayTest, AFileIsOpenForOneReaderAtATime) {
    const std::string path = folder.file("once.nm");
    korvtest::writeFile(path, "$GPRMC\r\n");
    // Both readers live in one process, so the refusal must hold between two objects and not just
    // between two programs.
    LogReplay first;
    LogReplay second;
    ASSERT_TRUE(first.open(path));
    EXPECT_FALSE(second.open(path));
    first.close();
    EXPECT_TRUE(second.open(path));
}

} // namespace
