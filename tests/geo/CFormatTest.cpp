/*
 * Checks that CFormat::format gives printf-style text, keeps long output and embedded NULs whole,
 * and writes a decimal point even under a comma locale. The locale cases first need a locale in
 * which plain snprintf writes a comma, since otherwise they would pass without proving anything.
 * They then confirm that formatting left that locale in force.
 */
#include "geo/CFormat.h"

#include "DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale.h>
#include <string>
#include <thread>

using korv::CFormat;

TEST(CFormat, FormatsLikePrintf) {
    EXPECT_EQ(CFormat::format("%.3f|%d|%s|%c", 1.5, -42, "abc", 'Z'), "1.500|-42|abc|Z");
    EXPECT_EQ(CFormat::format("%07.4f", 3.14159), "03.1416");
    EXPECT_EQ(CFormat::format("%s", ""), "");
    EXPECT_EQ(CFormat::format("100%%"), "100%");
}

TEST(CFormat, LongOutputIsNotCut) {
    const std::string word(1000, 'x');
    const std::string out = CFormat::format("<%s|%.2f>", word.c_str(), 2.25);
    EXPECT_EQ(out, "<" + word + "|2.25>");
    EXPECT_EQ(CFormat::format("%300d", 7).size(), 300u);
}

TEST(CFormat, EmbeddedNulIsKept) {
    const std::string out = CFormat::format("a%cb", '\0');
    // The length 3 is needed: built from the literal alone, the string would end at the NUL and
    // hold just "a".
    EXPECT_EQ(out, std::string("a\0b", 3));
}

TEST(CFormat, DecimalPointUnderADecimalCommaProcessLocale) {
    DecimalCommaLocale locale;
    KORV_REQUIRE_DECIMAL_COMMA(locale);
    ASSERT_EQ(DecimalCommaLocale::plainPrintf(), "1,5") << locale.name();
    EXPECT_EQ(CFormat::format("%.1f;%.4f;%g", 1.5, 45.24, 0.125), "1.5;45.2400;0.125");
    // The process's own locale is back in force afterwards.
    EXPECT_EQ(DecimalCommaLocale::plainPrintf(), "1,5");
}

TEST(CFormat, DecimalPointUnderADecimalCommaThreadLocale) {
    DecimalCommaLocale probe; // finds an installed decimal-comma locale
    KORV_REQUIRE_DECIMAL_COMMA(probe);
    const std::string name = probe.name();
    // Puts the process back to "C", so that a comma can come only from the worker's thread locale.
    std::setlocale(LC_ALL, "C");
    std::string formatted;
    std::string after;
    std::thread worker([&] {
        const locale_t comma = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(0));
        ASSERT_NE(comma, static_cast<locale_t>(0));
        const locale_t previous = uselocale(comma);
        formatted = CFormat::format("%.2f", 2.75);
        after = DecimalCommaLocale::plainPrintf();
        // The previous locale goes back first, because freelocale must not be given a locale the
        // thread still uses.
        uselocale(previous);
        freelocale(comma);
    });
    worker.join();
    EXPECT_EQ(formatted, "2.75");
    EXPECT_EQ(after, "1,5");
}
