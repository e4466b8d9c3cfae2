// The input side driven through its own instance, with a parse target that records exactly
// which bytes each poll hands over: pacing, epochs, end of file, loop, recording, serial
// ports on a pseudo-terminal, and refused input.

#include "positioning/InputLibrary.h"

#include "positioning/NmeaLogWriter.h"
#include "positioning/PtyReceiver.h"
#include "positioning/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using korvtest::joined;
using korvtest::nmeaEpochs;
using korvtest::readFile;
using korvtest::TempFolder;
using korvtest::writeFile;
using sentrel::InputLibrary;
using Result = InputLibrary::PollResult;

// Drives an InputLibrary instance directly and looks at the bytes it hands over rather than at
// decoded positions. RecordingTarget stands where the parser would be: it collects what each poll
// passes to parse(), counts resets and reports a fix interval that a test can choose. The
// fixture's helpers write logs, poll past the waiting polls and gather whole replays as lists of
// epochs. Options are kept by the library apart from the source, so tests set them before or after
// attaching. Serial tests add a pseudo-terminal, which port 5 finds through KORVANTIX_COM5.
class RecordingTarget : public sentrel::ParseTarget {
  public:
    int32_t parse(const char* bytes, size_t length) override {
        // Bytes pile up until take() is called, so a test that compares single polls has to take
        // after each one.
        received.append(bytes, length);
        return parseFlags;
    }
    void resetForNewSource() override { ++resets; }
    void dropPendingText() override { ++drops; }
    int32_t fixInterval() const override { return interval; }

    // What the current poll handed over; cleared for the next one.
    std::string take() { return std::exchange(received, {}); }

    std::string received;
    // The same flags come back whatever the bytes hold, so even a log without any RMC counts as
    // parsed.
    int32_t parseFlags = SentenceFlags::RMC;
    // Seconds between fixes, which the pacing divides by the speed factor.
    int32_t interval = 1;
    int resets = 0;
    int drops = 0;
};

class InputLibraryTest : public ::testing::Test {
  protected:
    // Points the configuration folder at an empty one and clears the port variable, so a port
    // table or setting on the machine cannot change the results.
    void SetUp() override {
        ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
        ::unsetenv("KORVANTIX_COM5");
    }

    std::string writeLog(const std::string& name, const std::string& text) {
        const std::string path = folder.file(name);
        writeFile(path, text);
        return path;
    }

    void setOptions(int reverse, int loop, double speedFactor) {
        library.setOptions(ReplayOptions{reverse, loop, speedFactor, 0});
    }

    // Polls past the pacing's waiting polls.
    InputLibrary::Poll pollActive() {
        InputLibrary::Poll poll;
        // Relies on a fresh Poll starting as Nothing. The limit stops the loop when a replay is
        // not advancing.
        for (int i = 0; i < 1000 && poll.result == Result::Nothing; ++i)
            poll = library.poll();
        return poll;
    }

    // Polls until the next epoch arrives; the epoch's bytes, or the poll's result when the
    // poll ended otherwise.
    std::string nextEpoch(Result* ended = nullptr) {
        for (int i = 0; i < 1000; ++i) {
            const auto poll = library.poll();
            if (poll.result == Result::Parsed)
                return target.take();
            if (poll.result == Result::EndOfFile) {
                // An empty string comes back both at the end and when the polls run out, so a
                // caller who must tell them apart passes ended; it is written only at the end.
                if (ended)
                    *ended = Result::EndOfFile;
                return {};
            }
        }
        return {};
    }

    std::vector<std::string> replayAll() {
        std::vector<std::string> seen;
        Result ended = Result::Nothing;
        // The final poll adds no entry, so the list holds just the epochs. The size limit stops a
        // replay that loops for ever.
        while (ended != Result::EndOfFile && seen.size() < 100000) {
            std::string epoch = nextEpoch(&ended);
            if (ended != Result::EndOfFile)
                seen.push_back(std::move(epoch));
        }
        return seen;
    }

    TempFolder folder;
    RecordingTarget target;
    // Holds a reference to target, so it is declared after it and destroyed before it.
    InputLibrary library{target};
};

// ---- pacing ----

