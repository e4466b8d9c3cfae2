#pragma once

#include <cstddef>
#include <string>

namespace korv::nmea {

// What the command line asked for.
struct ToolOptions {
    static constexpr size_t kDefaultChunk = 4096;
    static constexpr size_t kMaxChunk = 16u * 1024u * 1024u;

    bool json = false;
    bool help = false;
    size_t chunk = kDefaultChunk;
    std::string input = "-"; // "-" is standard input
};

} // namespace korv::nmea
