// One record of the track and waypoint files: the golden record field by field and byte for
// byte, the reading rules of each field, and records cut short at every length.

#include "NavFileTestSupport.h"
#include "navdata/Cp1251.h"
#include "navfiles/RecordText.h"
#include "navfiles/TrackRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using korv::RoutePoint;
using korv::TrackRecord;
using namespace korv::test;

// Checks a single record in both directions, with TrackRecord::parse on the reading side and bytes
// or bytesWithVoice on the writing side. The golden point, built by goldenPoint, and the golden
// file record.tr describe the same record, so each direction is checked against the other. The
// helper record builds variants from readable text, and parseRecord feeds them to the parser
// without their CR LF. The remaining tests cover out-of-range fields, records cut short,
// characters the format cannot hold, and minutes that round up to 60.
constexpr int32_t kTime = 1714563005;       // 2024-05-01 11:30:05 UTC, 14:30:05 in Moscow
constexpr int32_t kInsideTime = 1714563010; // five seconds later

// Every field has a value of its own, and the name has letters outside ASCII, so a mixed-up field
// or a wrong text conversion shows in the bytes.
RoutePoint goldenPoint() {
    RoutePoint p;
    p.data.position.setFromDegreesMinutes(55, 45.123, 'N', 37, 37.456, 'E');
    p.data.name = "Привал у реки №2";
    p.data.symbol = "Flag";
    p.data.time = kTime;
    p.data.insideTime = kInsideTime;
    p.data.altitude = 156.5;
    p.data.voiceFile = "/home/user/Documents/voice 1.wav";
    return p;
}

// Parses text from the first character after its CR LF; the copy on the heap has exactly the
// text's length, so a read past its end is caught by the address sanitizer.
bool parseRecord(const std::string& text, RoutePoint& point, std::size_t* used = nullptr) {
    // The text must have at least the two bytes of CR LF; with fewer, the unsigned subtraction
    // would wrap to a huge length.
    const std::size_t n = text.size() - 2;
    std::unique_ptr<char[]> copy(new char[n == 0 ? 1 : n]);
    std::copy(text.begin() + 2, text.end(), copy.get());
    const char* end = TrackRecord::parse(copy.get(), copy.get() + n, point, moscow());
    // The count is relative to the text after CR LF and is written only when parsing succeeds.
    if (end && used)
        *used = static_cast<std::size_t>(end - copy.get());
    return end != nullptr;
}

// A record in file bytes from its fields in UTF-8, '|' standing for the separator.
std::string record(const std::string& fields) {
    std::string out = "\r\n";
    // Conversion to single bytes comes before the replacement, so a separator is one byte in the
    // result.
    for (const char c : korv::Cp1251::fromUtf8(fields))
        out.push_back(c == '|' ? korv::RecordText::kSeparator : c);
    return out;
}

TEST(TrackRecordTest, GoldenRecordReadsFieldByField) {
    const std::string golden = bytesOf(goldenBytes("record.tr"));
    ASSERT_FALSE(golden.empty());
    RoutePoint p;
    std::size_t used = 0;
    ASSERT_TRUE(parseRecord(golden, p, &used));
    // The parser must return the position right behind the record, because the reading of a file
    // goes on from there.
    EXPECT_EQ(used, golden.size() - 2);
    EXPECT_NEAR(degrees(p.data.position.latitude.value), 55 + 45.123 / 60, 1e-12);
    EXPECT_NEAR(degrees(p.data.position.longitude.value), 37 + 37.456 / 60, 1e-12);
    EXPECT_EQ(p.data.name, "Привал у реки №2");
    EXPECT_EQ(p.data.symbol, "Flag");
    EXPECT_EQ(p.data.time, kTime);
    EXPECT_EQ(p.data.insideTime, kInsideTime);
    EXPECT_DOUBLE_EQ(p.data.altitude, 156.5);
    EXPECT_EQ(p.data.voiceFile, "/home/user/Documents/voice 1.wav");
}

TEST(TrackRecordTest, GoldenRecordIsWrittenByteForByte) {
    const std::string golden = bytesOf(goldenBytes("record.tr"));
    const korv::LocalCalendar calendar = moscow().calendar;
    EXPECT_EQ(TrackRecord::bytesWithVoice(goldenPoint(), calendar, false), golden);
    const std::string withoutVoice = TrackRecord::bytes(goldenPoint(), calendar, false);
    // The record without voice is the same record cut before the path, so it ends with the
    // separator after the altitude.
    EXPECT_EQ(withoutVoice, golden.substr(0, golden.find("/home")));

    // Writing the parsed point again gives the same bytes, so parsing loses nothing that the
    // record holds.
    RoutePoint reread;
    ASSERT_TRUE(parseRecord(golden, reread));
    EXPECT_EQ(TrackRecord::bytesWithVoice(reread, calendar, false), golden);
}

