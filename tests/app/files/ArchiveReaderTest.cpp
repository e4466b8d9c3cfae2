// The container of the settings, layout and image-set files: signature, version, tags, the
// primitives it adds to the byte reader, and what a damaged container comes to.

#include "app/files/ArchiveReader.h"
#include "app/files/ArchiveWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using korv::ArchiveReader;
using korv::ArchiveResult;
using korv::ArchiveWriter;
using Bytes = std::vector<uint8_t>;

// Builds small containers in memory with the archive writer, or byte by byte where the writer
// would not produce the form wanted, and checks how the reader takes them. Reading goes in order:
// signature, version, then a body function that runs when both were accepted. A failure sticks to
// the reader, so a later read fails as well and the whole container is refused whatever the body
// function returns. Old versions get a result of their own, apart from refusal.
Bytes header(std::string_view signature, int32_t version) {
    ArchiveWriter out;
    out.writeText(signature);
    out.writeInt32(version);
    return out.take();
}

// Reads nothing and accepts, so bytes left over in the body are not an error by themselves.
bool acceptAll(ArchiveReader&) { return true; }

// Works on its own copy. The count must not exceed the size, since the unsigned subtraction would
// wrap round to a huge length.
Bytes withoutLast(Bytes bytes, std::size_t count) {
    bytes.resize(bytes.size() - count);
    return bytes;
}

TEST(ArchiveReaderTest, WriterStartsWithSignatureAndVersion) {
    const Bytes written = ArchiveWriter::write([](ArchiveWriter&) {});
    // 4 bytes of marker and length, 33 characters of two bytes and a 4-byte version: 74 bytes in
    // all.
    ASSERT_EQ(written.size(), 4u + 33u * 2u + 4u);
    EXPECT_EQ(Bytes(written.begin(), written.begin() + 4), (Bytes{0xFF, 0xFE, 0xFF, 33}));
    // Two-byte characters are stored low byte first, so an ASCII letter is followed by a zero.
    EXPECT_EQ(written[4], 'T');
    EXPECT_EQ(written[5], 0);
    EXPECT_EQ(Bytes(written.end() - 4, written.end()), (Bytes{0x5E, 0x0D, 0x03, 0x00})); // 200030
}

