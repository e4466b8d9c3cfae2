/*
 * Runs a TCP client as a state machine that moves on by one step per poll. open resolves the name,
 * which can block, and starts the first connect; poll then finishes the connect, flushes output_
 * and reads, without waiting on the socket. next_ is the address in use, and whoever finds it
 * failing advances it before calling startConnect again. When the addresses run out or a
 * connection breaks, lose schedules a new round from the first address.
 */
#include "positioning/NetworkReceiver.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace sentrel {

namespace {

// This wait applies to each address whyNot probes, so several silent addresses add up.
constexpr int kProbeMilliseconds = 2000;

// A server whose machine vanishes without closing the connection is noticed after about
// 10 s of silence plus three unanswered probes 5 s apart, instead of never.
void keepAlive(int fd) {
    const int on = 1;
    const int idle = 10;
    const int interval = 5;
    const int count = 3;
    ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
}

// The two vectors run in parallel: lengths[i] belongs to addresses[i], so they must grow together.
struct Resolved {
    std::vector<sockaddr_storage> addresses;
    std::vector<socklen_t> lengths;
    int error = 0; // getaddrinfo's
};

Resolved resolveAddress(const ReceiverAddress& address) {
    Resolved out;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(static_cast<unsigned>(address.port));
    out.error = ::getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found);
    if (out.error != 0)
        return out;
    for (const addrinfo* a = found; a; a = a->ai_next) {
        // An address too large for the storage would overflow the copy below; skipping it here
        // keeps both vectors in step.
        if (a->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        sockaddr_storage storage{};
        std::memcpy(&storage, a->ai_addr, a->ai_addrlen);
        out.addresses.push_back(storage);
        out.lengths.push_back(a->ai_addrlen);
    }
    ::freeaddrinfo(found);
    return out;
}

// A non-blocking socket connecting to the address; -1 when it failed at once (errno says
// why). connected is set when the connection is already made.
int connectTo(const sockaddr_storage& address, socklen_t length, bool& connected) {
    connected = false;
    const int fd = ::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // Set before the connect, so the probes' settings hold from the first moment of the
    // connection. Failures to set them are ignored, since the socket works without them.
    keepAlive(fd);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
        connected = true;
        return fd;
    }
    // An interrupted connect carries on in the background just like one in progress, so both are
    // left for connectOutcome to settle.
    if (errno == EINPROGRESS || errno == EINTR)
        return fd;
    // close may overwrite errno, which whyNot turns into its message.
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
}

// The outcome of a pending connect: 0 made, an errno value refused, -1 still pending.
int connectOutcome(int fd, int waitMilliseconds) {
    // The socket becomes writable when the connect ends, whether it succeeded or failed; SO_ERROR
    // then tells which. Reading SO_ERROR also clears it, so a failure is reported once.
    pollfd p{fd, POLLOUT, 0};
    const int ready = ::poll(&p, 1, waitMilliseconds);
    if (ready == 0 || (ready < 0 && errno == EINTR))
        return -1;
    if (ready < 0)
        return errno;
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return errno;
    return error;
}

} // namespace

double NetworkReceiver::steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

NetworkReceiver::NetworkReceiver(Clock clock) : clock_(std::move(clock)) {}

NetworkReceiver::~NetworkReceiver() { close(); }

bool NetworkReceiver::resolve(const ReceiverAddress& address) {
    Resolved resolved = resolveAddress(address);
    // The old addresses are replaced even when the lookup fails, leaving none to retry.
    addresses_ = std::move(resolved.addresses);
    lengths_ = std::move(resolved.lengths);
    return resolved.error == 0 && !addresses_.empty();
}

bool NetworkReceiver::open(const ReceiverAddress& address) {
    close();
    if (!address.isNetwork() || !resolve(address))
        return false;
    gpsd_ = address.kind == ReceiverAddress::Kind::Gpsd;
    open_ = true;
    next_ = 0;
    retryDelay_ = kFirstRetry;
    // A server that refuses at once (nothing listens on this machine) is a failed attach, as
    // a missing device is; one that is slow to answer is tried in the polls.
    while (startConnect()) {
        if (state_ == State::Connected)
            return true;
        const int outcome = connectOutcome(fd_, 0);
        // A connect still pending (-1) counts as an open receiver; the polls see it through or
        // give it up.
        if (outcome <= 0) {
            if (outcome == 0)
                onConnected();
            return true;
        }
        dropSocket();
        ++next_;
    }
    close();
    return false;
}

// attempts_ is kept, so it counts across reopenings.
void NetworkReceiver::close() {
    dropSocket();
    state_ = State::Closed;
    open_ = false;
    addresses_.clear();
    lengths_.clear();
    output_.clear();
}