struct PacingCase {
    double asked;
    // Fix interval over poll period and speed: 1000 ms / (250 ms x 0.25) = 16 polls, while factor
    // 2 gives 2.
    int pollsPerEpoch;
    // What options() reports afterwards; it differs from asked only where the factor was capped.
    double stored;
};

class ReplayPacingTest : public InputLibraryTest,
                         public ::testing::WithParamInterface<PacingCase> {};

TEST_P(ReplayPacingTest, OneEpochPerFixIntervalOverSpeedFactor) {
    const PacingCase c = GetParam();
    const std::string path = writeLog("pace.nm", joined(nmeaEpochs(10)));
    ASSERT_TRUE(library.attachFile(path, 250));
    setOptions(0, 0, c.asked);

    std::vector<int> readAt;
    // Six epochs' worth of polls leaves room for the three reads needed to measure two gaps, even
    // if the first read comes late.
    for (int poll = 1; poll <= 6 * c.pollsPerEpoch; ++poll) {
        if (library.poll().result == Result::Parsed)
            readAt.push_back(poll);
    }
    ASSERT_GE(readAt.size(), 3u);
    for (size_t i = 1; i < readAt.size(); ++i) {
        EXPECT_EQ(readAt[i] - readAt[i - 1], c.pollsPerEpoch) << "between read " << i;
    }
    // Read after the polls, because the cap depends on the fix interval: 8.0 would need an epoch
    // every half poll, so it becomes 4.0, one epoch per poll.
    EXPECT_DOUBLE_EQ(library.options().speedFactor, c.stored);
}

INSTANTIATE_TEST_SUITE_P(SpeedFactors, ReplayPacingTest,
                         ::testing::Values(PacingCase{1.0, 4, 1.0}, PacingCase{0.25, 16, 0.25},
                                           PacingCase{2.0, 2, 2.0}, PacingCase{4.0, 1, 4.0},
                                           PacingCase{8.0, 1, 4.0}));

TEST_F(InputLibraryTest, SpeedFactorZeroNeverAdvances) {
    ASSERT_TRUE(library.attachFile(writeLog("still.nm", joined(nmeaEpochs(3))), 250));
    setOptions(0, 0, 0.0);
    // A hundred polls is far more than the four that an epoch takes at speed 1.0.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(library.poll().result, Result::Nothing);
    EXPECT_TRUE(target.received.empty());
}

TEST_F(InputLibraryTest, TwoSecondFixesAtSpeedOneReadEveryEighthPoll) {
    target.interval = 2;
    ASSERT_TRUE(library.attachFile(writeLog("two.nm", joined(nmeaEpochs(10))), 250));
    setOptions(0, 0, 1.0);
    std::vector<int> readAt;
    for (int poll = 1; poll <= 40; ++poll) {
        if (library.poll().result == Result::Parsed)
            readAt.push_back(poll);
    }
    ASSERT_GE(readAt.size(), 3u);
    // 2000 ms / 250 ms = 8 polls. The gap is taken between the second and third reads, clear of
    // the start of the replay.
    EXPECT_EQ(readAt[2] - readAt[1], 8);
}

// ---- epochs, end of file, loop ----

TEST_F(InputLibraryTest, ForwardReplayHandsOverEveryEpochOnceUpToTheEnd) {
    const auto epochs = nmeaEpochs(40);
    const std::string tail = "$GPGSV,1,1,00*79\r\n";
    ASSERT_TRUE(library.attachFile(writeLog("all.nm", joined(epochs) + tail), 250));
    setOptions(0, 0, 4.0);

    auto expected = epochs;
    // An epoch runs up to the next RMC, so sentences after the last RMC belong to the last epoch.
    expected.back() += tail;
    EXPECT_EQ(replayAll(), expected);
}

TEST_F(InputLibraryTest, ReverseReplayVisitsTheForwardEpochsBackwards) {
    // Text before the first RMC and an unfinished sentence at the end test both edges of the file.
    const std::string text = "$GPGSV,1,1,00*79\r\n" + joined(nmeaEpochs(25)) + "$GPGGA,tail";
    const std::string path = writeLog("both.nm", text);
    ASSERT_TRUE(library.attachFile(path, 250));
    setOptions(0, 0, 4.0);
    const auto forward = replayAll();

    // The direction is set before attaching, so the replay starts from the end of the file.
    setOptions(1, 0, 4.0);
    ASSERT_TRUE(library.attachFile(path, 250));
    auto backward = replayAll();
    std::reverse(backward.begin(), backward.end());

    // The 25 epochs plus one piece for the GSV sentence ahead of the first RMC; the unfinished
    // tail joins the last epoch.
    EXPECT_EQ(forward.size(), 26u);
    EXPECT_EQ(backward, forward);
    EXPECT_EQ(joined(forward), text);
}

