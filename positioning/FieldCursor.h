#pragma once

#include "positioning/NmeaNumber.h"
#include "positioning/SentenceFrame.h"

#include <cstdint>

namespace sentrel {

// Walks the comma-separated fields of one framed sentence in place. The cursor stands at the
// start of a field; the field runs to the next comma or to the end of the sentence.
// The handlers call these for every field, so they are defined here where they can be inlined.
class FieldCursor {
public:
    // Starts at the sentence's first field, its identifier.
    explicit FieldCursor(const SentenceFrame& frame) : at_(frame.begin()), end_(frame.end()) {}

    // Moves forward n fields. False, and the cursor stays, when the sentence has fewer.
    bool move(int n) {
        const char* p = at_;
        for (; n > 0; --n) {
            const char* comma = nextComma(p);
            if (comma == end_)
                return false;
            p = comma + 1;
        }
        at_ = p;
        return true;
    }

    const char* fieldBegin() const { return at_; }
    const char* fieldEnd() const { return nextComma(at_); }
    bool empty() const { return at_ == end_ || *at_ == ','; }

    // An empty field reads 0. A number stops at the comma by itself, so the field's end need
    // not be looked for first.
    int32_t integer() const { return NmeaNumber::integer(at_, end_); }
    double decimal() const { return NmeaNumber::decimal(at_, end_); }
    // The field's first character; an empty field reads as a blank.
    char character() const { return empty() ? ' ' : *at_; }

private:
    // The next comma from p on, or the sentence's end. Fields are a few characters long: a
    // plain loop beats a library search that first has to set itself up.
    const char* nextComma(const char* p) const {
        while (p < end_ && *p != ',')
            ++p;
        return p;
    }

    const char* at_;
    const char* end_;
};

} // namespace sentrel
