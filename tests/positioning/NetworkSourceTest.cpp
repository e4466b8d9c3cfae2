// Network receivers attached through a port whose device text names them: plain NMEA over TCP
// and gpsd, each against a server written here. The back-off runs on a fake clock; only the
// bytes' trip through the loopback interface takes real (short) time.

#include "positioning/InputLibrary.h"

#include "positioning/TcpTestServer.h"
#include "positioning/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using korvtest::TcpTestServer;
using korvtest::TempFolder;
using sentrel::InputLibrary;
using sentrel::NetworkReceiver;
using Result = InputLibrary::PollResult;

// Keeps the bytes it is handed and reports an RMC without looking at them, so the tests can send
// any text and still count as having delivered a sentence.
class CollectingTarget : public sentrel::ParseTarget {
  public:
    int32_t parse(const char* bytes, size_t length) override {
        received.append(bytes, length);
        ++parses;
        return SentenceFlags::RMC;
    }
    void resetForNewSource() override {}
    void dropPendingText() override { ++drops; }
    int32_t fixInterval() const override { return 1; }

    std::string received;
    int parses = 0;
    int drops = 0;
};

// Must agree with the 3 in KORVANTIX_COM3, the variable that attach sets and TearDown clears.
constexpr int kPort = 3;
const sentrel::SerialSettings kLine{4800, 8, 0, 0};

class NetworkSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok());
        ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
    }
    // The environment belongs to the whole process, so a device text left behind would reach later
    // tests.
    void TearDown() override { ::unsetenv("KORVANTIX_COM3"); }

    bool attach(const std::string& device) {
        ::setenv("KORVANTIX_COM3", device.c_str(), 1);
        // The call passes a port number and line settings alone; the device text set just above
        // travels through the environment.
        return library.attachSerial(kPort, kLine);
    }

    // Polls (the fake clock standing still) until the bytes have come; false when they
    // do not within two seconds.
    bool pollUntilReceived(size_t bytes) {
        for (int i = 0; i < 2000 && target.received.size() < bytes; ++i) {
            // Sleeps just when a poll found nothing, so waiting bytes are taken without delay.
            // 2000 sleeps of 1 ms make up the two seconds.
            if (library.poll().result == Result::Nothing)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return target.received.size() >= bytes;
    }

    // Polls every 250 ms of the fake clock for the given time; the polls that found bytes.
    int pollFor(double seconds) {
        int parsed = 0;
        // The first poll comes before the clock moves, and 0.25 is exact in binary, so 0.75
        // seconds give three polls, at +0, +0.25 and +0.5, and 20 seconds give 80.
        for (double end = now + seconds; now < end; now += 0.25)
            parsed += library.poll().result == Result::Parsed ? 1 : 0;
        return parsed;
    }

    TempFolder folder;
    TcpTestServer server;
    CollectingTarget target;
    double now = 100.0;
    // Declared last because it refers to target and now, and so is destroyed before them. The
    // lambda reads now at each call, which lets a test move the clock by changing the member.
    InputLibrary library{target, [this] { return now; }};
};

TEST_F(NetworkSourceTest, PlainTcpDeliversTheStreamAsASerialPortWould) {
    ASSERT_TRUE(attach(server.address()));
    EXPECT_EQ(library.status(), SourceStatus::Serial);
    ASSERT_TRUE(server.accept());
    EXPECT_EQ(library.poll().result, Result::Nothing) << "nothing sent yet";

    const std::string text = "$GPRMC,1*00\r\n$GPGGA,2*00\r\n";
    ASSERT_TRUE(server.send(text));
    ASSERT_TRUE(pollUntilReceived(text.size()));
    EXPECT_EQ(target.received, text);
    EXPECT_EQ(server.receive(100), "") << "a plain server is told nothing";
}

TEST_F(NetworkSourceTest, APollReadsOnceAndBoundedly) {
    ASSERT_TRUE(attach(server.address()));
    ASSERT_TRUE(server.accept());
    const std::string burst(3 * NetworkReceiver::kReadPiece, '$');
    // A send larger than the loopback buffers can block until the other side reads, so it runs on
    // its own thread while this one polls.
    std::thread sender([&] { server.send(burst); });
    ASSERT_TRUE(pollUntilReceived(burst.size()));
    sender.join();
    // Only a lower bound can hold, since TCP may deliver the burst in more and smaller pieces than
    // were sent.
    EXPECT_GE(target.parses, 3) << "no poll hands over more than one piece";
}

