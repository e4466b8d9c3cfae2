#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace korv::nmea {

// What the command line asked for.
struct ToolOptions {
    static constexpr size_t kDefaultChunk = 4096;
    static constexpr size_t kMaxChunk = 16u * 1024u * 1024u;
    static constexpr uint32_t kDefaultBaud = 4800;
    static constexpr double kMaxSpeed = 1000.0;
    static constexpr uint64_t kMaxPolls = 1000000000000ull;

    // A file decoded directly, or the library reading a serial port or replaying a log.
    enum class Source { File, Port, Replay };

    bool json = false;
    bool help = false;
    Source source = Source::File;

    size_t chunk = kDefaultChunk;
    std::string input = "-"; // "-" is standard input

    // "COMn:" (n = 1 to 9) or a device path.
    std::string port;
    uint32_t baud = kDefaultBaud;

    std::string replay;
    double speed = 1.0;
    bool reverse = false;
    bool loop = false;
    bool fast = false;

    std::string record; // empty: no recording
    uint64_t polls = 0; // 0: no limit
};

} // namespace korv::nmea
