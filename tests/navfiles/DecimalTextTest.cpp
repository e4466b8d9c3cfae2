// The fixed-point texts of the files give exactly printf's texts, which the files have
// always held, rounding halves and all.

#include "navfiles/DecimalText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace {

using korv::DecimalText;

std::string printfText(const char* pattern, double value) {
    // The longest text is 1e300 under %f: 301 digits, the point and six decimals make 308
    // characters, so nothing is cut.
    char text[512];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

TEST(DecimalTextTest, SameTextsAsPrintf) {
    // The fixed seed makes a failure repeatable.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> minutes(0.0, 60.0);
    std::uniform_real_distribution<double> altitude(-500.0, 9000.0);
    // 1.25 is an exact half at one decimal and goes to the even digit, 1.2, while -0.04 must keep
    // its sign as -0.0.
    std::vector<double> values = {0.0, -0.0, 0.0005, 0.0015, 59.9995, 59.99949999, 1.25, -0.04,
                                  2.5, 1e300, -1e-300, 123456789.123456789};
    for (int i = 0; i < 20000; ++i) {
        values.push_back(minutes(random));
        values.push_back(altitude(random));
    }
    for (const double v : values) {
        std::string padded;
        // The width of 6 counts the point and the decimals, so 1.25 becomes 01.250.
        DecimalText::appendPadded(padded, v, 3, 6);
        ASSERT_EQ(padded, printfText("%06.3f", v)) << v;
        std::string one;
        DecimalText::append(one, v, 1);
        ASSERT_EQ(one, printfText("%.1f", v)) << v;
        std::string six;
        DecimalText::append(six, v, 6);
        ASSERT_EQ(six, printfText("%f", v)) << v;
    }
}

TEST(DecimalTextTest, TrimmedDropsTrailingZeros) {
    EXPECT_EQ(DecimalText::trimmed(55.75205, 9), "55.75205");
    // Only zeros after the point go, so 150.000 becomes 150 and not 15.
    EXPECT_EQ(DecimalText::trimmed(150.0, 3), "150");
    EXPECT_EQ(DecimalText::trimmed(-2.5, 3), "-2.5");
    // Rounding to nine decimals comes first and leaves only zeros; the point goes with them.
    EXPECT_EQ(DecimalText::trimmed(1e-12, 9), "0");
}

} // namespace
