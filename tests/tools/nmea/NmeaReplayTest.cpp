// korvantix-nmea --replay, run as its own process with --fast so that nothing waits: the
// order of the epochs, the pacing in polls, the loop, the recording and the failures.

#include "PollLines.h"
#include "ToolProcess.h"

#include "positioning/NmeaLogWriter.h"
#include "positioning/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korv::nmea {
namespace {

using korvtest::readFile;
using korvtest::TempFolder;
using korvtest::writeFile;
using test::PollLine;
using test::pollLines;
using test::rmcTimes;
using test::runTool;
using test::ToolProcess;
using test::ToolRun;

// The UTC of epoch i of the logs of NmeaLogWriter.h.
std::string epochTime(int i) {
    // Minutes and seconds both come from i, so epoch 75 gives 12:01:15. The minutes wrap at 60, so
    // indices 3600 apart would give the same text.
    char text[48];
    std::snprintf(text, sizeof text, "2024-05-17T12:%02d:%02d.000Z", i / 60 % 60, i % 60);
    return text;
}

// Both ends are included and their order sets the direction: (0, 2) gives epochs 0, 1, 2 and (2,
// 0) gives 2, 1, 0. Equal ends give one entry.
std::vector<std::string> epochTimes(int first, int last) {
    std::vector<std::string> out;
    for (int i = first; first <= last ? i <= last : i >= last; i += first <= last ? 1 : -1)
        out.push_back(epochTime(i));
    return out;
}

// A log cut into its epochs: the text before the first "$GPRMC", then from each "$GPRMC" to
// the next.
std::vector<std::string> epochsOf(const std::string& log) {
    // Offset 0 is entered by hand and the search starts at 1, so a log that opens with "$GPRMC"
    // does not get an empty first piece. Text before the first RMC becomes a piece of its own,
    // which makes the pieces joined in order equal to the log byte for byte.
    std::vector<size_t> starts{0};
    for (size_t at = log.find("$GPRMC", 1); at != std::string::npos;
         at = log.find("$GPRMC", at + 1))
        starts.push_back(at);
    // The log's size closes the last epoch, as the loop below cuts from each start to the next
    // one.
    starts.push_back(log.size());
    std::vector<std::string> epochs;
    for (size_t i = 0; i + 1 < starts.size(); ++i)
        epochs.push_back(log.substr(starts[i], starts[i + 1] - starts[i]));
    return epochs;
}

// Lines for the end of the log are left out: they take a poll too, but belong to no epoch and
// would distort the distances between epochs.
std::vector<uint64_t> recordPolls(const std::vector<PollLine>& lines) {
    std::vector<uint64_t> polls;
    for (const PollLine& line : lines) {
        if (!line.endOfLog)
            polls.push_back(line.poll);
    }
    return polls;
}

// Each run writes its output to files in folder_ that the next run of the same program truncates.
// runTool() has read them into the ToolRun by the time it returns, so a test can still compare two
// runs.
class NmeaReplay : public ::testing::Test {
protected:
    // The name is fixed, so a second call within one test replaces the first log.
    std::string smallLog(int epochs) {
        const std::string path = folder_.file("small.nm");
        writeFile(path, korvtest::joined(korvtest::nmeaEpochs(epochs)));
        return path;
    }
    // Ten minutes of a simulated drive, with the receiver's start-up before the first fix.
    std::string simulatedLog() {
        // A failed simulator is reported with EXPECT because ASSERT cannot be used in a function
        // that returns a value. The path is returned even then, and the test goes on. An empty
        // result from wait() means the limit of 60 seconds ran out and the process was killed.
        const std::string path = folder_.file("drive.nm");
        ToolProcess sim("korvantix-sim", {"--duration", "600", "--output", path}, folder_);
        const auto run = sim.wait();
        EXPECT_TRUE(run && run->exitCode == 0) << (run ? run->err : "korvantix-sim hung");
        return path;
    }
    // The two options go in front of the caller's arguments. Tests that need readable output or
    // real pacing have to start the tool themselves.
    ToolRun replay(std::vector<std::string> args) {
        args.insert(args.begin(), {"--json", "--fast"});
        return runTool(args, folder_);
    }

