#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korv {

// ISO 8601 date-times as GPX writes them: "YYYY-MM-DDThh:mm:ss", optional fraction of a second,
// then 'Z', an offset "+hh:mm", "+hhmm" or "+hh", or nothing (read as UTC).
class IsoTime {
public:
    // The instant in seconds (the fraction dropped); none for a text that is not such a time
    // or names a date or time that does not exist.
    static std::optional<int64_t> parse(std::string_view text);
    // "YYYY-MM-DDThh:mm:ssZ".
    static std::string format(int64_t utc);
};

} // namespace korv
