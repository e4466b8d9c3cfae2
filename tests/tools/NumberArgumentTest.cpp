// A command-line value as one number: the whole text, in range, finite; and nothing taken
// from a refused one.

#include "tools/NumberArgument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using korv::tools::NumberArgument;

// Both ends of the range are allowed: 1 and 15 pass for 1 to 15, while 0 and 16 are refused.
// Blanks, a plus sign, a unit or a hex prefix spoil the whole text.
TEST(NumberArgument, WholeNumbersAreTheWholeTextWithinTheRange) {
    struct Case {
        const char* text;
        int64_t low;
        int64_t high;
        bool taken;
        int64_t value;
    };
    const Case cases[] = {
        {"1", 1, 15, true, 1},
        {"15", 1, 15, true, 15},
        {"-3", -5, 5, true, -3},
        {"0", 1, 15, false, 0},
        {"16", 1, 15, false, 0},
        {"", 1, 15, false, 0},
        {" 5", 1, 15, false, 0},
        {"5 ", 1, 15, false, 0},
        {"+5", 1, 15, false, 0},
        {"5s", 1, 15, false, 0},
        {"0x5", 0, 15, false, 0},
        {"1.5", 1, 15, false, 0},
        {"99999999999999999999", 0, std::numeric_limits<int64_t>::max(), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No row expects 77, so finding it afterwards shows that a refused text left the variable
        // alone.
        int64_t out = 77;
        EXPECT_EQ(NumberArgument::read(c.text, c.low, c.high, out), c.taken);
        EXPECT_EQ(out, c.taken ? c.value : 77);
    }
    // The largest uint64_t does not fit a signed 64-bit number, so it must be read as unsigned.
    // One more is refused as overflow, and "-1" must not wrap round to the largest value.
    uint64_t seed = 0;
    EXPECT_TRUE(NumberArgument::read<uint64_t>("18446744073709551615", 0, UINT64_MAX, seed));
    EXPECT_EQ(seed, UINT64_MAX);
    EXPECT_FALSE(NumberArgument::read<uint64_t>("-1", 0, UINT64_MAX, seed));
    EXPECT_FALSE(NumberArgument::read<uint64_t>("18446744073709551616", 0, UINT64_MAX, seed));
}

TEST(NumberArgument, DecimalsAreFiniteAndReadTheSameInEveryLocale) {
    struct Case {
        const char* text;
        bool taken;
        double value;
    };
    // The widest finite range keeps ordinary numbers from failing on their size; "1e309" lies
    // beyond it.
    const double huge = std::numeric_limits<double>::max();
    const Case cases[] = {
        {"2.5", true, 2.5},      {"-89", true, -89.0}, {"1e3", true, 1000.0},
        {"0", true, 0.0},        {"2,5", false, 0.0},  {"nan", false, 0.0},
        {"inf", false, 0.0},     {"-inf", false, 0.0}, {"1e309", false, 0.0},
        {".", false, 0.0},       {"", false, 0.0},     {"2.5km", false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double out = 77.0;
        EXPECT_EQ(NumberArgument::read(c.text, -huge, huge, out), c.taken);
        EXPECT_EQ(out, c.taken ? c.value : 77.0);
    }
    // The upper bound itself is allowed: 1000 passes and 1000.5 does not.
    double noise = 0.0;
    EXPECT_FALSE(NumberArgument::read("1000.5", 0.0, 1000.0, noise));
    EXPECT_TRUE(NumberArgument::read("1000", 0.0, 1000.0, noise));
}
