/*
 * Turns digits into numbers by hand, independent of the locale. integer accumulates with
 * saturation; decimal gathers a mantissa and a power of ten, then combines them in one exact step
 * or, outside the exact range, through scaled.
 */
#include "positioning/NmeaNumber.h"

#include <cfloat>
#include <charconv>
#include <limits>

namespace sentrel {

namespace {

constexpr int kKeptDigits = 19; // the most a uint64_t holds for sure
// Up to 2^53 every integer is exact in a double, as are the powers of ten up to 1e22 below.
constexpr uint64_t kExactMantissa = uint64_t{1} << 53;

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Characters below '0' wrap to large unsigned values, so one comparison covers both ends.
bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Slow path for many digits or a large scale: let from_chars round "mantissa e exponent".
double scaled(uint64_t mantissa, int64_t exponent10) {
    // 20 digits, 'e', a sign and 19 digits fit.
    char text[64];
    char* const last = text + sizeof text;
    char* out = std::to_chars(text, last - 24, mantissa).ptr;
    *out = 'e';
    out = std::to_chars(out + 1, last, exponent10).ptr;
    double value = 0.0;
    const auto result = std::from_chars(text, out, value, std::chars_format::scientific);
    // Overflow and underflow give the same error; the exponent's sign tells them apart.
    if (result.ec == std::errc::result_out_of_range)
        return exponent10 < 0 ? 0.0 : DBL_MAX;
    return value;
}

} // namespace

int32_t NmeaNumber::integer(const char* p, const char* end) {
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    // One above the largest int32_t, so that -2147483648 can be reached; a positive value there is
    // cut to 2147483647 at the end.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t value = 0;
    for (; p < end && isDigit(*p); ++p) {
        // Past the limit digits are still consumed but no longer added, so value cannot overflow
        // however long the number is.
        if (value < kLimit)
            value = value * 10 + (*p - '0');
    }
    if (value > kLimit)
        value = kLimit;
    if (negative)
        return static_cast<int32_t>(-value);
    return static_cast<int32_t>(value == kLimit ? kLimit - 1 : value);
}

double NmeaNumber::decimal(const char* p, const char* end) {
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    uint64_t mantissa = 0;
    int kept = 0;
    int64_t exponent10 = 0;
    for (; p < end && isDigit(*p); ++p) {
        const int digit = *p - '0';
        if (kept < kKeptDigits) {
            mantissa = mantissa * 10 + static_cast<uint64_t>(digit);
            // Leading zeros do not use up the 19 digits.
            if (mantissa != 0)
                ++kept;
        } else {
            // A dropped digit before the point still counts as a factor of ten; one dropped after
            // it changes nothing.
            ++exponent10;
        }
    }
    if (p < end && *p == '.') {
        for (++p; p < end && isDigit(*p); ++p) {
            if (kept >= kKeptDigits)
                continue;
            mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
            if (mantissa != 0)
                ++kept;
            // "4807.038" becomes mantissa 4807038 with exponent -3, hence 4807038 / 1000.
            --exponent10;
        }
    }
    double value = 0.0;
    if (mantissa == 0)
        value = 0.0;
    else if (mantissa <= kExactMantissa && exponent10 >= -22 && exponent10 <= 22)
        // Both operands are exact, so the one rounding of the operation is the correct one.
        value = exponent10 < 0 ? static_cast<double>(mantissa) / kPowersOfTen[-exponent10]
                               : static_cast<double>(mantissa) * kPowersOfTen[exponent10];
    else
        value = scaled(mantissa, exponent10);
    return negative ? -value : value;
}

} // namespace sentrel