void NetworkReceiver::dropSocket() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

// Each address tried counts as an attempt, not each round. On success next_ stays at the address
// in use; on failure it equals the number of addresses, and lose or open must reset it.
bool NetworkReceiver::startConnect() {
    for (; next_ < addresses_.size(); ++next_) {
        ++attempts_;
        bool connected = false;
        const int fd = connectTo(addresses_[next_], lengths_[next_], connected);
        if (fd < 0)
            continue;
        fd_ = fd;
        if (connected) {
            onConnected();
        } else {
            state_ = State::Connecting;
            connectStarted_ = clock_();
        }
        return true;
    }
    return false;
}

// Nothing of an earlier connection carries over: the filter restarts, and any unsent rest of a
// command is replaced by a whole one.
void NetworkReceiver::onConnected() {
    state_ = State::Connected;
    filter_.reset();
    output_ = gpsd_ ? kWatchCommand : "";
}

void NetworkReceiver::finishConnect() {
    const int outcome = connectOutcome(fd_, 0);
    if (outcome == 0) {
        onConnected();
        return;
    }
    // With the 5 s limit, a connect started at 10.0 is left pending until the clock reads 15.0.
    if (outcome < 0 && clock_() - connectStarted_ < kConnectTimeout)
        return;
    dropSocket();
    ++next_;
    // The result of lose is dropped here, so a failed connect does not show up as Lost in poll.
    if (!startConnect())
        lose();
}

// False means the connection is broken. A full socket buffer returns true with the rest kept in
// output_ for the next poll. MSG_NOSIGNAL turns the SIGPIPE of a closed connection into an error
// return.
bool NetworkReceiver::flushOutput() {
    while (!output_.empty()) {
        const ssize_t sent = ::send(fd_, output_.data(), output_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            output_.erase(0, static_cast<size_t>(sent));
            continue;
        }
        return sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    }
    return true;
}

NetworkReceiver::Event NetworkReceiver::lose() {
    dropSocket();
    state_ = State::Waiting;
    // The delay is used before it is doubled, so successive failures wait 0.5, 1, 2, 4 and then 4
    // s again.
    retryAt_ = clock_() + retryDelay_;
    retryDelay_ = std::min(retryDelay_ * 2.0, kLongestRetry);
    next_ = 0;
    return Event::Lost;
}

NetworkReceiver::Event NetworkReceiver::poll(std::string& out) {
    out.clear();
    switch (state_) {
    case State::Closed:
        return Event::Nothing;
    case State::Waiting:
        if (clock_() < retryAt_)
            return Event::Nothing;
        // Even a connection made at once is first read in the next poll.
        if (!startConnect())
            lose();
        return Event::Nothing;
    case State::Connecting:
        finishConnect();
        if (state_ != State::Connected)
            return Event::Nothing;
        break;
    case State::Connected:
        break;
    }
    if (!flushOutput())
        return lose();
    piece_.resize(kReadPiece);
    const ssize_t got = ::recv(fd_, piece_.data(), piece_.size(), MSG_DONTWAIT);
    if (got > 0) {
        // Received bytes, not a mere connect, reset the delay, so a server that accepts and hangs
        // up straight away is still retried ever more slowly.
        retryDelay_ = kFirstRetry;
        if (gpsd_)
            filter_.filter(piece_.data(), static_cast<size_t>(got), out);
        else
            out.assign(piece_.data(), static_cast<size_t>(got));
        // The filter may hold back everything that was read, which is no data but no loss either.
        return out.empty() ? Event::Nothing : Event::Data;
    }
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return Event::Nothing;
    // A read of 0 bytes is the server's orderly close and is handled like an error.
    return lose();
}

// Probes with sockets of its own and leaves any open receiver untouched. The first address that
// connects gives the empty answer; otherwise the reason of the last one tried stands.
std::string NetworkReceiver::whyNot(const ReceiverAddress& address) {
    if (!address.isNetwork())
        return "not a network address";
    const Resolved resolved = resolveAddress(address);
    if (resolved.error != 0)
        return std::string("the name is not known (") + ::gai_strerror(resolved.error) + ")";
    std::string reason = "no address to connect to";
    for (size_t i = 0; i < resolved.addresses.size(); ++i) {
        bool connected = false;
        const int fd = connectTo(resolved.addresses[i], resolved.lengths[i], connected);
        if (fd < 0) {
            reason = std::strerror(errno);
            continue;
        }
        const int outcome = connected ? 0 : connectOutcome(fd, kProbeMilliseconds);
        ::close(fd);
        if (outcome == 0)
            return {};
        reason = outcome < 0 ? "the server does not answer" : std::strerror(outcome);
    }
    return reason;
}

} // namespace sentrel
