// korvantix-nmea --port with a pseudo-terminal as the receiver: the records match those of
// the file path, the recording holds what came in, a receiver pulled away ends the run with a
// message, and a port that cannot be opened says why. The same for receivers on the network,
// gpsd and plain NMEA over TCP, with a server written here.

#include "NmeaText.h"
#include "PollLines.h"
#include "ToolProcess.h"

#include "positioning/NmeaLogWriter.h"
#include "positioning/PtyReceiver.h"
#include "positioning/TcpTestServer.h"
#include "positioning/TempFolder.h"
#include "tools/nmea/DecodeLoop.h"
#include "tools/nmea/DeviceWatch.h"
#include "tools/nmea/NmeaTool.h"
#include "tools/nmea/PollPacer.h"
#include "tools/nmea/PortDevice.h"
#include "positioning/NetworkReceiver.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace korv::nmea {
namespace {

using korvtest::PtyReceiver;
using korvtest::readFile;
using korvtest::TempFolder;
using korvtest::writeFile;
using test::pollLines;
using test::runTool;
using test::ToolProcess;
using test::ToolRun;
using test::withoutCounter;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

std::vector<std::string> split(const std::string& text, size_t size) {
    std::vector<std::string> pieces;
    for (size_t at = 0; at < text.size(); at += size)
        pieces.push_back(text.substr(at, size));
    return pieces;
}

// The CR LF pairs the file path feeds after its input, sent by the receiver too so that both
// paths hand the parser the same bytes.
std::string lineEndTail() {
    std::string tail;
    for (size_t i = 0; i < DecodeLoop::kTailPairs; ++i)
        tail += "\r\n";
    return tail;
}

// Hands the receiver one piece before each poll; the run ends once every piece was polled.
class FeedingPacer : public PollPacer {
public:
    FeedingPacer(PtyReceiver& receiver, std::vector<std::string> pieces)
        : receiver_(receiver), pieces_(std::move(pieces)) {}

