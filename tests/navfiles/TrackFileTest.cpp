// Whole track and waypoint files: the golden plain and scrambled files, and the reading rules
// of the file as a whole (start, end, trailer, records that stop parsing).

#include "NavFileTestSupport.h"
#include "navdata/Cp1251.h"
#include "navdata/Track.h"
#include "navfiles/RecordText.h"
#include "navfiles/TrackFile.h"
#include "navfiles/TrackRecord.h"

#include <gtest/gtest.h>

namespace {

using korv::Track;
using korv::TrackFile;
using namespace korv::test;

// Checks whole files through TrackFile: decode turns bytes into points and a track name, and
// encode turns them back. The golden files must survive that round trip byte for byte, both plain
// and scrambled. Hand-made contents then fix where reading starts, where it stops and what is kept
// when a record fails. Points are added to the track passed in, so a test that wants a clean count
// starts with a new Track. The last test uses New York time to check that instants survive a clock
// change.
QByteArray fileBytes(const std::string& utf8Fields) {
    QByteArray out;
    // The text is converted first, so that every character is one byte and each '|' becomes
    // exactly one separator byte. A '|' can therefore not be part of a field's text here.
    for (const char c : korv::Cp1251::fromUtf8(utf8Fields))
        out.push_back(c == '|' ? korv::RecordText::kSeparator : c);
    return out;
}

// The array is taken by value, as scrambling works in place and the caller's bytes must stay
// plain.
QByteArray scrambled(QByteArray b) {
    korv::TrackRecord::scramble(b.data(), b.data() + b.size());
    return b;
}

// A wrong point count ends only this function, which protects the indexing below; the calling test
// goes on with its own checks.
void expectGoldenPoints(const Track& t, const std::string& source) {
    ASSERT_EQ(t.size(), 3u);
    const auto& p = t.points();
    EXPECT_EQ(p[0].data.name, "Старт");
    EXPECT_EQ(p[0].data.time, 1714629600); // 2024-05-02 09:00:00 Moscow
    EXPECT_DOUBLE_EQ(p[0].data.altitude, 150.0);
    EXPECT_EQ(p[1].data.name, "");
    EXPECT_EQ(p[1].data.time, 1714629610);
    EXPECT_NEAR(degrees(p[1].data.position.longitude.value), 37 + 37.6 / 60, 1e-12);
    EXPECT_EQ(p[2].data.name, "Мост");
    EXPECT_EQ(p[2].data.symbol, "Bridge");
    EXPECT_EQ(p[2].data.insideTime, 1714629621);
    EXPECT_DOUBLE_EQ(p[2].data.altitude, -2.5);
    EXPECT_EQ(p[2].data.voiceFile, "/home/user/Documents/мост.wav");
    for (const auto& point : p)
        EXPECT_EQ(point.data.sourceFile, source);
}

TEST(TrackFileTest, GoldenFilesReadAndRewriteByteForByte) {
    struct Case {
        const char* file;
        bool scrambled;
    };
    for (const Case c : {Case{"small.tr", false}, Case{"small.lwp", true}}) {
        SCOPED_TRACE(c.file);
        const QByteArray golden = goldenBytes(c.file);
        ASSERT_FALSE(golden.isEmpty());
        Track t;
        std::string name;
        ASSERT_TRUE(TrackFile::decode(golden, c.scrambled, c.file, t, &name, moscow()));
        expectGoldenPoints(t, c.file);
        EXPECT_EQ(name, "Утренний путь");
        // The name is passed separately because decode returns it beside the track. It is written
        // as the trailer after the last record, so leaving it out would change the bytes.
        EXPECT_EQ(TrackFile::encode(t, name, c.scrambled, moscow().calendar), golden);
    }
}

TEST(TrackFileTest, PlainWaypointFileIsReadWithoutUnscrambling) {
    Track t;
    std::string name;
    // The flag allows scrambled content but does not demand it: bytes that already start with CR
    // LF are read as they are.
    ASSERT_TRUE(TrackFile::decode(goldenBytes("small.tr"), true, "w.lwp", t, &name, moscow()));
    expectGoldenPoints(t, "w.lwp");
    // A scrambled file read as a track does not start with CR LF.
    Track u;
    EXPECT_FALSE(TrackFile::decode(goldenBytes("small.lwp"), false, "w.tr", u, &name, moscow()));
    EXPECT_TRUE(u.empty());
}

TEST(TrackFileTest, ReadingRules) {
    const std::string good1 = "\r\n5545.123|N|03737.456|E|one||||||1.0|";
    const std::string good2 = "\r\n5546.000|N|03738.000|E|two||||||2.0|";
    // 5560.500 means 55 degrees and 60.5 minutes, which is out of range and makes the record fail
    // to parse.
    const std::string bad = "\r\n5560.500|N|03737.456|E|bad||||||3.0|";
    struct Case {
        const char* what;
        QByteArray content;
        // Tells only whether the content was accepted as a track file, which here depends on the
        // CR LF at its start. It can be true with no points at all, as for a lone CR LF or a first
        // record that fails.
        bool ok;
        std::size_t points;
        const char* name;
    };
    // A failed record ends the reading: with good1, bad, good2 the result is one point, and good2
    // is not reached. The trailer is then not read either, so the remains of a cut record do not
    // become the track's name. Stray text between two good records does not stop the reading.
    const Case cases[] = {
        {"empty", QByteArray(), false, 0, ""},
        {"one byte", QByteArray("\r"), false, 0, ""},
        {"no CR LF at the start", fileBytes("x" + good1), false, 0, ""},
        {"LF only", fileBytes(good1.substr(1)), false, 0, ""},
        {"only CR LF", QByteArray("\r\n"), true, 0, ""},
        {"two records and a trailer", fileBytes(good1 + good2 + "||Имя|"), true, 2, "Имя"},
        {"trailer after separators", fileBytes(good1 + "|||T|"), true, 1, "T"},
        {"minutes 60.5 stop the read, earlier records stay", fileBytes(good1 + bad + good2),
         true, 1, ""},
        {"first record fails", fileBytes(bad + good1 + "|N|"), true, 0, ""},
        {"no trailer from a cut last record", fileBytes(good1 + "\r\n5545.123|N|0373"), true, 1,
         ""},
        {"text between records is ignored", fileBytes(good1 + "junk" + good2), true, 2, ""},
        {"a NUL ends the text", fileBytes(good1) + QByteArray(1, '\0') + fileBytes(good2), true,
         1, ""},
        {"scrambled content read as plain", scrambled(fileBytes(good1)), false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Track t;
        std::string name;
        EXPECT_EQ(TrackFile::decode(c.content, false, "f.tr", t, &name, moscow()), c.ok);
        EXPECT_EQ(t.size(), c.points);
        EXPECT_EQ(name, c.name);
    }
}

TEST(TrackFileTest, ReadingTwiceDoublesTheList) {
    Track t;
    // The name may be left out by passing null.
    ASSERT_TRUE(TrackFile::decode(goldenBytes("small.lwp"), true, "w", t, nullptr, moscow()));
    ASSERT_TRUE(TrackFile::decode(goldenBytes("small.lwp"), true, "w", t, nullptr, moscow()));
    ASSERT_EQ(t.size(), 6u);
    // The second reading yields points equal to the first, added behind them, so point 3 is point
    // 0 again.
    EXPECT_TRUE(t.points()[0] == t.points()[3]);
}

TEST(TrackFileTest, ANameWithTheSeparatorSurvivesAsQuestionMark) {
    Track t;
    ASSERT_TRUE(TrackFile::decode(goldenBytes("small.tr"), false, "f", t, nullptr, moscow()));
    // C2 A4 is the UTF-8 form of the character whose Windows-1251 byte is the separator. Written
    // as it is, it would end the name after "a", so it is replaced.
    const QByteArray bytes = TrackFile::encode(t, "a\xC2\xA4z", false, moscow().calendar);
    Track back;
    std::string name;
    ASSERT_TRUE(TrackFile::decode(bytes, false, "f", back, &name, moscow()));
    EXPECT_EQ(name, "a?z");
    EXPECT_EQ(back.size(), 3u);
}

} // namespace

namespace {

TEST(TrackFileTest, NewYorkTrackAcrossTheChangeToSummerTimeKeepsItsInstants) {
    // 2024-03-10 from 05:00 to 09:00 UTC every 20 minutes: the clocks jump from 02:00 to 03:00
    // local time at 07:00 UTC, so no local time written is ambiguous.
    const korv::FileContext ny = contextIn("America/New_York");
    Track t;
    // Thirteen points at steps of 1200 seconds. Points 0 to 5 fall before the change, at 00:00 to
    // 01:40 local time, and point 6 is the first after it, at 03:00.
    for (int i = 0; i <= 12; ++i) {
        korv::RoutePoint p;
        p.data.position.setValidated(40.7, -74.0, false);
        p.data.time = 1710046800 + i * 1200;
        // One second apart, so that the two times cannot be swapped without the test noticing.
        p.data.insideTime = p.data.time + 1;
        t.add(p);
    }
    const QByteArray bytes = TrackFile::encode(t, "", false, ny.calendar);
    EXPECT_TRUE(bytes.contains("014000")); // 06:40 UTC, winter time
    EXPECT_TRUE(bytes.contains("030000")); // 07:00 UTC, summer time
    EXPECT_TRUE(bytes.contains("034000")); // 07:40 UTC
    EXPECT_FALSE(bytes.contains("024000")); // the skipped hour is never written
    Track back;
    // Local times are stored without their zone, so the file must be read in the same zone it was
    // written in to give back the same instants.
    ASSERT_TRUE(TrackFile::decode(bytes, false, "ny.tr", back, nullptr, ny));
    ASSERT_EQ(back.size(), t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(back.points()[i].data.time, t.points()[i].data.time) << i;
        EXPECT_EQ(back.points()[i].data.insideTime, t.points()[i].data.insideTime) << i;
    }
}

} // namespace
