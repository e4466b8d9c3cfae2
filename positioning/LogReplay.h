#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sentrel {

// An NMEA log file read one epoch at a time, forwards or backwards. An epoch runs from the
// start of one RMC sentence ("$GPRMC", "$GNRMC" or that of any other satellite system's
// talker) to the start of the next; the text before the first RMC and the text after the last
// one are epochs of their own, so either direction visits every byte of
// the file exactly once. The searches read windows of 999 bytes, so their memory stays small
// whatever the file.
class LogReplay {
  public:
    struct Epoch {
        int64_t start = 0;
        int64_t length = 0;
    };

    static constexpr int64_t kWindow = 999;
    // The most one epoch holds: a log without marks (or with a run of megabytes between two)
    // is handed over this much at a time, each poll going on where the last one stopped, so
    // a poll never reads a whole file. A sentence cut at the edge is joined by the parser.
    static constexpr int64_t kMostPerEpoch = 1024 * 1024;

    LogReplay() = default;
    LogReplay(const LogReplay&) = delete;
    LogReplay& operator=(const LogReplay&) = delete;
    ~LogReplay();

    // Opens an existing regular file, locked against every other open of it for replay or
    // recording; the position is the start of the file.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return fd_ >= 0; }

    void moveToEnd();
    void forgetLastEpoch() { lastLength_ = 0; }

    // The epoch after the one read last (from the current position), or before it; nothing
    // at the end of the file in that direction.
    std::optional<Epoch> nextForward();
    std::optional<Epoch> nextBackward();

    // Reads part of an epoch; the position moves to the end of the epoch once all of it has
    // been read. Returns the bytes read, 0 or less on failure.
    int64_t readAt(int64_t offset, char* buffer, int64_t length);
    void finishEpoch(const Epoch& epoch);

  private:
    int64_t size() const;
    int64_t readWindow(int64_t offset, char* buffer, int64_t length);

    int fd_ = -1;
    int64_t position_ = 0;
    int64_t lastLength_ = 0;
};

} // namespace sentrel
