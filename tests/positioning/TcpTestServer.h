#pragma once

// A TCP server on the loopback interface standing in for gpsd or an NMEA multiplexer: the
// test accepts the client, sends it bytes, reads what it says, and can go away and come back
// on the same port.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace korvtest {

class TcpTestServer {
  public:
    TcpTestServer() { listenOn(0); }
    ~TcpTestServer() { stop(); }
    TcpTestServer(const TcpTestServer&) = delete;
    TcpTestServer& operator=(const TcpTestServer&) = delete;

    bool ok() const { return listener_ >= 0; }
    uint16_t port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

    // Waits up to the time for a client; false when none came.
    bool accept(int milliseconds = 2000) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, milliseconds) != 1)
            return false;
        dropClient();
        client_ = ::accept(listener_, nullptr, nullptr);
        // Each send goes out at once, not held back until the client acknowledges the last.
        const int on = 1;
        ::setsockopt(client_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        return client_ >= 0;
    }
    bool hasClient() const { return client_ >= 0; }

    bool send(const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t sent =
                ::send(client_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            done += static_cast<size_t>(sent);
        }
        return true;
    }

    // What the client sent within the time.
    std::string receive(int milliseconds = 2000) {
        std::string text;
        pollfd p{client_, POLLIN, 0};
        while (::poll(&p, 1, milliseconds) == 1) {
            char buffer[4096];
            const ssize_t got = ::recv(client_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got <= 0)
                break;
            text.append(buffer, static_cast<size_t>(got));
            milliseconds = 50;
        }
        return text;
    }

    void dropClient() {
        if (client_ >= 0)
            ::close(client_);
        client_ = -1;
    }

    // The server goes away: the client's connection ends and new ones are refused.
    void stop() {
        dropClient();
        if (listener_ >= 0)
            ::close(listener_);
        listener_ = -1;
    }

    // Back on the same port.
    bool restart() {
        stop();
        listenOn(port_);
        return ok();
    }

  private:
    void listenOn(uint16_t port) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener_ < 0)
            return;
        const int on = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 4) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ::close(listener_);
            listener_ = -1;
            return;
        }
        port_ = ntohs(address.sin_port);
    }

    int listener_ = -1;
    int client_ = -1;
    uint16_t port_ = 0;
};

} // namespace korvtest
