/*
 * Checks the conversions between Windows-1251 and Unicode in both directions, for single
 * characters and for whole UTF-8 texts.
 */
#include "navdata/Cp1251.h"

#include <gtest/gtest.h>

#include <string>

using korv::Cp1251;

TEST(Cp1251Test, KnownBytes) {
    struct Case {
        unsigned char byte;
        char32_t codePoint;
    };
    // Windows-1251 assigns no character to 0x98; it maps to the code point of the same number so
    // that it can be converted back.
    const Case cases[] = {
        {0x41, U'A'},    {0x80, U'Ђ'},    {0x88, U'€'},    {0x98, 0x0098}, {0xA8, U'Ё'},
        {0xB8, U'ё'},    {0xB9, U'№'},    {0xC0, U'А'},    {0xDF, U'Я'},   {0xE0, U'а'},
        {0xFF, U'я'},    {0xA5, U'Ґ'},    {0xB4, U'ґ'},    {0x96, U'–'},   {0xA0, 0x00A0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1251::toUnicode(c.byte), c.codePoint) << int(c.byte);
        unsigned char back = 0;
        ASSERT_TRUE(Cp1251::fromUnicode(c.codePoint, back));
        EXPECT_EQ(back, c.byte);
    }
}

TEST(Cp1251Test, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    // This holds only if each byte gets a code point of its own.
    EXPECT_EQ(Cp1251::fromUtf8(Cp1251::toUtf8(all)), all);
}

TEST(Cp1251Test, TextsConvertBothWays) {
    EXPECT_EQ(Cp1251::toUtf8("\xCF\xF0\xE8\xE2\xE5\xF2"), "Привет");
    EXPECT_EQ(Cp1251::fromUtf8("Привет"), "\xCF\xF0\xE8\xE2\xE5\xF2");
}

TEST(Cp1251Test, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // One question mark stands for a whole character, even for the second one, which takes four
    // bytes in UTF-8.
    EXPECT_EQ(Cp1251::fromUtf8("a\u00E9b\U0001F600c"), "a?b?c");
    EXPECT_EQ(Cp1251::fromUtf8("\xFF"), "?"); // malformed UTF-8
}