TEST_F(NetworkSourceTest, AServerGoingAwayGivesEmptyPollsAndAReconnectWithBackOff) {
    ASSERT_TRUE(attach(server.address()));
    ASSERT_TRUE(server.accept());
    ASSERT_TRUE(server.send("$GPRMC,1*00\r\n"));
    ASSERT_TRUE(pollUntilReceived(1));
    const int attemptsBefore = library.network().connectAttempts();

    server.stop();
    // The loss is noticed by polling, so the loop polls until the connection is given up. The fake
    // clock stands still, and no reconnect falls due here.
    for (int i = 0; i < 2000 && library.network().connected(); ++i) {
        library.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(target.drops, 1) << "the half sentence of a broken stream is dropped";
    EXPECT_EQ(library.status(), SourceStatus::Serial) << "still attached";

    // Twenty seconds without a server, polled every 250 ms: 80 polls, every one empty, and a
    // connect attempt only after 0.5, 1, 2, 4, 4, 4 ... seconds.
    EXPECT_EQ(pollFor(20.0), 0);
    const int attempts = library.network().connectAttempts() - attemptsBefore;
    // Waits of 0.5, 1, 2, 4, 4, 4 and 4 seconds put attempts at 0.5, 1.5, 3.5, 7.5, 11.5, 15.5 and
    // 19.5, seven in all. The bounds leave some room on both sides, yet a retry at every poll
    // would give about 80.
    EXPECT_GE(attempts, 5);
    EXPECT_LE(attempts, 8);

    ASSERT_TRUE(server.restart());
    // A little more than the longest wait of 4 seconds, so an attempt falls due wherever the
    // back-off stands.
    pollFor(4.25);
    ASSERT_TRUE(server.accept(100)) << "reconnected within the longest wait";
    target.received.clear();
    ASSERT_TRUE(server.send("$GPRMC,2*00\r\n"));
    ASSERT_TRUE(pollUntilReceived(13));
    EXPECT_EQ(target.received, "$GPRMC,2*00\r\n");

    // Data resets the back-off: the next loss is retried after half a second again.
    const int attemptsNow = library.network().connectAttempts();
    server.stop();
    for (int i = 0; i < 2000 && library.network().connected(); ++i) {
        library.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Polls at +0, +0.25 and +0.5 reach the first retry and no second one, which would come a full
    // second later. A back-off still at 4 seconds would give no attempt at all.
    pollFor(0.75);
    EXPECT_EQ(library.network().connectAttempts(), attemptsNow + 1);
}

TEST_F(NetworkSourceTest, RefusedAndMalformedAddressesDoNotAttach) {
    // The port is noted before the server stops, which gives an address known to have had a
    // listener and now to have none.
    const uint16_t port = server.port();
    server.stop();
    EXPECT_FALSE(attach("127.0.0.1:" + std::to_string(port))) << "nothing listens";
    EXPECT_EQ(library.status(), SourceStatus::Nothing);
    EXPECT_FALSE(attach("gpsd:127.0.0.1:" + std::to_string(port)));
    EXPECT_FALSE(attach("127.0.0.1:0"));
    EXPECT_FALSE(attach("gpsd:"));
    // attach answers just true or false; whyNot supplies the text that tells the reason.
    EXPECT_EQ(NetworkReceiver::whyNot(*sentrel::ReceiverAddress::parse(
                  "127.0.0.1:" + std::to_string(port))),
              "Connection refused");
}

TEST_F(NetworkSourceTest, GpsdIsAskedForNmeaAndOnlyTheReceiversLinesArriveAndAreRecorded) {
    ASSERT_TRUE(attach("gpsd:127.0.0.1:" + std::to_string(server.port())));
    const std::string recording = folder.file("gpsd.nm");
    ASSERT_TRUE(library.startRecording(recording));
    EXPECT_EQ(library.status(), SourceStatus::SerialRecording);
    ASSERT_TRUE(server.accept());
    ASSERT_TRUE(server.send("{\"class\":\"VERSION\",\"release\":\"3.22\"}\r\n"));
    library.poll();
    EXPECT_EQ(server.receive(), NetworkReceiver::kWatchCommand);

    const std::string nmea = "$GNRMC,1*00\r\n$GPGSV,2*00\r\n";
    ASSERT_TRUE(server.send("{\"class\":\"DEVICES\",\"devices\":[]}\r\n"
                            "{\"class\":\"WATCH\",\"enable\":true,\"nmea\":true}\r\n" +
                            nmea));
    // Waits for the length of the NMEA text alone. If a JSON line were passed on, the count would
    // be reached with other bytes and the comparison below would fail.
    ASSERT_TRUE(pollUntilReceived(nmea.size()));
    EXPECT_EQ(target.received, nmea);
    // Recording ends before the file is read back, so that the comparison sees the finished file.
    library.stopRecording();
    EXPECT_EQ(korvtest::readFile(recording), nmea);

    // After a reconnect gpsd is asked again.
    server.dropClient();
    // One poll notices the loss and starts the wait of half a second; the polls of the next call
    // then pass its end.
    pollFor(0.25);
    pollFor(0.75);
    ASSERT_TRUE(server.accept(100));
    library.poll();
    EXPECT_EQ(server.receive(), NetworkReceiver::kWatchCommand);
}

} // namespace