// A log without any RMC was read whole on every poll (a 2 GB log took 0.22 s of each
// 250 ms tick). One poll hands over at most a mebibyte; the next goes on where it stopped.
TEST_F(InputLibraryTest, ALogWithoutRmcIsHandedOverAMebibyteAPollInBothDirections) {
    constexpr std::size_t kMost = sentrel::LogReplay::kMostPerEpoch;
    std::string text;
    // Just over 2 x 1048576 + 12345 bytes, so pieces of at most a mebibyte need three polls.
    for (int i = 0; text.size() < 2 * kMost + 12345; ++i)
        text += "$GPGGA,120000.00,5530.0000,N,03715.0000,E,1,08,0.9,150.0,M,14.0,M,,*55\r\n";
    const std::string path = writeLog("no-rmc.nm", text);
    for (const int reverse : {0, 1}) {
        SCOPED_TRACE(reverse);
        setOptions(reverse, 0, 4.0);
        ASSERT_TRUE(library.attachFile(path, 250));
        auto pieces = replayAll();
        ASSERT_EQ(pieces.size(), 3u);
        for (const std::string& piece : pieces)
            EXPECT_LE(piece.size(), kMost);
        // Reverse replay delivers the last piece first, but the bytes inside a piece stay in file
        // order, so turning the list round restores the text.
        if (reverse)
            std::reverse(pieces.begin(), pieces.end());
        EXPECT_EQ(joined(pieces), text) << "every byte once, in order";
    }
}

TEST_F(InputLibraryTest, TheFirstPollOfATwoGigabyteLogReadsOnlyItsFirstMebibyte) {
    const std::string path = writeLog("sparse.nm", "");
    // Growing the file adds zero bytes without writing them out here, and zeros hold no RMC to end
    // an epoch. The cast is needed because 2 << 30 does not fit in an int.
    std::filesystem::resize_file(path, std::uintmax_t{2} << 30);
    ASSERT_TRUE(library.attachFile(path, 250));
    setOptions(0, 0, 4.0);
    ASSERT_EQ(pollActive().result, Result::Parsed);
    // An exact size: with no RMC in reach, the poll stops at the limit and not at the end of the
    // file.
    EXPECT_EQ(target.take().size(), static_cast<std::size_t>(sentrel::LogReplay::kMostPerEpoch));
    ASSERT_EQ(pollActive().result, Result::Parsed);
    EXPECT_EQ(target.take().size(), static_cast<std::size_t>(sentrel::LogReplay::kMostPerEpoch));
}

TEST_F(InputLibraryTest, EndOfFileIsReportedOnceThenNothingIsAttached) {
    ASSERT_TRUE(library.attachFile(writeLog("end.nm", joined(nmeaEpochs(2))), 250));
    setOptions(0, 0, 4.0);
    EXPECT_EQ(pollActive().result, Result::Parsed);
    // A plain poll is enough here, since at factor 4 each poll after the first read delivers an
    // epoch.
    EXPECT_EQ(library.poll().result, Result::Parsed);
    const auto end = library.poll();
    EXPECT_EQ(end.result, Result::EndOfFile);
    // The target would return RMC flags, so 0 shows that nothing was parsed at the end.
    EXPECT_EQ(end.flags, 0);
    EXPECT_EQ(library.status(), SourceStatus::Nothing);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(library.poll().result, Result::Nothing);
}

TEST_F(InputLibraryTest, EmptyLogEndsAtTheFirstReplayedPoll) {
    ASSERT_TRUE(library.attachFile(writeLog("empty.nm", ""), 250));
    setOptions(0, 0, 4.0);
    // An empty log attaches normally; only polling finds that there is nothing in it.
    EXPECT_EQ(pollActive().result, Result::EndOfFile);
}