TEST(TrackRecordTest, ScrambledRecordIsEveryByteShifted) {
    const korv::LocalCalendar calendar = moscow().calendar;
    const std::string plain = TrackRecord::bytesWithVoice(goldenPoint(), calendar, false);
    std::string scrambled = TrackRecord::bytesWithVoice(goldenPoint(), calendar, true);
    ASSERT_EQ(scrambled.size(), plain.size());
    // The shift covers the CR LF and the separators too. The cast keeps the result in one byte, so
    // a value below zero wraps round as it does in the file.
    for (std::size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char>(scrambled[i]),
                  static_cast<unsigned char>(plain[i] - TrackRecord::kScrambleShift));
    TrackRecord::unscramble(scrambled.data(), scrambled.data() + scrambled.size());
    EXPECT_EQ(scrambled, plain);
}

TEST(TrackRecordTest, FieldRules) {
    struct Case {
        const char* what;
        std::string text;
        bool parses;
        const char* time; // expected local time of the point in Moscow, "" for 0
        const char* voice;
    };
    // The first six fields, up to the symbol. After them come time and date, a second time and
    // date, the altitude and, if there is one, the voice path.
    const std::string head = "5545.123|N|03737.456|E|name|sym|";
    // A bad position refuses the record, while a bad time is replaced part by part: 236199 is
    // 23:61:99 and reads as 23:00:00, and 32132024 reads as 1 January 2024. Moscow is three hours
    // ahead of UTC, so 06:14:07 on 19 January 2038 is the last second that fits in 32 bits. One
    // second later the year becomes 1970, while the day, month and time stay. Text after the
    // altitude counts as a voice path in the cases that start with a slash or a backslash.
    const Case cases[] = {
        {"minutes 60.5 refuse", record("5560.500|N|03737.456|E|n|s|||||1.0|"), false, "", ""},
        {"minutes 60.0 pass", record("5560.000|N|03737.456|E|n|s|||||1.0|"), true, "", ""},
        {"longitude minutes 60.5", record("5545.000|N|03760.500|E|n|s|||||1.0|"), false, "", ""},
        {"hour out of range reads 4",
         record(head + "251000|01052024|||0.0|"), true, "2024-05-01 04:10:00", ""},
        {"minute and second out of range read 0",
         record(head + "236199|01052024|||0.0|"), true, "2024-05-01 23:00:00", ""},
        {"hour 24 is next midnight",
         record(head + "240000|31052024|||0.0|"), true, "2024-06-01 00:00:00", ""},
        {"day and month out of range read 1",
         record(head + "120000|32132024|||0.0|"), true, "2024-01-01 12:00:00", ""},
        {"year 2039 reads 1970", record(head + "120000|01052039|||0.0|"), true,
         "1970-05-01 12:00:00", ""},
        {"past the 32-bit end of time reads 1970", record(head + "061408|19012038|||0.0|"), true,
         "1970-01-19 06:14:08", ""},
        {"last second of 32-bit time stays", record(head + "061407|19012038|||0.0|"), true,
         "2038-01-19 06:14:07", ""},
        {"empty date keeps time 0", record(head + "120000||||0.0|"), true, "", ""},
        {"empty position fields give no letter", record("||||n|s|||||0.0|"), false, "", ""},
        {"letter X refuses", record("5545.123|X|03737.456|E|n|s|||||0.0|"), false, "", ""},
        {"latitude 95 refuses", record("9500.000|N|03737.456|E|n|s|||||0.0|"), false, "", ""},
        {"text after altitude is no voice file",
         record(head + "||||1.0|voice.wav|"), true, "", ""},
        {"our own voice path", record(head + "||||1.0|/tmp/a.wav|"), true, "", "/tmp/a.wav"},
        {"handheld voice path in documents",
         record(head + "||||1.0|\\My Documents\\Заметка.wav|"), true, "",
         "/home/user/Documents/Заметка.wav"},
        {"other handheld path", record(head + "||||1.0|\\Storage Card\\v.wav|"), true, "",
         "/Storage Card/v.wav"},
        {"voice path without separator", record(head + "||||1.0|/tmp/a.wav"), false, "", ""},
        {"altitude without separator", record(head + "||||1.0"), false, "", ""},
    };
    const korv::LocalCalendar calendar = moscow().calendar;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoutePoint p;
        ASSERT_EQ(parseRecord(c.text, p), c.parses);
        // After a refusal the contents of the point are not checked, so nothing here promises that
        // it is untouched.
        if (!c.parses)
            continue;
        if (*c.time == '\0') {
            EXPECT_EQ(p.data.time, 0);
        } else {
            // The time is compared as local text, because the replacement rules work on the local
            // digits of the record and not on the instant.
            const korv::CalendarTime t = calendar.toLocal(p.data.time);
            char text[40];
            std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month,
                          t.day, t.hour, t.minute, t.second);
            EXPECT_STREQ(text, c.time);
        }
        EXPECT_EQ(p.data.voiceFile, c.voice);
    }
}

