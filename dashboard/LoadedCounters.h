#pragma once

namespace korv {

class CField;

// Puts a field's counters right after its state has been read from a layout file. The file
// keeps only the low four bytes of three eight-byte values; the rest of those bytes still
// hold what the field's binding left there:
// - the average speed's mean (meaning 11) comes back from the value text, which the file
//   keeps whole, divided by the unit factor; when that text holds no number the average
//   starts over;
// - the odometer's distance (meaning 14) is computed again from its seconds and mean speed,
//   which the file keeps whole;
// - the stop-watch's milliseconds (meaning 61) keep their low 32 bits (49.7 days).
// Any counter value that is not a number, or a count below zero, starts over from zero.
class LoadedCounters {
public:
    static void settle(CField& field);
};

} // namespace korv
