/*
 * Pins the byte format that ByteWriter produces and ByteReader takes back: little-endian numbers,
 * text behind a length prefix, and points of 17 bytes. Some tests compare with fixed bytes, so the
 * same mistake made in both classes would still show; others write values and read them back. The
 * failure tests hold the reader to one rule: a read that runs short leaves its output alone and
 * clears ok(), and later reads fail too.
 */
#include "navdata/ByteReader.h"
#include "navdata/ByteWriter.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using korv::ByteReader;
using korv::ByteWriter;
using Bytes = std::vector<uint8_t>;

TEST(ByteWriterTest, PrimitivesAreLittleEndian) {
    ByteWriter w;
    w.writeInt32(-2);
    w.writeUInt32(0x01020304u);
    w.writeDouble(1.0);
    w.writeByte(0xAB);
    w.writeUInt64(0x1122334455667788ull);
    // -2 is FE FF FF FF in two's complement, and 1.0 has the bits 3FF0000000000000, so its last
    // two bytes are F0 3F.
    const Bytes expected = {0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01,
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F, 0xAB,
                            0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11};
    EXPECT_EQ(w.bytes(), expected);
}

TEST(ByteWriterTest, TextIsMarkedUtf16WithItsLengthPrefix) {
    ByteWriter w;
    w.writeText("aЖ");
    // The length counts UTF-16 units, not UTF-8 bytes: this text is three bytes of UTF-8 but has
    // length 2. The second letter is U+0416, stored as 16 04.
    const Bytes expected = {0xFF, 0xFE, 0xFF, 0x02, 0x61, 0x00, 0x16, 0x04};
    EXPECT_EQ(w.bytes(), expected);
}

struct LengthCase {
    std::size_t length;
    Bytes prefix; // the bytes after the FF FE FF marker that carry the length
};

// GoogleTest picks this up by its name and signature and uses it to print the parameter in
// messages.
void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << "length " << c.length;
}

class TextLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(TextLengthTest, PrefixFormAndRoundTrip) {
    const LengthCase& c = GetParam();
    const std::string text(c.length, 'x');
    ByteWriter w;
    w.writeText(text);
    const Bytes& out = w.bytes();
    // Three bytes of marker, the prefix, then two bytes for each character, as the text is plain
    // ASCII.
    ASSERT_EQ(out.size(), 3 + c.prefix.size() + 2 * c.length);
    EXPECT_EQ(Bytes(out.begin() + 3, out.begin() + 3 + c.prefix.size()), c.prefix);

    ByteReader r(out);
    std::string back;
    ASSERT_TRUE(r.readText(back));
    EXPECT_EQ(back, text);
    EXPECT_EQ(r.remaining(), 0u);
}

// The lengths lie on both sides of each change of form. Up to 254 one byte is enough; from 255 an
// FF announces a 16-bit length. 0xFFFE already needs the 32-bit form, because as 16 bits it would
// be stored as FE FF and, after the FF, look like the marker itself.
INSTANTIATE_TEST_SUITE_P(Lengths, TextLengthTest,
                         ::testing::Values(LengthCase{0, {0x00}}, LengthCase{1, {0x01}},
                                           LengthCase{254, {0xFE}},
                                           LengthCase{255, {0xFF, 0xFF, 0x00}},
                                           LengthCase{0xFFFD, {0xFF, 0xFD, 0xFF}},
                                           LengthCase{0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}}));

