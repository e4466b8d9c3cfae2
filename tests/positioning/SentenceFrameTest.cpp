/*
 * Checks how a sentence is cut out of received text and then read field by field. SentenceFrame
 * takes the text after the '$', finds where the fields end and judges the checksum; FieldCursor
 * then walks the fields of that frame. The cursor reads a frame whatever its checksum says, so the
 * two results are tested apart.
 */
#include "positioning/SentenceFrame.h"

#include "positioning/FieldCursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sentrel {
namespace {

struct FrameCase {
    std::string text; // from just after the '$'
    std::string fields;
    bool acceptable;
};

TEST(SentenceFrameTest, FieldsEndAtTheChecksumLineEndOrNextSentence) {
    // The fields of GPGLL,1,N combine to 2F, in either letter case. A star needs two hexadecimal
    // digits after it, so "*2", "*2G" and "*" fail, while a sentence without a star passes. A star
    // after the line end does not count. The first row has two proper digits but the wrong sum.
    const std::vector<FrameCase> cases = {
        {"GPGSA,A,3*1E\r\n$GP", "GPGSA,A,3", false},
        {"GPGLL,1,N*2F\r\n", "GPGLL,1,N", true},
        {"GPGLL,1,N*2f trailing", "GPGLL,1,N", true},
        {"GPGLL,1,N*2", "GPGLL,1,N", false},
        {"GPGLL,1,N*2G\r\n", "GPGLL,1,N", false},
        {"GPGLL,1,N*\r\n", "GPGLL,1,N", false},
        {"GPGLL,1,N\r\n*00", "GPGLL,1,N", true},
        {"GPGLL,1,N\n,2", "GPGLL,1,N", true},
        {"GPGLL,1,N$GPGLL,2", "GPGLL,1,N", true},
        {"GPGLL,1,N", "GPGLL,1,N", true},
        {"", "", true},
    };
    for (const FrameCase& c : cases) {
        const SentenceFrame frame(c.text.data(), c.text.data() + c.text.size());
        EXPECT_EQ(std::string(frame.begin(), frame.end()), c.fields) << c.text;
        EXPECT_EQ(frame.checksumAcceptable(), c.acceptable) << c.text;
    }
}

TEST(SentenceFrameTest, ChecksumIsTheExclusiveOrOfTheFields) {
    // Published examples of receivers' sentences with their checksums.
    for (const std::string text :
         {"GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47",
          "GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",
          "GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45*75",
          "GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39", "PGRMZ,246,f,3*1B",
          "GPGLL,4916.45,N,12311.12,W,225444,A*31"}) {
        std::string lower = text;
        // Only the last digit can be a letter in these examples, so this changes 6A and 1B and
        // leaves the other four as they are.
        lower.back() = static_cast<char>(std::tolower(lower.back()));
        for (const std::string& t : {text, lower}) {
            const SentenceFrame frame(t.data(), t.data() + t.size());
            EXPECT_TRUE(frame.checksumAcceptable()) << t;
        }
        std::string damaged = text;
        // Index 7 lies among the fields in every example. Flipping its lowest bit flips the same
        // bit of the sum, so the first sentence would need 46 instead of 47.
        damaged[7] ^= 0x01;
        const SentenceFrame frame(damaged.data(), damaged.data() + damaged.size());
        EXPECT_FALSE(frame.checksumAcceptable()) << damaged;
    }
}

TEST(FieldCursorTest, MovesAndReadsWithinTheSentence) {
    const std::string text = "GPGSV,1,,-3,x.5,2.25*00\r\n,9";
    const SentenceFrame frame(text.data(), text.data() + text.size());
    FieldCursor cursor(frame);
    // A new cursor stands on field 0, the sentence name, so move(1) leads to the first value.
    EXPECT_EQ(cursor.character(), 'G');
    ASSERT_TRUE(cursor.move(1));
    EXPECT_EQ(cursor.integer(), 1);
    ASSERT_TRUE(cursor.move(1));
    EXPECT_TRUE(cursor.empty());
    EXPECT_EQ(cursor.character(), ' ');
    EXPECT_EQ(cursor.integer(), 0);
    ASSERT_TRUE(cursor.move(1));
    EXPECT_EQ(cursor.integer(), -3);
    ASSERT_TRUE(cursor.move(1));
    // The number must begin at the start of the field; the ".5" after the x is not picked up.
    EXPECT_EQ(cursor.decimal(), 0.0);
    ASSERT_TRUE(cursor.move(1));
    EXPECT_EQ(cursor.decimal(), 2.25);
    EXPECT_EQ(std::string(cursor.fieldBegin(), cursor.fieldEnd()), "2.25");
    EXPECT_FALSE(cursor.move(1)) << "the comma after the line end belongs to no field";
    EXPECT_EQ(cursor.decimal(), 2.25) << "a failed move leaves the cursor";

    FieldCursor fresh(frame);
    // The last field is number 5. Had the refused move gone part of the way, the move by 5 after
    // it would fail too.
    EXPECT_FALSE(fresh.move(6));
    EXPECT_TRUE(fresh.move(5));
}

} // namespace
} // namespace sentrel
