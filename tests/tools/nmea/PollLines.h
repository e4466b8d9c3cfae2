#pragma once

// Reads the per-poll JSON lines of korvantix-nmea --port and --replay.

#include "MiniJson.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korv::nmea::test {

struct PollLine {
    uint64_t poll = 0;
    bool endOfLog = false;
    bool again = false; // endOfLog: the replay starts over
    int flags = 0;
    std::string utc; // empty while the record has no date-time
};

inline std::vector<PollLine> pollLines(const std::vector<std::string>& lines) {
    std::vector<PollLine> out;
    for (const std::string& text : lines) {
        const Json j = Json::parse(text);
        PollLine line;
        line.poll = static_cast<uint64_t>(j["poll"].num());
        line.endOfLog = j.has("endOfLog");
        if (line.endOfLog) {
            line.again = j["again"].boolean;
        } else {
            line.flags = static_cast<int>(j["flags"].num());
            line.utc = j["utc"].isNull() ? "" : j["utc"].str();
        }
        out.push_back(line);
    }
    return out;
}

// The UTC of every poll that accepted an RMC, with "end" for each end of the log.
inline std::vector<std::string> rmcTimes(const std::vector<PollLine>& lines) {
    std::vector<std::string> out;
    for (const PollLine& line : lines) {
        if (line.endOfLog)
            out.push_back("end");
        else if (line.flags & 0x10)
            out.push_back(line.utc);
    }
    return out;
}

// A JSON line without its first member ("bytes" or "poll"), to compare the records of
// the file path and of the library's polls.
inline std::string withoutCounter(const std::string& line) {
    const size_t comma = line.find(',');
    return comma == std::string::npos ? line : "{" + line.substr(comma + 1);
}

} // namespace korv::nmea::test