TEST(ByteReaderTest, PrimitivesRoundTrip) {
    ByteWriter w;
    w.writeInt32(std::numeric_limits<int32_t>::min());
    w.writeUInt32(0xFFFFFFFFu);
    w.writeDouble(-123.456);
    w.writeUInt64(0xFEDCBA9876543210ull);
    w.writeByte(7);
    ByteReader r(w.bytes());
    int32_t i = 0;
    uint32_t u = 0;
    double d = 0;
    uint64_t q = 0;
    uint8_t b = 0;
    ASSERT_TRUE(r.readInt32(i) && r.readUInt32(u) && r.readDouble(d) && r.readUInt64(q) &&
                r.readByte(b));
    EXPECT_EQ(i, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(u, 0xFFFFFFFFu);
    EXPECT_EQ(d, -123.456);
    EXPECT_EQ(q, 0xFEDCBA9876543210ull);
    EXPECT_EQ(b, 7);
    EXPECT_TRUE(r.ok());
}

TEST(ByteReaderTest, ReadPastTheEndFailsLeavesOutputAndStaysFailed) {
    const Bytes three = {1, 2, 3};
    ByteReader r(three);
    int32_t value = 42;
    // Four bytes are needed and three are there.
    EXPECT_FALSE(r.readInt32(value));
    EXPECT_EQ(value, 42);
    EXPECT_FALSE(r.ok());
    uint8_t b = 9;
    EXPECT_FALSE(r.readByte(b)); // the bytes are there, but the stream is already damaged
    EXPECT_EQ(b, 9);
}

TEST(ByteReaderTest, TextWithoutMarkerIsWindows1251) {
    // The first byte is the length, 3, with one byte for each character after it.
    const Bytes ansi = {0x03, 'a', 0xC6, 0xB8};
    ByteReader r(ansi);
    std::string text;
    ASSERT_TRUE(r.readText(text));
    EXPECT_EQ(text, "aЖё");
}

TEST(ByteReaderTest, DamagedTextsFailWithoutReadingPastTheEnd) {
    const std::vector<Bytes> damaged = {
        {},                                                             // nothing at all
        {0xFF, 0xFE, 0xFF},                                             // marker, no length
        {0xFF, 0xFE, 0xFF, 0x02, 0x61, 0x00, 0x62},                     // half a unit short
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},   // 2^31 units claimed
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},   // 2^32 - 1 units claimed
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x01, 0x41, 0x00},         // two markers
        {0x05, 'a', 'b'},                                               // single-byte, short
    };
    for (const Bytes& bytes : damaged) {
        ByteReader r(bytes);
        // The starting value shows that nothing partial gets out: the third case holds one whole
        // unit before it runs short.
        std::string text = "kept";
        EXPECT_FALSE(r.readText(text)) << bytes.size();
        EXPECT_EQ(text, "kept");
        EXPECT_FALSE(r.ok());
    }
}

TEST(ByteReaderTest, LoneSurrogateBecomesReplacementCharacter) {
    // D800 is the first half of a surrogate pair, but a plain A follows it. Only the lone half is
    // replaced; the A is kept.
    const Bytes bytes = {0xFF, 0xFE, 0xFF, 0x02, 0x00, 0xD8, 0x41, 0x00};
    ByteReader r(bytes);
    std::string text;
    ASSERT_TRUE(r.readText(text));
    EXPECT_EQ(text, "\uFFFDA");
}

TEST(ByteReaderTest, PointsRoundTripAndARefusedPointStaysAsItWas) {
    korv::GeoPoint valid;
    valid.set(0.5, -1.25);
    korv::GeoPoint invalid;
    ByteWriter w;
    w.writePoint(valid);
    w.writePoint(invalid);
    // A stored valid point whose latitude is past the pole.
    w.writeDouble(0.0);
    // In radians, so beyond pi / 2, about 1.57; the valid flag written next does not save the
    // point.
    w.writeDouble(2.0);
    w.writeByte(1);
    ASSERT_EQ(w.bytes().size(), 3 * 17u);

    ByteReader r(w.bytes());
    korv::GeoPoint a, b, c;
    // Valid beforehand, so the check below shows that a stored invalid point replaces the old
    // value. Reading one still succeeds.
    b.set(0.1, 0.1);
    ASSERT_TRUE(r.readPoint(a) && r.readPoint(b) && r.readPoint(c));
    EXPECT_TRUE(a.equals(valid));
    EXPECT_FALSE(b.isValid());
    EXPECT_FALSE(c.isValid());

    // Sixteen bytes hold both coordinates but not the flag.
    ByteReader shortReader(std::span<const uint8_t>(w.bytes().data(), 16));
    EXPECT_FALSE(shortReader.readPoint(a));
}