TEST_F(InputLibraryTest, LoopStartsAgainFromTheHomePositionInBothDirections) {
    const auto epochs = nmeaEpochs(3);
    const std::string path = writeLog("loop.nm", joined(epochs));
    for (const int reverse : {0, 1}) {
        SCOPED_TRACE(reverse ? "reverse" : "forward");
        setOptions(reverse, 1, 4.0);
        ASSERT_TRUE(library.attachFile(path, 250));
        // Reverse replay starts with the last epoch and must come back to that same one after the
        // loop.
        const std::string first = reverse ? epochs.back() : epochs.front();
        EXPECT_EQ(nextEpoch(), first);
        nextEpoch();
        nextEpoch();
        // Counted after attaching, so that only the reset made at the end of the file is measured.
        const int resetsBefore = target.resets;
        const auto end = library.poll();
        // The end is reported even when looping; the next epoch is then the first one again.
        EXPECT_EQ(end.result, Result::EndOfFile);
        EXPECT_EQ(target.resets, resetsBefore + 1) << "the position goes home";
        EXPECT_EQ(library.status(), SourceStatus::LogFile);
        EXPECT_EQ(nextEpoch(), first);
    }
}

TEST_F(InputLibraryTest, LoopResumesRecordingByAppending) {
    const auto epochs = nmeaEpochs(2);
    const std::string recording = folder.file("rec.nm");
    setOptions(0, 1, 4.0);
    ASSERT_TRUE(library.attachFile(writeLog("loop.nm", joined(epochs)), 250));
    ASSERT_TRUE(library.startRecording(recording));
    EXPECT_EQ(library.status(), SourceStatus::LogFileRecording);
    // Delivers the first epoch. The four polls below then give the second epoch, the end, and both
    // epochs once more.
    pollActive();
    for (int i = 0; i < 4; ++i)
        library.poll(); // the second epoch, the end, both again
    EXPECT_EQ(library.status(), SourceStatus::LogFileRecording);
    // The end of the file interrupts the recording, and resuming must not truncate what the first
    // round wrote.
    EXPECT_EQ(readFile(recording), joined(epochs) + joined(epochs));
}

TEST_F(InputLibraryTest, RecordingWhileReplayingAppendsTheReplayedBytes) {
    const std::string recording = folder.file("kept.nm");
    // Existing content must survive, since a recording adds to the file it is given.
    writeFile(recording, "earlier\r\n");
    const std::string text = joined(nmeaEpochs(5)) + "no line end";
    ASSERT_TRUE(library.attachFile(writeLog("src.nm", text), 250));
    setOptions(0, 0, 4.0);
    // Has to be a waiting poll: an epoch read here would stay in target.received and count as
    // replayed, though the recording had not yet begun.
    library.poll();
    ASSERT_TRUE(library.startRecording(recording));
    std::string replayed;
    while (library.poll().result == Result::Parsed)
        replayed += target.take();
    EXPECT_EQ(readFile(recording), "earlier\r\n" + replayed);
    // What was replayed must be the end of the source text, including the last line without a line
    // end.
    EXPECT_EQ(text.substr(text.size() - replayed.size()), replayed);
    EXPECT_FALSE(library.recording()) << "the end of the file stops the recording";
}

TEST_F(InputLibraryTest, ReverseAfterForwardGoesBackFromTheEpochJustRead) {
    const auto epochs = nmeaEpochs(6);
    ASSERT_TRUE(library.attachFile(writeLog("turn.nm", joined(epochs)), 250));
    setOptions(0, 0, 4.0);
    // Reads epochs 0 to 3, which leaves the replay just after epoch 3.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(nextEpoch(), epochs[i]);
    setOptions(1, 0, 4.0);
    // Turning round does not repeat epoch 3, the one just read; the next is 2. Turning forward
    // again after 1 likewise gives 2.
    EXPECT_EQ(nextEpoch(), epochs[2]);
    EXPECT_EQ(nextEpoch(), epochs[1]);
    setOptions(0, 0, 4.0);
    EXPECT_EQ(nextEpoch(), epochs[2]);
}

// ---- refused input ----

