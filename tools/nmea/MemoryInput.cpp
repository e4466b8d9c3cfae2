/*
 * Copies the string out in pieces, with position_ marking the next byte; a read at the end returns
 * 0.
 */
#include "tools/nmea/MemoryInput.h"

#include <algorithm>
#include <cstring>

namespace korv::nmea {

MemoryInput::MemoryInput(std::string bytes, long long failAfter)
    : bytes_(std::move(bytes)), failAfter_(failAfter) {}

long long MemoryInput::read(char* buffer, size_t size) {
    size_t end = bytes_.size();
    if (failAfter_ >= 0) {
        // With 10 bytes and failAfter 4, reads of 3 return 3, 1 and then -1.
        if (position_ >= static_cast<size_t>(failAfter_)) {
            error_ = "input failed";
            return -1;
        }
        end = std::min(end, static_cast<size_t>(failAfter_));
    }
    const size_t n = std::min(size, end - position_);
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return static_cast<long long>(n);
}

} // namespace korv::nmea