    TempFolder folder_;
};

// The recording has content beforehand, so that a replay that truncated the file instead of
// appending would fail. The number of records must equal the number of pieces from epochsOf(),
// which counts any start-up text before the first RMC as one piece and so as one poll.
TEST_F(NmeaReplay, ForwardVisitsEveryEpochOnceOnEveryFourthPollAndRecordsItByteForByte) {
    const std::string log = simulatedLog();
    const std::string recording = folder_.file("copy.nm");
    writeFile(recording, "recorded before\r\n");
    const ToolRun run = replay({"--replay", log, "--record", recording});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const std::string bytes = readFile(log);
    EXPECT_EQ(readFile(recording), "recorded before\r\n" + bytes);
    const std::vector<PollLine> lines = pollLines(run.outLines());
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().endOfLog);
    EXPECT_FALSE(lines.back().again);
    const std::vector<uint64_t> polls = recordPolls(lines);
    ASSERT_EQ(polls.size(), epochsOf(bytes).size());
    // This is the pacing at the default speed; the first epoch has no predecessor, so the loop
    // starts at 1.
    for (size_t i = 1; i < polls.size(); ++i)
        ASSERT_EQ(polls[i] - polls[i - 1], 4u) << "epoch " << i;
}

TEST_F(NmeaReplay, ReverseVisitsTheEpochsInExactlyTheReverseOrder) {
    const std::string log = simulatedLog();
    const std::string forwardCopy = folder_.file("forward.nm");
    const std::string reverseCopy = folder_.file("reverse.nm");
    const ToolRun forward = replay({"--replay", log, "--record", forwardCopy});
    const ToolRun reverse = replay({"--replay", log, "--reverse", "--record", reverseCopy});
    ASSERT_EQ(forward.exitCode, 0) << forward.err;
    ASSERT_EQ(reverse.exitCode, 0) << reverse.err;

    std::vector<std::string> epochs = epochsOf(readFile(log));
    EXPECT_EQ(readFile(forwardCopy), korvtest::joined(epochs));
    // Only the order of the pieces is turned round. The sentences within an epoch keep their
    // order, and any start-up piece moves from the front to the back.
    std::reverse(epochs.begin(), epochs.end());
    EXPECT_EQ(readFile(reverseCopy), korvtest::joined(epochs));

    std::vector<std::string> forwardTimes = rmcTimes(pollLines(forward.outLines()));
    std::vector<std::string> reverseTimes = rmcTimes(pollLines(reverse.outLines()));
    // Both lists must close with "end", which is taken off before the reversal; otherwise it would
    // land at the front of one list and at the back of the other.
    ASSERT_EQ(forwardTimes.back(), "end");
    ASSERT_EQ(reverseTimes.back(), "end");
    forwardTimes.pop_back();
    reverseTimes.pop_back();
    std::reverse(reverseTimes.begin(), reverseTimes.end());
    EXPECT_EQ(reverseTimes, forwardTimes);
}