TEST_F(InputLibraryTest, RefusedLogFilesChangeNothing) {
    const std::string good = writeLog("good.nm", joined(nmeaEpochs(2)));
    ASSERT_TRUE(library.attachFile(good, 250));
    ::mkdir(folder.file("folder.nm").c_str(), 0755);
    writeLog("wrong.txt", joined(nmeaEpochs(2)));
    writeLog("dotless", joined(nmeaEpochs(2)));

    struct Case {
        std::string path;
        int32_t rate;
    };
    // A missing file, a wrong or absent extension, a poll period of zero or less, a directory and
    // an empty path. Each is turned down before the attached log is let go.
    const Case cases[] = {
        {folder.file("missing.nm"), 250},
        {folder.file("wrong.txt"), 250},
        {folder.file("dotless"), 250},
        {good, 0},
        {good, -5},
        {folder.file("folder.nm"), 250},
        {"", 250},
    };
    const int resets = target.resets;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " at " + std::to_string(c.rate));
        EXPECT_FALSE(library.attachFile(c.path, c.rate));
        EXPECT_EQ(library.status(), SourceStatus::LogFile);
        EXPECT_EQ(library.replayPath(), good);
    }
    // No reset may have happened, because that would throw away the position of the replay still
    // running.
    EXPECT_EQ(target.resets, resets);
    setOptions(0, 0, 4.0);
    // The replay must also keep its place, so the first epoch is still to come.
    EXPECT_EQ(nextEpoch(), nmeaEpochs(1).front()) << "the attached replay goes on";
}

