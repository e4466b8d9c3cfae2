#pragma once

#include <cstdint>

namespace sentrel {

// Reads the number at the start of a piece of NMEA text: an optional sign, then digits (and for
// decimals one point and more digits). Reading stops at the first other character, so "46*75"
// reads 46 and "2.1*39" reads 2.1; no digits read as zero. The C locale's decimal point is never
// consulted: receivers always write '.'.
class NmeaNumber {
public:
    // Values beyond the 32-bit range saturate at its ends.
    static int32_t integer(const char* begin, const char* end);

    // Fixed-point only (no exponents, no "inf"/"nan", no hexadecimal). The result is the
    // correctly rounded double for up to 19 significant digits; further digits are dropped.
    // Magnitudes beyond the double range saturate at the largest finite value.
    static double decimal(const char* begin, const char* end);
};

} // namespace sentrel
