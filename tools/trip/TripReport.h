#pragma once

#include "resources/Language.h"
#include "tools/trip/CounterValues.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace korv {
class Field;
}

namespace korv::trip {

// What the fields show at one moment of the replay, and its two written forms: lines for a
// reader, or one JSON object on one line.
struct TripSnapshot {
    struct ShownField {
        std::size_t cell = 0;
        int32_t meaning = 0;
        std::string name; // the field's caption in the chosen language
        std::string text; // the value text, UTF-8
        std::string unit; // the unit label
        std::vector<CounterValues::Value> counters;
    };

    int64_t tick = 0;   // timer ticks of 250 ms since the replay started
    bool final = false; // the replay has ended
    std::vector<ShownField> fields;

    double seconds() const { return static_cast<double>(tick) * 0.25; }

    static TripSnapshot take(const std::vector<Field*>& fields, const GPSInfo& record,
                             int64_t tick, bool final, Language language);
};

class TripReport {
  public:
    static void writeText(const TripSnapshot& snapshot, std::ostream& out);
    static void writeJson(const TripSnapshot& snapshot, std::ostream& out);

    // The text with its line breaks and other control characters as C escapes, in quotes.
    static std::string quoted(const std::string& text);
};

} // namespace korv::trip
