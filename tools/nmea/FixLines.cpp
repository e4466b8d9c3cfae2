#include "tools/nmea/FixLines.h"

#include "tools/nmea/ReadableFormatter.h"

namespace korv::nmea {

namespace {

constexpr int32_t kPositionSentences = SentenceFlags::GLL | SentenceFlags::GGA | SentenceFlags::RMC;

bool sameTime(const GPSInfo& a, const GPSInfo& b) {
    return a.fixTime == b.fixTime && a.fixDateTime.value == b.fixDateTime.value;
}

} // namespace

std::optional<std::string> FixLines::take(int32_t flags, const GPSInfo& record) {
    std::optional<std::string> done;
    if (ReadableFormatter::isFix(flags)) {
        // A new time stamp begins a new fix; so does a sentence the fix already has, for a
        // receiver that sends no times.
        if (pending_ && (!sameTime(record, record_) || (flags & flags_ & kPositionSentences) != 0))
            done = finish();
        pending_ = true;
        flags_ |= flags & kPositionSentences;
    }
    if (pending_)
        record_ = record;
    return done;
}

std::optional<std::string> FixLines::finish() {
    if (!pending_)
        return std::nullopt;
    std::string line = ReadableFormatter::format(flags_, record_);
    pending_ = false;
    flags_ = 0;
    return line;
}

} // namespace korv::nmea
