#pragma once

#include "positioning/NmeaParser.h"
#include "tools/nmea/InputSource.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace korv::nmea {

// Hands an input to the parser in reads of a fixed size and reports the record after every
// call. The parser keeps a sentence until 83 characters follow its '$', so after the end of
// the input line ends are fed, in the same read size, until every sentence has been seen.
class DecodeLoop {
public:
    // bytes: how many bytes the parser has been given so far, the line ends after the input
    // included.
    using Sink = std::function<void(uint64_t bytes, int32_t flags, const GPSInfo& record)>;

    // 42 CR LF pairs: more than the 83 characters the parser waits for after a '$'.
    static constexpr size_t kTailPairs = 42;

    // byLine: each read is handed on a line at a time, so that a call parses about one
    // sentence and the record after it is that sentence's, not only the last of the read.
    DecodeLoop(sentrel::NmeaParser& parser, size_t chunk, bool byLine = false);

    // False when the input failed to read; what was read before is parsed and reported.
    bool run(InputSource& input, const Sink& sink);

private:
    void feed(const char* bytes, size_t length, const Sink& sink);
    void feedOnce(const char* bytes, size_t length, const Sink& sink);
    void feedTail(const Sink& sink);

    sentrel::NmeaParser& parser_;
    size_t chunk_;
    bool byLine_;
    uint64_t bytes_ = 0;
};

} // namespace korv::nmea