    bool beforePoll(uint64_t) override {
        return next_ < pieces_.size() && receiver_.send(pieces_[next_++]);
    }

private:
    PtyReceiver& receiver_;
    std::vector<std::string> pieces_;
    size_t next_ = 0;
};

// Runs the tool inside a child of this test, so that it meets the positioning library as
// freshly loaded (the test itself never touches it). Returns the exit status.
int runInChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(NmeaPort, DecodesTheSameRecordsAsTheFilePathForAnyPieces) {
    const std::vector<std::string> epochs = korvtest::nmeaEpochs(8);
    const std::string log = korvtest::joined(epochs);
    const size_t epoch = epochs[0].size();
    const size_t cases[] = {epoch, 57, 3 * epoch}; // a fix per poll, half sentences, bursts
    for (const size_t size : cases) {
        TempFolder folder;
        const std::string file = folder.file("fed.nm");
        const std::string recording = folder.file("received.nm");
        writeFile(file, log);

        std::ostringstream fileOut, fileErr;
        ASSERT_EQ(
            NmeaTool::run({"--json", "--chunk", std::to_string(size), file}, fileOut, fileErr), 0)
            << fileErr.str();

        std::vector<std::string> pieces = split(log, size);
        for (const std::string& piece : split(lineEndTail(), size))
            pieces.push_back(piece);
        // The port holds back a lone waiting byte, which would merge two pieces.
        for (const std::string& piece : pieces)
            ASSERT_GE(piece.size(), 2u) << "piece size " << size;

        const int status = runInChild([&] {
            PtyReceiver receiver;
            if (!receiver.ok())
                return 100;
            ::setenv("KORVANTIX_COM3", receiver.device().c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
            FeedingPacer pacer(receiver, pieces);
            std::ofstream out(folder.file("port.out")), err(folder.file("port.err"));
            return NmeaTool::run({"--json", "--port", "COM3:", "--record", recording}, out, err,
                                 &pacer);
        });
        ASSERT_EQ(status, 0) << readFile(folder.file("port.err"));

        const std::vector<std::string> fromFile = lines(fileOut.str());
        const std::vector<std::string> fromPort = lines(readFile(folder.file("port.out")));
        ASSERT_FALSE(fromFile.empty());
        ASSERT_EQ(fromPort.size(), fromFile.size()) << "piece size " << size;
        for (size_t i = 0; i < fromFile.size(); ++i)
            EXPECT_EQ(withoutCounter(fromPort[i]), withoutCounter(fromFile[i]))
                << "piece size " << size << ", line " << i;
        EXPECT_EQ(readFile(recording), log + lineEndTail()) << "piece size " << size;
    }
}

// What every line that accepted an RMC says of that fix: its time, speed, course and status,
// which no other sentence of an epoch touches.
std::vector<std::string> rmcFixes(const std::vector<std::string>& jsonLines) {
    std::vector<std::string> out;
    for (const std::string& text : jsonLines) {
        const test::Json j = test::Json::parse(text);
        if (j.has("endOfLog") || (static_cast<int>(j["flags"].num()) & 0x10) == 0)
            continue;
        std::ostringstream fix;
        fix << j["utc"].str() << " " << j["speedKnots"].num() << " kn " << j["course"].num() << " deg "
            << j["status"].str();
        out.push_back(fix.str());
    }
    return out;
}

// Waits until the process has the device open, which it does once it attached the port.
bool waitForOpen(pid_t pid, const std::string& device) {
    for (int i = 0; i < 500; ++i) {
        std::error_code ec;
        for (const auto& fd :
             std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
            std::error_code linkError;
            if (std::filesystem::read_symlink(fd.path(), linkError).string() == device)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Real time: the receiver sends at the pace of 4800 baud, in half sentences, while the tool
// polls every 250 ms; it is pulled away in the middle of the fifth fix.
TEST(NmeaPort, ReceiverPulledAwayMidStreamEndsTheRunWithAMessage) {
    TempFolder folder;
    PtyReceiver receiver;
    ASSERT_TRUE(receiver.ok());
    const std::string recording = folder.file("received.nm");
    writeFile(recording, "earlier trip\r\n");
    ToolProcess tool(
        "korvantix-nmea",
        {"--json", "--port", receiver.device(), "--baud", "4800", "--record", recording}, folder,
        {{"XDG_CONFIG_HOME", folder.path().string()}});
    ASSERT_TRUE(waitForOpen(tool.pid(), receiver.device()));

    const std::vector<std::string> epochs = korvtest::nmeaEpochs(5);
    // The whole RMC of the fifth fix and most of its GGA.
    const std::string sent = korvtest::joined({epochs.begin(), epochs.end() - 1}) +
                             epochs[4].substr(0, epochs[4].find("$GPGGA") + 60);
    constexpr double kBytesPerSecond = 4800.0 / 10.0; // 8 data bits, start and stop bit
    for (size_t at = 0; at < sent.size(); at += 37) {
        const std::string piece = sent.substr(at, 37);
        // A poll may take the bytes before send() sees them queued; the recording below
        // shows whether everything arrived.
        receiver.send(piece);
        std::this_thread::sleep_for(
            std::chrono::milliseconds(static_cast<int>(1000.0 * piece.size() / kBytesPerSecond)));
    }
    for (int i = 0; i < 500 && readFile(recording).size() < 14 + sent.size(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    receiver.unplug();

    const auto run = tool.wait(std::chrono::seconds(10));
    ASSERT_TRUE(run) << "the tool did not stop after the receiver went away";
    EXPECT_EQ(run->exitCode, 1) << run->err;
    EXPECT_EQ(run->err, "korvantix-nmea: the receiver on '" + receiver.device() +
                            "' went away (unplugged?); '" + recording +
                            "' keeps what was received\n");
    EXPECT_EQ(readFile(recording), "earlier trip\r\n" + sent);
    const std::vector<std::string> times = test::rmcTimes(pollLines(run->outLines()));
    ASSERT_FALSE(times.empty()) << run->out;
    EXPECT_EQ(times.back(), "2024-05-17T12:00:04.000Z");

    // The fixes read off the port at that pace are those of the file it was fed from. A poll
    // delayed long enough to take two fixes at once reports the later one only, so the port's
    // fixes are the file's in order, the last one included, with at most such gaps.
    const std::string file = folder.file("sent.nm");
    writeFile(file, sent);
    std::ostringstream fileOut, fileErr;
    ASSERT_EQ(NmeaTool::run({"--json", "--chunk", "37", file}, fileOut, fileErr), 0) << fileErr.str();
    const std::vector<std::string> fromPort = rmcFixes(run->outLines());
    const std::vector<std::string> fromFile = rmcFixes(lines(fileOut.str()));
    ASSERT_EQ(fromFile.size(), 5u);
    ASSERT_FALSE(fromPort.empty());
    EXPECT_EQ(fromPort.back(), fromFile.back());
    size_t matched = 0;
    for (const std::string& fix : fromFile)
        if (matched < fromPort.size() && fromPort[matched] == fix)
            ++matched;
    EXPECT_EQ(matched, fromPort.size()) << "a fix the file does not hold, or out of order";
    EXPECT_GE(fromPort.size(), 3u);
}

TEST(NmeaPort, DeviceWatchSeesTheReceiverGoButNotItsTraffic) {
    PtyReceiver receiver;
    ASSERT_TRUE(receiver.ok());
    const DeviceWatch watch(receiver.device());
    EXPECT_TRUE(watch.stillThere());
    ASSERT_TRUE(receiver.send(test::sampleEpoch()));
    EXPECT_TRUE(watch.stillThere());
    receiver.unplug();
    EXPECT_FALSE(watch.stillThere());
    EXPECT_FALSE(DeviceWatch("/nonexistent/ttyUSB9").stillThere());
}

TEST(NmeaPort, ADevicePathBorrowsComOneAndGivesItBack) {
    const struct {
        const char* before; // KORVANTIX_COM1 before; null: unset
    } cases[] = {{nullptr}, {"/dev/ttyUSB7"}};
    for (const auto& c : cases) {
        if (c.before)
            ::setenv("KORVANTIX_COM1", c.before, 1);
        else
            ::unsetenv("KORVANTIX_COM1");
        {
            const PortDevice port(*PortName::parse("/dev/pts/77"));
            EXPECT_EQ(port.number(), 1);
            EXPECT_EQ(port.device(), "/dev/pts/77");
            EXPECT_STREQ(std::getenv("KORVANTIX_COM1"), "/dev/pts/77");
        }
        const char* after = std::getenv("KORVANTIX_COM1");
        if (c.before)
            EXPECT_STREQ(after, c.before);
        else
            EXPECT_EQ(after, nullptr);
    }
    ::unsetenv("KORVANTIX_COM1");

    ::setenv("KORVANTIX_COM4", "/dev/ttyACM5", 1);
    const PortDevice named(*PortName::parse("com4"));
    EXPECT_EQ(named.number(), 4);
    EXPECT_EQ(named.device(), "/dev/ttyACM5");
    EXPECT_EQ(named.shown(), "COM4: ('/dev/ttyACM5')");
    ::unsetenv("KORVANTIX_COM4");
}

TEST(NmeaPort, PortsThatCannotBeOpenedSayWhyAndRecordNothing) {
    TempFolder folder;
    const std::string missing = folder.file("ttyGone");
    const std::string plain = folder.file("plain");
    writeFile(plain, test::sampleEpoch());
    const std::string recording = folder.file("kept.nm");
    writeFile(recording, "kept\r\n");
    const struct {
        std::string port;
        std::string message;
    } cases[] = {
        {missing, "cannot open the receiver on '" + missing + "': No such file or directory"},
        {"COM7:",
         "cannot open the receiver on COM7: ('" + missing + "'): No such file or directory"},
        {plain, "cannot open the receiver on '" + plain + "': it is not a serial device"},
        {folder.path().string(),
         "cannot open the receiver on '" + folder.path().string() + "': it is not a serial device"},
        {"/dev/null", "cannot open the receiver on '/dev/null': it is not a serial device"},
    };
    for (const auto& c : cases) {
        const ToolRun run =
            runTool({"--port", c.port, "--record", recording}, folder,
                    {{"KORVANTIX_COM7", missing}, {"XDG_CONFIG_HOME", folder.path().string()}});
        EXPECT_EQ(run.exitCode, 1) << c.port;
        EXPECT_EQ(run.err, "korvantix-nmea: " + c.message + "\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(readFile(recording), "kept\r\n");
    }
    EXPECT_EQ(readFile(plain), test::sampleEpoch());
}

// The server side of a network receiver: it takes the tool's connection at the first poll
// and then sends one piece before each poll; a few empty polls at the end let the last piece
// arrive.
class ServingPacer : public PollPacer {
public:
    ServingPacer(korvtest::TcpTestServer& server, std::vector<std::string> pieces, bool gpsd)
        : server_(server), pieces_(std::move(pieces)), gpsd_(gpsd) {}

    bool beforePoll(uint64_t poll) override {
        if (!server_.hasClient()) {
            if (!server_.accept())
                return false;
            if (gpsd_ && !server_.send("{\"class\":\"VERSION\",\"release\":\"3.22\"}\r\n"))
                return false;
        }
        if (gpsd_ && poll == 2)
            told_ = server_.receive(500);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (next_ >= pieces_.size())
            return ++idle_ < 20;
        std::string piece = pieces_[next_++];
        if (gpsd_)
            piece = "{\"class\":\"SKY\",\"nSat\":8}\r\n" + piece;
        return server_.send(piece);
    }
    const std::string& told() const { return told_; }

private:
    korvtest::TcpTestServer& server_;
    std::vector<std::string> pieces_;
    bool gpsd_;
    size_t next_ = 0;
    int idle_ = 0;
    std::string told_;
};

TEST(NmeaPort, NetworkReceiversGiveTheFixesOfTheFilePath) {
    const std::vector<std::string> epochs = korvtest::nmeaEpochs(8);
    const std::string log = korvtest::joined(epochs);
    TempFolder folder;
    const std::string file = folder.file("fed.nm");
    writeFile(file, log);
    std::ostringstream fileOut, fileErr;
    ASSERT_EQ(NmeaTool::run({"--json", "--chunk", "1", file}, fileOut, fileErr), 0)
        << fileErr.str();
    const std::vector<std::string> expected = rmcFixes(lines(fileOut.str()));
    ASSERT_EQ(expected.size(), epochs.size());

    for (const bool gpsd : {false, true}) {
        SCOPED_TRACE(gpsd ? "gpsd" : "plain TCP");
        const std::string recording = folder.file(gpsd ? "gpsd.nm" : "tcp.nm");
        const int status = runInChild([&] {
            korvtest::TcpTestServer server;
            if (!server.ok())
                return 100;
            ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
            // gpsd sends each sentence as a line of its own.
            std::vector<std::string> pieces;
            for (const std::string& epoch : epochs)
                for (size_t at = 0; at < epoch.size();) {
                    const size_t end = epoch.find('\n', at) + 1;
                    pieces.push_back(epoch.substr(at, end - at));
                    at = end;
                }
            pieces.push_back(lineEndTail());
            ServingPacer pacer(server, pieces, gpsd);
            const std::string port = (gpsd ? "gpsd:" : "") + server.address();
            std::ofstream out(folder.file("net.out")), err(folder.file("net.err"));
            const int code = NmeaTool::run({"--json", "--port", port, "--record", recording}, out,
                                           err, &pacer);
            if (gpsd && pacer.told() != sentrel::NetworkReceiver::kWatchCommand)
                return 101;
            return code;
        });
        ASSERT_EQ(status, 0) << readFile(folder.file("net.err"));
        EXPECT_EQ(rmcFixes(lines(readFile(folder.file("net.out")))), expected);
        // gpsd passes on only the receiver's lines: neither its own reports nor empty lines.
        EXPECT_EQ(readFile(recording), gpsd ? log : log + lineEndTail());
    }
}

TEST(NmeaPort, NetworkReceiversThatCannotBeReachedSayWhy) {
    TempFolder folder;
    uint16_t port = 0;
    {
        korvtest::TcpTestServer server;
        port = server.port();
    }
    const std::string where = "127.0.0.1:" + std::to_string(port);
    const struct {
        std::string port;
        std::string message;
    } cases[] = {
        {where, "cannot connect to " + where + ": Connection refused"},
        {"gpsd:" + where, "cannot connect to gpsd at " + where + ": Connection refused"},
    };
    for (const auto& c : cases) {
        const ToolRun run =
            runTool({"--port", c.port}, folder, {{"XDG_CONFIG_HOME", folder.path().string()}});
        EXPECT_EQ(run.exitCode, 1) << c.port;
        EXPECT_EQ(run.err, "korvantix-nmea: " + c.message + "\n");
    }
}

} // namespace
} // namespace korv::nmea