TEST_F(NmeaReplay, SpeedFactorSetsThePollsBetweenTwoEpochs) {
    const std::string log = smallLog(6);
    const struct {
        std::string speed;
        uint64_t pollsPerEpoch;
        std::string note; // on standard error
    } cases[] = {
        {"1", 4, ""},
        {"0.25", 16, ""},
        {"0.5", 8, ""},
        {"2", 2, ""},
        {"4", 1, ""},
        {"8", 1, "korvantix-nmea: --speed 8 is faster than this log allows; replaying at 4\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = replay({"--replay", log, "--speed", c.speed});
        ASSERT_EQ(run.exitCode, 0) << c.speed << ": " << run.err;
        EXPECT_EQ(run.err, c.note) << c.speed;
        const std::vector<PollLine> lines = pollLines(run.outLines());
        EXPECT_EQ(rmcTimes(lines).size(), 7u) << c.speed; // six epochs and the end
        const std::vector<uint64_t> polls = recordPolls(lines);
        for (size_t i = 1; i < polls.size(); ++i)
            EXPECT_EQ(polls[i] - polls[i - 1], c.pollsPerEpoch) << c.speed << " epoch " << i;
    }
}

TEST_F(NmeaReplay, EndsAfterTheLastEpochOrStartsAgainWithLoop) {
    const std::string log = smallLog(3);
    const std::vector<std::string> forwards = epochTimes(0, 2);
    const std::vector<std::string> backwards = epochTimes(2, 0);
    // Joins two passes with the "end" between them, and with an empty b just closes a. For three
    // epochs, then(then(f, f), {t0, t1}) is three times, end, three times, end, t0, t1: ten
    // entries, one for each of the polls 2 to 11.
    const auto then = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.push_back("end");
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> times;
    } cases[] = {
        {{}, then(forwards, {})},
        {{"--reverse"}, then(backwards, {})},
        // At speed 4 every poll reads an epoch from poll 2 on, and the end of a pass takes a
        // poll of its own: polls 2 to 4, end at 5, 6 to 8, end at 9, then 10 and 11.
        {{"--loop", "--speed", "4", "--polls", "11"},
         then(then(forwards, forwards), {epochTime(0), epochTime(1)})},
        {{"--loop", "--reverse", "--speed", "4", "--polls", "8"}, then(backwards, backwards)},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--replay", log};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun run = replay(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<PollLine> lines = pollLines(run.outLines());
        EXPECT_EQ(rmcTimes(lines), c.times) << run.out;
        // The expected value of "again" follows from the arguments: an end of the log announces a
        // new start exactly when --loop was given.
        const bool loop = std::find(c.args.begin(), c.args.end(), "--loop") != c.args.end();
        for (const PollLine& line : lines) {
            if (line.endOfLog) {
                EXPECT_EQ(line.again, loop);
            }
        }
    }
}

TEST_F(NmeaReplay, RecordingGoesOnAfterEachLoop) {
    const std::string log = smallLog(3);
    const std::string bytes = readFile(log);
    const std::string recording = folder_.file("loops.nm");
    const ToolRun run =
        replay({"--replay", log, "--loop", "--speed", "4", "--polls", "20", "--record", recording});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string recorded = readFile(recording);
    // Two passes at least, so the recording spans a return to the start. Without this bound a
    // recording that stopped early, even an empty one, would pass the comparison below.
    ASSERT_GE(recorded.size(), 2 * bytes.size());
    std::string whole;
    while (whole.size() < recorded.size())
        whole += bytes;
    // Whole passes, then the epochs of the pass the poll limit cut short.
    EXPECT_EQ(recorded, whole.substr(0, recorded.size()));
}

TEST_F(NmeaReplay, ReadableOutputMarksTheEndOfTheLog) {
    const std::string log = smallLog(2);
    // Started without replay(), which would add --json.
    const ToolRun run = runTool({"--fast", "--replay", log}, folder_);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = run.outLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "-- end of the log file");
    // The date, a space, the time with its Z and a space make 21 characters; what follows them is
    // not checked here.
    EXPECT_EQ(lines.front().substr(0, 21), "2024-05-17 12:00:00Z ");
}

