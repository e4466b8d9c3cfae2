#pragma once

#include "positioning/sentrel2.h"

#include <cstdint>
#include <string>

namespace korv::nmea {

// The tool's one holder of the positioning library. It calls the library's exports the way
// the program does: the same line settings, the same replay rate, the same order of calls
// and the same poll. The library is detached again when the link goes.
class LibraryLink {
public:
    // The program polls every 250 ms and tells the library so when it starts a replay.
    static constexpr int32_t kReplayRateMs = 250;

    enum class PollResult { Nothing, Parsed, EndOfLog };
    struct Poll {
        PollResult result = PollResult::Nothing;
        int32_t flags = 0;
    };

    LibraryLink();
    ~LibraryLink();
    LibraryLink(const LibraryLink&) = delete;
    LibraryLink& operator=(const LibraryLink&) = delete;

    // The library's position record; null only when the library yields none.
    const GPSInfo* info() const { return info_; }

    // Port 1 to 9 at the rate, 8 data bits, no parity, one stop bit.
    bool connectPort(int number, uint32_t baud);
    // The options first: the direction decides where the replay starts.
    bool startReplay(const std::string& path, const ReplayOptions& options);
    // After attaching: attaching a source stops any recording.
    bool startRecording(const std::string& path);
    void detach();

    int32_t status() const;
    ReplayOptions options() const;

    // Nothing without a poll while nothing is attached, as in the program.
    Poll poll();

private:
    GPSInfo* info_ = nullptr;
};

} // namespace korv::nmea
