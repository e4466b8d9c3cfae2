#pragma once

#include "positioning/GpsdFilter.h"
#include "positioning/ReceiverAddress.h"

#include <sys/socket.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace sentrel {

// A receiver behind a TCP server: gpsd, asked for the raw NMEA of its receivers, or a server
// that sends plain NMEA. The socket is non-blocking and every poll reads at most once, so a
// poll never waits. When the server goes away, polls find nothing and the connection is tried
// again after 0.5 s, then after twice as long each time up to 4 s, so a missing server costs
// one connect attempt every few seconds and no busy loop. The address is resolved once, when
// the receiver is opened; the attempts after that reuse it.
class NetworkReceiver {
  public:
    // Seconds on a clock that never goes back.
    using Clock = std::function<double()>;
    enum class Event { Nothing, Data, Lost };

    static constexpr double kFirstRetry = 0.5;
    static constexpr double kLongestRetry = 4.0;
    // A connect the server neither accepts nor refuses is given up after this long.
    static constexpr double kConnectTimeout = 5.0;
    static constexpr size_t kReadPiece = 64 * 1024;
    // What gpsd is told once connected.
    static constexpr const char* kWatchCommand = "?WATCH={\"enable\":true,\"nmea\":true}\n";

    explicit NetworkReceiver(Clock clock = steadySeconds);
    NetworkReceiver(const NetworkReceiver&) = delete;
    NetworkReceiver& operator=(const NetworkReceiver&) = delete;
    ~NetworkReceiver();

    // Resolves the address and starts connecting; false, with nothing open, when the name
    // does not resolve or every address refuses at once.
    bool open(const ReceiverAddress& address);
    void close();
    bool isOpen() const { return open_; }
    bool connected() const { return state_ == State::Connected; }
    int connectAttempts() const { return attempts_; }

    // One poll: finishes a pending connect, sends what is due, reads once. out receives the
    // NMEA bytes read (Data); Lost when the connection broke in this poll.
    Event poll(std::string& out);

    // Why the address cannot be connected to now, in a few words; empty when it can. Waits
    // up to two seconds: for messages, not for polls.
    static std::string whyNot(const ReceiverAddress& address);

    static double steadySeconds();

  private:
    enum class State { Closed, Connecting, Connected, Waiting };

    bool resolve(const ReceiverAddress& address);
    // Tries the addresses from next_ on; true when one connects or is connecting.
    bool startConnect();
    void finishConnect();
    void onConnected();
    bool flushOutput();
    Event lose();
    void dropSocket();

    Clock clock_;
    std::vector<sockaddr_storage> addresses_;
    std::vector<socklen_t> lengths_;
    size_t next_ = 0;
    bool gpsd_ = false;
    bool open_ = false;
    State state_ = State::Closed;
    int fd_ = -1;
    double connectStarted_ = 0.0;
    double retryAt_ = 0.0;
    double retryDelay_ = kFirstRetry;
    int attempts_ = 0;
    std::string output_;
    std::vector<char> piece_;
    GpsdFilter filter_;
};

} // namespace sentrel