TEST(TrackRecordTest, SevenMinuteDigitsAreReadBeforeAComma) {
    RoutePoint p;
    // The fourth decimal must be used: reading 45.123 in place of 45.1234 would be wrong by about
    // 0.000007 degrees, far more than the tolerance.
    ASSERT_TRUE(parseRecord(record("5545.1234,|N|03737.4567,|E|n|s|||||0.0|"), p));
    EXPECT_NEAR(degrees(p.data.position.latitude.value), 55 + 45.1234 / 60, 1e-12);
    EXPECT_NEAR(degrees(p.data.position.longitude.value), 37 + 37.4567 / 60, 1e-12);
}

TEST(TrackRecordTest, RecordCutAtAnyLengthIsRefusedWithoutReadingPastIt) {
    const std::string golden = bytesOf(goldenBytes("record.tr"));
    ASSERT_GT(golden.size(), 10u);
    // Right after the altitude's separator, which is where a record without a voice path ends.
    // That is why this one length parses.
    const std::size_t altitudeEnd = golden.find("/home");
    // Starts at 2 because parseRecord needs the CR LF, and stops before the full length, which is
    // the valid record.
    for (std::size_t n = 2; n < golden.size(); ++n) {
        SCOPED_TRACE(n);
        RoutePoint p;
        // Cut inside the voice path, the record ends at the altitude: a record without voice
        // file followed by a broken field is not possible, so the cut is refused too.
        EXPECT_EQ(parseRecord(golden.substr(0, n), p), n == altitudeEnd);
    }
}

TEST(TrackRecordTest, TextsThatWouldBreakTheFormatAreWrittenAsQuestionMarks) {
    RoutePoint p = goldenPoint();
    // The NUL is added as a string of its own, since a literal would end at it.
    p.data.name = std::string("a") + "\xC2\xA4" + "b" + std::string(1, '\0') + "c"; // a¤b<NUL>c
    // This character has no code in Windows-1251.
    p.data.symbol = "中";
    p.data.voiceFile = "/tmp/x\xC2\xA4y.wav";
    const std::string bytes = TrackRecord::bytesWithVoice(p, moscow().calendar, false);
    RoutePoint back;
    ASSERT_TRUE(parseRecord(bytes, back));
    EXPECT_EQ(back.data.name, "a?b?c");
    EXPECT_EQ(back.data.symbol, "?");
    EXPECT_EQ(back.data.voiceFile, "/tmp/x?y.wav");
    // The time comes after both replaced texts, so a right value shows that the fields behind them
    // have not shifted.
    EXPECT_EQ(back.data.time, kTime);
}

TEST(TrackRecordTest, ReadingTakesOnlyTheCharactersOfTheFilter) {
    RoutePoint p;
    // These are bytes of the file, not UTF-8. Tab, 01, 98 and A0 become question marks, and so
    // does 80, although Windows-1251 has a letter there; B9, A8, B8 and 85 are kept.
    const std::string name = "Tab\there\x01\x98\xA0\xB9\xA8\xB8\x85\x80";
    std::string text = record("5545.123|N|03737.456|E|");
    // The name is joined in by hand because record would convert it from UTF-8. The second call
    // adds its own CR LF, which substr removes.
    text += name + record("|s|||||0.0|").substr(2);
    ASSERT_TRUE(parseRecord(text, p));
    EXPECT_EQ(p.data.name, "Tab?here???№Ёё…?");
}

} // namespace

namespace {

TEST(TrackRecordTest, MinutesRoundingToSixtyCarryIntoTheDegrees) {
    struct Case {
        double lat, lon;
        const char* text; // the position fields, '|' for the separator
    };
    // 55.9999999 degrees leave 59.999994 minutes, which round to 60.000 at three decimals and must
    // be written as 56 degrees and 0 minutes. For -179.9999999 the carry gives 180, and the letter
    // changes from W to E.
    const Case cases[] = {
        {55.9999999, 37.9999999, "5600.000|N|03800.000|E|"},
        {-0.9999999, -179.9999999, "0100.000|S|18000.000|E|"},
        {89.9999999, 179.9999999, "9000.000|N|18000.000|E|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RoutePoint p;
        ASSERT_TRUE(p.data.position.setValidated(c.lat, c.lon, false));
        const std::string bytes = TrackRecord::bytes(p, moscow().calendar, false);
        std::string expected = c.text;
        for (char& ch : expected)
            ch = ch == '|' ? korv::RecordText::kSeparator : ch;
        EXPECT_EQ(bytes.substr(2, expected.size()), expected);
        RoutePoint back;
        EXPECT_TRUE(parseRecord(bytes, back)); // -180 would be refused and end the file there
    }
}

} // namespace
