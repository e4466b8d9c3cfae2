// A real gpsd between a receiver and Korvantix: gpsd reads a pseudo-terminal that a writer
// feeds with a simulated drive of a receiver of four satellite systems, the positioning
// library reads gpsd's port. The fixes must be those of the drive's file; gpsd stopped in the middle of the drive gives empty polls and,
// once it is back, a reconnect, with a handful of connect attempts and no busy polling.
// Skipped, with the reason, where gpsd is not installed or does not start.

#include "positioning/InputLibrary.h"
#include "positioning/NmeaParser.h"
#include "positioning/TempFolder.h"
#include "tools/nmea/ToolProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <pty.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using korvtest::TempFolder;
using sentrel::InputLibrary;
using namespace std::chrono_literals;

std::string findGpsd() {
    for (const char* path : {"/usr/sbin/gpsd", "/usr/bin/gpsd", "/usr/local/sbin/gpsd"}) {
        if (::access(path, X_OK) == 0)
            return path;
    }
    return {};
}

// A port nothing listens on now.
uint16_t freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

bool listening(uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// gpsd in the foreground on one device, serving the port.
class Gpsd {
  public:
    Gpsd(const std::string& program, uint16_t port, const std::string& device)
        : port_(port) {
        pid_ = ::fork();
        if (pid_ == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::close_range(3, ~0u, 0);
            const std::string portText = std::to_string(port);
            ::execl(program.c_str(), program.c_str(), "-N", "-n", "-S", portText.c_str(),
                    device.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~Gpsd() { stop(); }

    // Whether it serves its port within five seconds.
    bool started() const {
        for (int i = 0; i < 500; ++i) {
            if (listening(port_))
                return true;
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_)
                return false;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    void stop() {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    uint16_t port_;
    pid_t pid_ = -1;
};

// The receiver: a pseudo-terminal whose master side a thread feeds with the drive, one epoch
// every 20 ms, and drains of what gpsd writes to probe it.
class DriveWriter {
  public:
    explicit DriveWriter(std::vector<std::string> epochs) : epochs_(std::move(epochs)) {
        if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) == 0)
            device_ = ::ttyname(slave_);
        ::fcntl(master_, F_SETFL, O_NONBLOCK);
    }
    ~DriveWriter() {
        done_ = true;
        if (thread_.joinable())
            thread_.join();
        ::close(master_);
        ::close(slave_);
    }
    const std::string& device() const { return device_; }

    void start() {
        thread_ = std::thread([this] {
            char drain[4096];
            for (size_t i = 0; !done_; i = (i + 1) % epochs_.size()) {
                while (::read(master_, drain, sizeof drain) > 0) {
                }
                const std::string& e = epochs_[i];
                for (size_t at = 0; at < e.size() && !done_;) {
                    const ssize_t n = ::write(master_, e.data() + at, e.size() - at);
                    if (n > 0)
                        at += static_cast<size_t>(n);
                    else
                        std::this_thread::sleep_for(1ms);
                }
                std::this_thread::sleep_for(20ms);
            }
        });
    }

  private:
    std::vector<std::string> epochs_;
    int master_ = -1;
    int slave_ = -1;
    std::string device_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

class ParserTarget : public sentrel::ParseTarget {
  public:
    int32_t parse(const char* bytes, size_t length) override {
        return parser.parse(bytes, length);
    }
    void resetForNewSource() override { parser.resetForNewSource(); }
    void dropPendingText() override { parser.dropPendingText(); }
    int32_t fixInterval() const override { return record.fixInterval; }

    GPSInfo record;
    sentrel::NmeaParser parser{record};
};

struct Fix {
    double latitude;
    double longitude;
    bool operator==(const Fix&) const = default;
};

// The drive as epochs, each from one RMC to the next.
std::vector<std::string> epochsOf(const std::string& text) {
    std::vector<std::string> epochs;
    size_t start = text.find("RMC") - 3;
    while (start != std::string::npos) {
        const size_t next = text.find("RMC,", start + 4);
        const size_t end = next == std::string::npos ? std::string::npos : next - 3;
        epochs.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        start = end;
    }
    return epochs;
}

// The drive's fixes by time, decoded from its text directly, an epoch per call (so that no
// call holds two RMCs).
std::map<int32_t, Fix> fixesOf(const std::vector<std::string>& epochs) {
    ParserTarget target;
    std::map<int32_t, Fix> fixes;
    for (const std::string& epoch : epochs) {
        if (target.parse(epoch.data(), epoch.size()) & SentenceFlags::RMC)
            fixes[target.record.fixTime] = {target.record.position.latitude.value,
                                            target.record.position.longitude.value};
    }
    return fixes;
}

class GpsdReceiverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gpsd_ = findGpsd();
        if (gpsd_.empty())
            GTEST_SKIP() << "gpsd is not installed (Debian package gpsd)";
        ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
        const std::string path = folder.file("drive.nm");
        korv::nmea::test::ToolProcess sim(
            "korvantix-sim",
            {"--duration", "400", "--no-fix", "5", "--talkers", "GN,GP,GL,GA,GB", "--output", path},
            folder);
        const auto run = sim.wait();
        ASSERT_TRUE(run && run->exitCode == 0) << (run ? run->err : "korvantix-sim hung");
        drive = korvtest::readFile(path);
    }
    void TearDown() override { ::unsetenv("KORVANTIX_COM4"); }

    // Polls every 20 ms until the fixes have come or the time is up; returns the polls.
    int pollFixes(size_t wanted, std::chrono::milliseconds limit) {
        int polls = 0;
        const auto until = std::chrono::steady_clock::now() + limit;
        while (received.size() < wanted && std::chrono::steady_clock::now() < until) {
            const InputLibrary::Poll poll = library.poll();
            ++polls;
            if (poll.flags & SentenceFlags::RMC)
                received[target.record.fixTime] = {target.record.position.latitude.value,
                                                   target.record.position.longitude.value};
            std::this_thread::sleep_for(20ms);
        }
        return polls;
    }

    TempFolder folder;
    std::string gpsd_;
    std::string drive;
    ParserTarget target;
    InputLibrary library{target};
    std::map<int32_t, Fix> received;
};

TEST_F(GpsdReceiverTest, DecodesTheDrivesFixesAndReconnectsWhenGpsdComesBack) {
    const std::vector<std::string> epochs = epochsOf(drive);
    const std::map<int32_t, Fix> expected = fixesOf(epochs);
    ASSERT_GT(expected.size(), 300u);
    DriveWriter writer(epochs);
    ASSERT_FALSE(writer.device().empty());
    const uint16_t port = freePort();
    auto gpsd = std::make_unique<Gpsd>(gpsd_, port, writer.device());
    if (!gpsd->started())
        GTEST_SKIP() << "gpsd did not start on " << writer.device() << " and port " << port;
    writer.start();

    ::setenv("KORVANTIX_COM4", ("gpsd:127.0.0.1:" + std::to_string(port)).c_str(), 1);
    ASSERT_TRUE(library.attachSerial(4, sentrel::SerialSettings{4800, 8, 0, 0}));
    pollFixes(20, 20s);
    ASSERT_GE(received.size(), 20u) << "no fixes through gpsd";

    // gpsd goes away for two seconds of the drive.
    gpsd->stop();
    const int attemptsBefore = library.network().connectAttempts();
    const size_t fixesBefore = received.size();
    const int pollsWhileDown = pollFixes(SIZE_MAX, 2s);
    EXPECT_LE(received.size(), fixesBefore + 2) << "at most what was in transit";
    EXPECT_GE(pollsWhileDown, 40);
    const int attemptsWhileDown = library.network().connectAttempts() - attemptsBefore;
    EXPECT_GE(attemptsWhileDown, 1);
    EXPECT_LE(attemptsWhileDown, 4) << "a connect attempt on every poll would be a busy loop";

    gpsd = std::make_unique<Gpsd>(gpsd_, port, writer.device());
    ASSERT_TRUE(gpsd->started()) << "gpsd did not come back";
    pollFixes(received.size() + 20, 20s);
    EXPECT_GE(received.size(), fixesBefore + 20) << "no fixes after gpsd came back";
    EXPECT_TRUE(library.network().connected());

    for (const auto& [time, fix] : received) {
        const auto found = expected.find(time);
        ASSERT_NE(found, expected.end()) << "a fix at " << time << " the drive does not have";
        EXPECT_EQ(found->second, fix) << "the fix at " << time;
    }
}

} // namespace