// A FIFO named as a log would block the open for ever and a device never ends: both are
// refused at the open, which leaves nothing attached.
TEST_F(InputLibraryTest, APipeOrADeviceNamedAsALogIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(folder.file("pipe.nm").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", folder.file("zero.nm").c_str()), 0);
    for (const std::string name : {"pipe.nm", "zero.nm"}) {
        SCOPED_TRACE(name);
        // Attached afresh in each round, so that the Nothing status below can only come from the
        // refused open having dropped it.
        ASSERT_TRUE(library.attachFile(writeLog("good.nm", joined(nmeaEpochs(2))), 250));
        EXPECT_FALSE(library.attachFile(folder.file(name), 250));
        // Unlike a wrong name or poll period, a failure at this stage costs the earlier source.
        EXPECT_EQ(library.status(), SourceStatus::Nothing);
        EXPECT_EQ(library.poll().result, Result::Nothing);
    }
}

TEST_F(InputLibraryTest, LogExtensionInCapitalsIsAccepted) {
    EXPECT_TRUE(library.attachFile(writeLog("TRIP.NM", joined(nmeaEpochs(1))), 250));
    // Mixed case passes too, so the extension is compared without regard to case.
    EXPECT_TRUE(library.attachFile(writeLog("trip.Nm", joined(nmeaEpochs(1))), 250));
    EXPECT_EQ(library.status(), SourceStatus::LogFile);
}

TEST_F(InputLibraryTest, RefusedRecordingKeepsTheEarlierOneGoing) {
    const std::string first = folder.file("first.nm");
    ASSERT_TRUE(library.attachFile(writeLog("src.nm", joined(nmeaEpochs(3))), 250));
    ASSERT_TRUE(library.startRecording(first));
    ::mkdir(folder.file("locked").c_str(), 0500);
    ::mkdir(folder.file("dir.nm").c_str(), 0755);

    // Recording is stricter about names than replay: "rec.NM" is refused. A missing parent folder
    // is not created, and a directory or a folder without write permission is turned down as well.
    const std::string refused[] = {
        folder.file("rec.NM"), folder.file("rec.txt"),       folder.file("none/rec.nm"),
        folder.file("dir.nm"), folder.file("locked/rec.nm"),
    };
    for (const std::string& path : refused) {
        // Root is not held back by the folder's mode, so this case would succeed and is left out.
        if (path.find("locked") != std::string::npos && ::geteuid() == 0)
            continue;
        SCOPED_TRACE(path);
        EXPECT_FALSE(library.startRecording(path));
        EXPECT_TRUE(library.recording());
        EXPECT_EQ(library.status(), SourceStatus::LogFileRecording);
    }
    setOptions(0, 0, 4.0);
    const std::string epoch = nextEpoch();
    // The epoch lands in the first file, which shows that the refusals did not close or replace
    // it.
    EXPECT_EQ(readFile(first), epoch);
}

TEST_F(InputLibraryTest, TheReplayedFileCannotBeRecordedInto) {
    const std::string path = writeLog("self.nm", joined(nmeaEpochs(3)));
    ASSERT_TRUE(library.attachFile(path, 250));
    // Recording appends what is replayed, so a log recorded into itself would keep growing ahead
    // of its own replay.
    EXPECT_FALSE(library.startRecording(path));
    EXPECT_EQ(readFile(path), joined(nmeaEpochs(3)));
}

TEST_F(InputLibraryTest, StatusFollowsTheSourceKindAttachedLast) {
    const std::string recording = folder.file("status.nm");
    EXPECT_EQ(library.status(), SourceStatus::Nothing);
    ASSERT_TRUE(library.startRecording(recording));
    // With no source attached so far, a recording counts as a serial one.
    EXPECT_EQ(library.status(), SourceStatus::SerialRecording);
    library.stopRecording();
    EXPECT_EQ(library.status(), SourceStatus::Nothing) << "no source was ever attached";

    ASSERT_TRUE(library.attachFile(writeLog("s.nm", joined(nmeaEpochs(1))), 250));
    EXPECT_EQ(library.status(), SourceStatus::LogFile);
    ASSERT_TRUE(library.startRecording(recording));
    EXPECT_EQ(library.status(), SourceStatus::LogFileRecording);
    library.detach();
    EXPECT_EQ(library.status(), SourceStatus::Nothing);
    EXPECT_FALSE(library.recording());
    ASSERT_TRUE(library.startRecording(recording));
    // After a detach the kind of the last source decides, so the same call that gave
    // SerialRecording at the start now gives LogFileRecording.
    EXPECT_EQ(library.status(), SourceStatus::LogFileRecording) << "kind kept after detaching";
}

// ---- serial ports ----

class SerialInputTest : public InputLibraryTest {
  protected:
    void SetUp() override {
        // Runs first because it clears KORVANTIX_COM5, which is set below and must be in place
        // before the port is attached.
        InputLibraryTest::SetUp();
        ASSERT_TRUE(receiver.ok());
        ::setenv("KORVANTIX_COM5", receiver.device().c_str(), 1);
        ASSERT_TRUE(library.attachSerial(5, sentrel::SerialSettings{4800, 8, 0, 0}));
    }
    void TearDown() override { ::unsetenv("KORVANTIX_COM5"); }

    // One poll's bytes, or "(nothing)".
    std::string pollBytes() {
        const auto poll = library.poll();
        if (poll.result == Result::Nothing)
            return "(nothing)";
        return target.take();
    }

    korvtest::PtyReceiver receiver;
};

TEST_F(SerialInputTest, OneWaitingByteWaitsForTheSecond) {
    EXPECT_EQ(library.status(), SourceStatus::Serial);
    ASSERT_TRUE(receiver.send("$"));
    // A lone byte is left in the queue, not lost: it arrives together with the next one as "$G".
    EXPECT_EQ(pollBytes(), "(nothing)");
    EXPECT_EQ(pollBytes(), "(nothing)");
    ASSERT_TRUE(receiver.send("G"));
    EXPECT_EQ(pollBytes(), "$G");
    EXPECT_EQ(pollBytes(), "(nothing)");
}

TEST_F(SerialInputTest, EachPollTakesEverythingQueuedByteForByte) {
    const std::string stream = joined(nmeaEpochs(6));
    // Twenty characters into the first GGA, so the cuts fall inside sentences.
    const size_t half = stream.find("$GPGGA") + 20;
    // Awkward pieces: a few bytes, the rest of a half sentence, a burst of several fixes.
    const std::vector<std::string> pieces = {stream.substr(0, 3), stream.substr(3, half - 3),
                                             stream.substr(half, 7), stream.substr(half + 7)};
    std::string seen;
    for (const std::string& piece : pieces) {
        ASSERT_TRUE(receiver.send(piece));
        const std::string got = pollBytes();
        // Each poll must return just the piece sent before it, however short or long, without
        // waiting for a line end.
        EXPECT_EQ(got, piece);
        seen += got;
    }
    EXPECT_EQ(seen, stream) << "carriage returns and line feeds arrive untouched";
}

TEST_F(SerialInputTest, RecordingCopiesTheReceiversStream) {
    const std::string recording = folder.file("serial.nm");
    ASSERT_TRUE(library.startRecording(recording));
    EXPECT_EQ(library.status(), SourceStatus::SerialRecording);
    const std::string stream = joined(nmeaEpochs(4));
    // 97 bytes bear no relation to sentence lengths, so the cuts wander through the stream; the
    // last slice is whatever remains.
    for (size_t at = 0; at < stream.size(); at += 97) {
        ASSERT_TRUE(receiver.send(stream.substr(at, 97)));
        library.poll();
    }
    // Ends the recording before the file is read back; the port itself stays attached.
    library.stopRecording();
    EXPECT_EQ(library.status(), SourceStatus::Serial);
    EXPECT_EQ(readFile(recording), stream);
}

TEST_F(SerialInputTest, PulledOutReceiverGivesNothingAndCanBeAttachedAgain) {
    ASSERT_TRUE(receiver.send(korvtest::nmeaEpoch(0)));
    receiver.unplug();
    // Whatever was queued before the plug came out may still arrive; then nothing, at once.
    library.poll();
    // Repeated polls of a dead port must neither block nor report an end of file.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(library.poll().result, Result::Nothing);

    korvtest::PtyReceiver replacement;
    ASSERT_TRUE(replacement.ok());
    ::setenv("KORVANTIX_COM5", replacement.device().c_str(), 1);
    ASSERT_TRUE(library.attachSerial(5, sentrel::SerialSettings{4800, 8, 0, 0}));
    // Discards bytes from the old receiver that the poll after unplugging may have delivered, so
    // they do not mix with the new ones.
    target.take();
    ASSERT_TRUE(replacement.send("$GPGSA"));
    EXPECT_EQ(pollBytes(), "$GPGSA");
}

TEST_F(SerialInputTest, RefusedPortsLeaveNothingAttached) {
    const std::string plain = folder.file("plain.txt");
    writeFile(plain, "not a device");
    struct Case {
        std::string device;
        sentrel::SerialSettings settings;
    };
    // The first three fail on the path: a regular file, a directory and a missing name. The others
    // use a working device with one setting out of range each, such as 4801 baud or 9 data bits.
    const Case cases[] = {
        {plain, {4800, 8, 0, 0}},
        {folder.path().string(), {4800, 8, 0, 0}},
        {folder.file("absent"), {4800, 8, 0, 0}},
        {receiver.device(), {4801, 8, 0, 0}},
        {receiver.device(), {4800, 9, 0, 0}},
        {receiver.device(), {4800, 8, 5, 0}},
        {receiver.device(), {4800, 8, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        // Each round starts from a working port, which shows that a refused attach drops the
        // earlier source, in contrast to a log refused for its name.
        ASSERT_TRUE(library.attachSerial(5, sentrel::SerialSettings{4800, 8, 0, 0}));
        ::setenv("KORVANTIX_COM5", c.device.c_str(), 1);
        const int resets = target.resets;
        EXPECT_FALSE(library.attachSerial(5, c.settings));
        EXPECT_EQ(library.status(), SourceStatus::Nothing);
        // The position is reset although the new port failed, because the old source is gone.
        EXPECT_EQ(target.resets, resets + 1);
        EXPECT_EQ(library.poll().result, Result::Nothing);
        ::setenv("KORVANTIX_COM5", receiver.device().c_str(), 1);
    }
    // The regular file must be turned down without anything being written to it.
    EXPECT_EQ(readFile(plain), "not a device");
}

TEST_F(SerialInputTest, PortWithoutADeviceIsRefused) {
    EXPECT_FALSE(library.attachSerial(0, sentrel::SerialSettings{}));
    // Neither 0 nor 42 has an entry in the port table, so there is no device to open, and the port
    // attached in SetUp is dropped too.
    EXPECT_FALSE(library.attachSerial(42, sentrel::SerialSettings{}));
    EXPECT_EQ(library.status(), SourceStatus::Nothing);
}

TEST_F(SerialInputTest, ASecondOpenOfTheAttachedReceiverIsRefused) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root opens exclusive terminals anyway";
    sentrel::SerialPort second;
    // The attached port holds the terminal exclusively, so even another SerialPort in the same
    // process cannot open it.
    EXPECT_FALSE(second.open(receiver.device(), sentrel::SerialSettings{}));
    library.detach();
    // Detaching has to give up the exclusive hold, or the receiver would stay blocked for others.
    EXPECT_TRUE(second.open(receiver.device(), sentrel::SerialSettings{}));
}

} // namespace