TEST_F(NmeaReplay, FailuresSayWhyAndLeaveTheFilesAsTheyWere) {
    const std::string log = smallLog(2);
    const std::string before = readFile(log);
    const std::string recording = folder_.file("kept.nm");
    writeFile(recording, "kept\r\n");
    const std::string text = folder_.file("trip.txt");
    writeFile(text, before);
    // The directory and the pipe carry the .nm ending, so that it is their kind and not their name
    // that gets them refused. A tool that blocked on opening the pipe would be killed by wait()
    // and show as exit code -1.
    const std::string folderLog = folder_.file("folder.nm");
    ::mkdir(folderLog.c_str(), 0755);
    const std::string missing = folder_.file("none.nm");
    const std::string fifo = folder_.file("pipe.nm");
    ::mkfifo(fifo.c_str(), 0644);
    // Another program replaying or recording the same log holds its lock.
    const std::string locked = folder_.file("locked.nm");
    writeFile(locked, before);
    // flock() belongs to the open file, so the tool, which opens the log anew, meets this lock as
    // a foreign one. The descriptor must stay open until all cases have run; the child closes its
    // inherited copy, which does not release the lock.
    const int holder = ::open(locked.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    const std::string noFolder = folder_.file("no/such/folder/out.nm");

    // The cases with a bad log also name a good recording, to show that the refusal leaves it
    // untouched. Naming the log as its own recording is refused as in use, like the locked file.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--replay", missing, "--record", recording},
         "cannot replay '" + missing + "': No such file or directory"},
        {{"--replay", text, "--record", recording}, "the name must end in .nm"},
        {{"--replay", folderLog, "--record", recording}, "it is a directory"},
        {{"--replay", fifo, "--record", recording}, "it is not a regular file"},
        {{"--replay", locked, "--record", recording}, "it is in use"},
        {{"--replay", log, "--record", noFolder},
         "cannot record into '" + noFolder + "': No such file or directory"},
        {{"--replay", log, "--record", folder_.file("out.NM")}, "the name must end in .nm"},
        {{"--replay", log, "--record", folderLog}, "it is a directory"},
        {{"--replay", log, "--record", log}, "it is in use"},
    };
    for (const auto& c : cases) {
        const ToolRun run = replay(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.message;
        // rfind() from position 0 can match only at the start, so this checks the prefix.
        EXPECT_EQ(run.err.rfind("korvantix-nmea: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << c.message;
        EXPECT_EQ(readFile(recording), "kept\r\n") << c.message;
        EXPECT_EQ(readFile(log), before) << c.message;
    }
    // A refused name must not leave a new file behind either.
    EXPECT_FALSE(std::filesystem::exists(folder_.file("out.NM")));
    ::close(holder);
}

TEST_F(NmeaReplay, UnreadableLogIsRefused) {
    // The effective user id is what the permission check goes by, and the tool inherits it.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads any file";
    const std::string log = smallLog(2);
    ::chmod(log.c_str(), 0);
    const ToolRun run = replay({"--replay", log});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Permission denied"), std::string::npos) << run.err;
}

// Real time: Ctrl-C ends a replay between two polls, with the recording closed and whole.
TEST_F(NmeaReplay, InterruptStopsCleanlyKeepingTheRecording) {
    const std::string log = smallLog(20);
    const std::string bytes = readFile(log);
    const std::string recording = folder_.file("stopped.nm");
    ToolProcess tool("korvantix-nmea",
                     {"--json", "--speed", "4", "--replay", log, "--record", recording}, folder_);
    // Waits up to 4 seconds (400 times 10 ms) for two of the 20 epochs to be recorded. A signal
    // sent sooner could reach a process still starting up, where SIGINT kills it and the exit code
    // becomes -1.
    for (int i = 0; i < 400 && readFile(recording).size() < 2 * bytes.size() / 20; ++i)
        usleep(10000);
    tool.signal(SIGINT);
    const auto run = tool.wait(std::chrono::seconds(10));
    ASSERT_TRUE(run) << "the replay did not stop";
    EXPECT_EQ(run->exitCode, 0) << run->err;
    const std::string recorded = readFile(recording);
    EXPECT_GE(recorded.size(), 2 * bytes.size() / 20);
    // Shorter than the log proves that the signal, not the end of the log, stopped the replay. It
    // also leaves a next epoch for the last check, which looks for "$GPRMC" right where the
    // recording stops.
    EXPECT_LT(recorded.size(), bytes.size());
    EXPECT_EQ(recorded, bytes.substr(0, recorded.size()));
    EXPECT_EQ(bytes.compare(recorded.size(), 6, "$GPRMC"), 0) << "not a whole epoch";
}

} // namespace
} // namespace korv::nmea
