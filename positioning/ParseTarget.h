#pragma once

#include <cstddef>
#include <cstdint>

namespace sentrel {

// What the input side needs from the parser and the position record: the bytes of each read
// go in, the accepted sentences come back as SentenceFlags.
class ParseTarget {
  public:
    virtual ~ParseTarget() = default;

    virtual int32_t parse(const char* bytes, size_t length) = 0;
    virtual void resetForNewSource() = 0;
    // A failed read leaves the parser's unfinished sentence without its continuation.
    virtual void dropPendingText() = 0;
    // Seconds between fixes as learnt from the stream; drives the replay pacing.
    virtual int32_t fixInterval() const = 0;
};

} // namespace sentrel
