#include "tools/nmea/DecodeLoop.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace korv::nmea {

DecodeLoop::DecodeLoop(sentrel::NmeaParser& parser, size_t chunk, bool byLine)
    : parser_(parser), chunk_(std::max<size_t>(chunk, 1)), byLine_(byLine) {}

void DecodeLoop::feedOnce(const char* bytes, size_t length, const Sink& sink) {
    const int32_t flags = parser_.parse(bytes, length);
    bytes_ += length;
    sink(bytes_, flags, parser_.record());
}

void DecodeLoop::feed(const char* bytes, size_t length, const Sink& sink) {
    if (!byLine_) {
        feedOnce(bytes, length, sink);
        return;
    }
    // Each piece ends after a line feed; the parser keeps a sentence cut by the end of a read.
    std::string piece;
    size_t start = 0;
    while (start < length) {
        const char* end = static_cast<const char*>(std::memchr(bytes + start, '\n', length - start));
        const size_t stop = end ? static_cast<size_t>(end - bytes) + 1 : length;
        piece.assign(bytes + start, stop - start);
        feedOnce(piece.c_str(), piece.size(), sink);
        start = stop;
    }
}

void DecodeLoop::feedTail(const Sink& sink) {
    std::string tail;
    for (size_t i = 0; i < kTailPairs; ++i)
        tail += "\r\n";
    for (size_t at = 0; at < tail.size(); at += chunk_)
        feed(tail.data() + at, std::min(chunk_, tail.size() - at), sink);
}

bool DecodeLoop::run(InputSource& input, const Sink& sink) {
    // One byte more than a read can fill, so the parser is always handed terminated text.
    std::vector<char> buffer(chunk_ + 1, '\0');
    for (;;) {
        // A pipe or terminal may deliver less than asked for; keep reading until a read is
        // full so that every call sees exactly the chunk size, as --chunk promises.
        size_t filled = 0;
        bool ended = false;
        while (filled < chunk_) {
            const long long n = input.read(buffer.data() + filled, chunk_ - filled);
            if (n < 0) {
                if (filled > 0)
                    feed(buffer.data(), filled, sink);
                return false;
            }
            if (n == 0) {
                ended = true;
                break;
            }
            filled += static_cast<size_t>(n);
        }
        if (filled > 0) {
            buffer[filled] = '\0';
            feed(buffer.data(), filled, sink);
        }
        if (ended)
            break;
    }
    feedTail(sink);
    return true;
}

} // namespace korv::nmea