TEST(ArchiveReaderTest, SignatureAndVersionDecideTheResult) {
    struct Case {
        const char* what;
        Bytes bytes;
        ArchiveResult result;
    };
    const std::string_view signature = ArchiveReader::kSignature;
    // The older text form: one length byte and then the characters, without the FF FE FF marker. A
    // single byte is enough because the signature has 33 characters.
    Bytes singleByteSignature{static_cast<uint8_t>(signature.size())};
    singleByteSignature.insert(singleByteSignature.end(), signature.begin(), signature.end());
    // 200030 is 0x00030D5E, appended low byte first as the writer would store it.
    for (uint8_t b : {0x5E, 0x0D, 0x03, 0x00})
        singleByteSignature.push_back(b);
    // The limit lies between 199999 and 200000, and there is none above: 300000 is still read. The
    // version is signed, so -5 counts as old and not as very large. A version that is cut short is
    // refused, not called old.
    const Case cases[] = {
        {"current version", header(signature, 200030), ArchiveResult::Ok},
        {"first readable version", header(signature, 200000), ArchiveResult::Ok},
        {"a later version", header(signature, 300000), ArchiveResult::Ok},
        {"last old version", header(signature, 199999), ArchiveResult::OldVersion},
        {"version 0", header(signature, 0), ArchiveResult::OldVersion},
        {"negative version", header(signature, -5), ArchiveResult::OldVersion},
        {"signature in single-byte characters", singleByteSignature, ArchiveResult::Ok},
        {"last letter differs", header("Tarnwhelm Korvantix iuefwhrgfiwyC", 200030),
         ArchiveResult::Refused},
        {"shorter signature", header("Tarnwhelm Korvantix", 200030), ArchiveResult::Refused},
        {"empty signature", header("", 200030), ArchiveResult::Refused},
        {"no bytes at all", Bytes{}, ArchiveResult::Refused},
        {"signature without version", withoutLast(header(signature, 1), 4),
         ArchiveResult::Refused},
        {"signature with half a version", withoutLast(header(signature, 1), 2),
         ArchiveResult::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Shows that the body function is not called at all for an old or refused container, so it
        // never sees bytes whose layout is in doubt.
        bool bodyRead = false;
        const ArchiveResult result = ArchiveReader::read(c.bytes, [&](ArchiveReader&) {
            bodyRead = true;
            return true;
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(bodyRead, c.result == ArchiveResult::Ok);
    }
}

TEST(ArchiveReaderTest, HeaderKeepsTheVersion) {
    // Differs from the version the writer stores, so the reader must be returning the one in the
    // file.
    const Bytes bytes = header(ArchiveReader::kSignature, 200017);
    ArchiveReader in(bytes);
    EXPECT_EQ(in.readHeader(), ArchiveResult::Ok);
    EXPECT_EQ(in.version(), 200017);
}

TEST(ArchiveReaderTest, BodyRefusalOrFailureIsRefused) {
    Bytes bytes = ArchiveWriter::write([](ArchiveWriter& out) { out.writeInt32(7); });
    EXPECT_EQ(ArchiveReader::read(bytes, [](ArchiveReader&) { return false; }),
              ArchiveResult::Refused);
    // Reading past the end fails the reader even when the body reader ignores the result.
    EXPECT_EQ(ArchiveReader::read(bytes,
                                  [](ArchiveReader& in) {
                                      // The body holds a single 32-bit number. The first read
                                      // takes the 7, the second finds nothing left, and the true
                                      // returned below must not hide that.
                                      int32_t a = 0;
                                      int32_t b = 0;
                                      in.readInt32(a);
                                      in.readInt32(b);
                                      return true;
                                  }),
              ArchiveResult::Refused);
    // The same bytes are accepted here, so both refusals above came from the body function and not
    // from the container.
    EXPECT_EQ(ArchiveReader::read(bytes, acceptAll), ArchiveResult::Ok);
}

TEST(ArchiveReaderTest, TagMustMatchExactly) {
    struct Case {
        const char* stored;
        bool accepted;
    };
    // The stored tags differ from the wanted one by a digit, by case, by a trailing space and by
    // length, so neither a prefix match nor a case-blind one would pass.
    const Case cases[] = {{"gI2", true}, {"gI3", false}, {"gi2", false}, {"gI2 ", false},
                          {"", false},   {"gI", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ArchiveWriter out;
        out.writeTag(c.stored);
        // A complete number follows the tag, so if reading it fails, that is due to the failed tag
        // and not to missing bytes.
        out.writeInt32(1);
        const Bytes bytes = out.take();
        ArchiveReader in(bytes);
        EXPECT_EQ(in.readTag("gI2"), c.accepted);
        EXPECT_EQ(in.ok(), c.accepted);
        int32_t next = 0;
        EXPECT_EQ(in.readInt32(next), c.accepted); // a failed tag fails everything after it
    }
}

TEST(ArchiveReaderTest, TextLongerThanTheFileIsAnErrorNotAnAllocation) {
    // FF FE FF marker, FF, FFFF, then a 32-bit length of 2^31 characters.
    Bytes bytes = header(ArchiveReader::kSignature, 200030);
    // The length is stored low byte first, 0x80000000, and just one two-byte character follows it.
    // The length has to be checked against the bytes that remain before room is made for the text.
    for (uint8_t b : {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 0x41, 0x00})
        bytes.push_back(b);
    EXPECT_EQ(ArchiveReader::read(bytes,
                                  [](ArchiveReader& in) {
                                      std::string tag;
                                      return in.readText(tag);
                                  }),
              ArchiveResult::Refused);
}

TEST(ArchiveReaderTest, TimeStampAndDateTimeForms) {
    ArchiveWriter out;
    out.writeTimeStamp(-1); // stored unsigned: 0xFFFFFFFF
    out.writeDateTime(OleDateTime{45000.25, OleDateTime::Invalid});
    out.writeChar('A');
    const Bytes bytes = out.take();
    // Stamp 4, date status 4, date value 8 and the character 1, which makes 17 bytes.
    ASSERT_EQ(bytes.size(), 4u + 4u + 8u + 1u);
    // The second group of four is the status, so a date is stored with its status ahead of its
    // value.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8),
              (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00}));

    ArchiveReader in(bytes);
    int32_t stamp = 0;
    OleDateTime when;
    char letter = 0;
    EXPECT_TRUE(in.readTimeStamp(stamp));
    EXPECT_TRUE(in.readDateTime(when));
    EXPECT_TRUE(in.readChar(letter));
    EXPECT_EQ(stamp, -1);
    EXPECT_EQ(when.status, OleDateTime::Invalid);
    EXPECT_EQ(when.value, 45000.25);
    EXPECT_EQ(letter, 'A');

    OleDateTime untouched{1.5, OleDateTime::Valid};
    // Skips the stamp and keeps 6 of the date's 12 bytes: the whole status and 2 bytes of the
    // value. The status can be read but the value cannot.
    ArchiveReader cut(std::span<const uint8_t>(bytes).subspan(4, 6));
    EXPECT_FALSE(cut.readDateTime(untouched));
    // A failed read must change neither part. The stored status is Invalid, so a reader that
    // assigned it before reading the value would be caught by the next check.
    EXPECT_EQ(untouched.value, 1.5);
    EXPECT_EQ(untouched.status, OleDateTime::Valid);
}

} // namespace
