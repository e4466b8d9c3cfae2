/*
 * Feeds NmeaParser with built sentences, random damage and captured logs, and checks the flags
 * that parse returns together with the GPSInfo record the parser writes into. A sentence is read
 * once 83 characters follow its dollar sign, so tests of text assembly call parse directly, while
 * others push a sentence through with feed or padding. Record and parser last for a whole test:
 * dates, altitudes and intervals carry over from one sentence to the next, and the order of the
 * calls matters. Tests that need a clean start make a parser of their own.
 */
#include "positioning/NmeaParser.h"

#include "positioning/NmeaNumber.h"
#include "positioning/OleCalendar.h"
#include "positioning/NmeaTestSupport.h"
#include "positioning/CorpusCaptures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace sentrel {
namespace {

using nmeatest::bare;
using nmeatest::expectSameRecord;
using nmeatest::padding;
using nmeatest::radians;
using nmeatest::sentence;

constexpr double kPi = std::numbers::pi;

// Sentence bodies without the '$' and the checksum. The RMC and the GGA are one second apart, so
// their times tell which of them was stored last.
const std::string kRmc = "GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W";
const std::string kGga = "GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,";
const std::string kGsa = "GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1";
const std::string kGll = "GPGLL,4916.45,N,12311.12,W,225444,A";
const std::string kGsv = "GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45";
const std::string kPgrmz = "PGRMZ,246,f,3";

// The time as a count of days since 1899-12-30 with the time of day as the fraction. A date that
// cannot be converted fails the calling test.
double oleValue(int y, int mo, int d, int h, int mi, int s) {
    double value = 0.0;
    EXPECT_TRUE(OleCalendar::toValue(CalendarTime{y, mo, d, h, mi, s, 0}, value));
    return value;
}

class NmeaParserTest : public nmeatest::ParserFixture {};

// --- construction and the home position ---

TEST_F(NmeaParserTest, StartsWithAnEmptyInvalidRecord) {
    // 0 means that no interval is known yet; resetForNewSource puts 1 in its place.
    EXPECT_EQ(record.fixInterval, 0);
    EXPECT_FALSE(record.position.isValid());
    EXPECT_EQ(record.position.longitude.kind, korv::Coordinate::Longitude);
    EXPECT_EQ(record.position.latitude.kind, korv::Coordinate::Latitude);
    EXPECT_EQ(record.fixDateTime.value, 0.0);
    EXPECT_EQ(record.fixDateTime.status, OleDateTime::Valid);
    EXPECT_EQ(record.minAccelTime, 0.0);
    EXPECT_TRUE(parser.pendingText().empty());
}

TEST_F(NmeaParserTest, ResetForNewSourceSetsHomeIntervalAndMinimaOnly) {
    feed(sentence(kRmc) + sentence(kGga));
    // Passed to parse directly, because feed would push the started sentence through and nothing
    // would be left pending.
    parser.parse("$GPGSA,A", 8);
    GPSInfo expected = record;
    parser.resetForNewSource();

    EXPECT_TRUE(record.position.isValid());
    // The home position is 55.754 N 37.617 E, here in degrees and minutes: 0.754 * 60 = 45.24 and
    // 0.617 * 60 = 37.02.
    EXPECT_DOUBLE_EQ(record.position.latitude.value, radians(55, 45.24));
    EXPECT_DOUBLE_EQ(record.position.longitude.value, radians(37, 37.02));
    EXPECT_EQ(record.fixInterval, 1);
    EXPECT_EQ(record.minAccelTime, -1.0);
    EXPECT_EQ(record.minTravelTime, -1.0);
    EXPECT_EQ(parser.pendingText(), "$GPGSA,A") << "the pending text survives a new source";

    // The fields that may change are brought into line in the old copy, so comparing whole records
    // proves that no other field moved.
    expected.position = record.position;
    expected.fixInterval = 1;
    expected.minAccelTime = expected.minTravelTime = -1.0;
    expectSameRecord(record, expected);
}

TEST_F(NmeaParserTest, ToHomeChangesOnlyThePosition) {
    feed(sentence(kRmc));
    // Taken after an RMC has filled the record, so that a change to status, speed, course or date
    // would show.
    GPSInfo expected = record;
    parser.toHome();
    EXPECT_TRUE(record.position.isValid());
    EXPECT_NEAR(record.position.latitude.value * 180 / kPi, 55.754, 1e-9);
    EXPECT_NEAR(record.position.longitude.value * 180 / kPi, 37.617, 1e-9);
    expected.position = record.position;
    expectSameRecord(record, expected);
}

// --- text assembly ---

TEST_F(NmeaParserTest, ASentenceWaitsUntil83CharactersFollowItsDollar) {
    const std::string rmc = sentence(kRmc);
    ASSERT_LT(rmc.size(), 84u);
    EXPECT_EQ(parser.parse(rmc.data(), rmc.size()), 0);
    EXPECT_EQ(parser.pendingText(), rmc);
    EXPECT_FALSE(record.position.isValid());

    // Brings the pending text to 83 characters, the '$' and 82 behind it. The single blank sent
    // afterwards is the 83rd, and it releases the sentence.
    const std::string fill(83 - (rmc.size() - 1) - 1, ' '); // one short of 83 after the '$'
    EXPECT_EQ(parser.parse(fill.data(), fill.size()), 0);
    EXPECT_EQ(parser.pendingText().size(), 83u);
    EXPECT_EQ(parser.parse(" ", 1), SentenceFlags::RMC);
    EXPECT_TRUE(parser.pendingText().empty());
    EXPECT_TRUE(record.position.isValid());
}

TEST_F(NmeaParserTest, TheLastSentenceOfABurstWaitsForTheNextBurst) {
    const std::string burst = sentence(kRmc) + sentence(kGga);
    // The GGA supplies the characters the RMC is waiting for, but has too few behind its own '$'
    // and stays pending until the GSA arrives.
    EXPECT_EQ(parser.parse(burst.data(), burst.size()), SentenceFlags::RMC);
    EXPECT_EQ(parser.pendingText(), sentence(kGga));
    const std::string next = sentence(kGsa);
    EXPECT_EQ(parser.parse(next.data(), next.size()), SentenceFlags::GGA);
    EXPECT_EQ(parser.pendingText(), next);
}

TEST_F(NmeaParserTest, TextBeforeTheFirstDollarAndTextWithoutDollarIsDropped) {
    // The "GPRMC,junk" line looks like a sentence but has no '$', so it goes the way of the
    // header.
    const std::string text = "# header, with commas\r\nGPRMC,junk\r\n" + sentence(kRmc) + padding();
    EXPECT_EQ(parser.parse(text.data(), text.size()), SentenceFlags::RMC);
    const std::string noDollar = "no sentence here at all";
    EXPECT_EQ(parser.parse(noDollar.data(), noDollar.size()), 0);
    EXPECT_TRUE(parser.pendingText().empty());
    // A null pointer is accepted along with a length of 0.
    EXPECT_EQ(parser.parse(nullptr, 0), 0);
}

TEST_F(NmeaParserTest, AZeroByteEndsTheTextOfTheRead) {
    std::string text = sentence(kRmc) + padding();
    text += '\0';
    text += sentence(kGga) + padding();
    EXPECT_EQ(parser.parse(text.data(), text.size()), SentenceFlags::RMC);
    EXPECT_TRUE(parser.pendingText().empty());
    EXPECT_EQ(record.satellitesUsed, 0) << "the GGA after the zero byte is lost";

    // A sentence cut by a zero byte waits as pending text and can still be completed.
    const std::string gga = sentence(kGga);
    // The first 20 characters arrive before the zero byte. "lost" must not be joined to them, or
    // the rest sent below would not complete the sentence.
    std::string cut = gga.substr(0, 20);
    cut += '\0';
    cut += "lost";
    EXPECT_EQ(parser.parse(cut.data(), cut.size()), 0);
    EXPECT_EQ(parser.pendingText(), gga.substr(0, 20));
    EXPECT_EQ(feed(gga.substr(20)), SentenceFlags::GGA);
    EXPECT_EQ(record.satellitesUsed, 8);
}

TEST_F(NmeaParserTest, DroppedPendingTextCannotCompleteASentence) {
    const std::string rmc = sentence(kRmc);
    parser.parse(rmc.data(), 30);
    parser.dropPendingText();
    EXPECT_TRUE(parser.pendingText().empty());
    // The second half has no '$' of its own, so without the dropped half it is passed over as
    // loose text.
    EXPECT_EQ(feed(rmc.substr(30)), 0);
    EXPECT_FALSE(record.position.isValid());
}

TEST_F(NmeaParserTest, ReportsEveryAcceptedSentenceAndSkipsOthers) {
    const std::string text = sentence("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K") + sentence(kRmc) +
                             sentence(kGga) + sentence("GPXYZ,1,2,3") + sentence(kGsa) +
                             sentence(kGsv) + sentence(kGll) + sentence(kPgrmz);
    // The six accepted kinds, RMC, GGA, GSA, GSV, GLL and PGRMZ, each give one bit; VTG and the
    // unknown XYZ add none.
    EXPECT_EQ(feed(text), 0x3F);
}

// The log mixes every sentence with fixes that move, so that a misplaced boundary shows.
std::string mixedLog() {
    std::string log = "# a capture\n";
    for (int i = 0; i < 20; ++i) {
        char time[16];
        std::snprintf(time, sizeof time, "1235%02d", i);
        char lat[16];
        // Latitude moves with each round: round 3 gives 4803.0041, that is 48 degrees and 3.0041
        // minutes.
        std::snprintf(lat, sizeof lat, "48%02d.%04d", i, 38 + i);
        log += sentence(std::string("GPRMC,") + time + ",A," + lat + ",N,01131.000,E,0" +
                        std::to_string(20 + i) + ".4,084.4,230394,003.1,W");
        log += sentence(std::string("GPGGA,") + time + "," + lat + ",N,01131.000,E,1,08,0.9,5" +
                        std::to_string(40 + i) + ".4,M,46.9,M,,");
        log += sentence(kGsa);
        log += sentence("GPGSV,2," + std::to_string(1 + i % 2) + ",08,0" + std::to_string(i % 10) +
                        ",40,083,46,02,17,308,41,12,07,344,39,14,22,228,4" + std::to_string(i % 10));
        // Every third round adds a sentence without a checksum, so both forms occur among the
        // pieces.
        if (i % 3 == 0)
            log += bare(kPgrmz);
        log += "$GPTXT,01,01,02,some text\n";
        // Ten characters without a line end; the '$' of the next round has to end this fragment.
        log += sentence(kGll).substr(0, 10); // a cut sentence, as after a lost byte
    }
    return log;
}

TEST_F(NmeaParserTest, AnySplitOfTheTextParsesAsTheWholeText) {
    const std::string log = mixedLog();
    GPSInfo whole;
    NmeaParser wholeParser(whole);
    // The log parsed in one call is the yardstick for the flags, the record and the pending text
    // of every split.
    const int32_t wholeFlags = wholeParser.parse(log.data(), log.size());

    // 82, 83 and 84 lie around the number of characters a sentence waits for, and a size of 1 puts
    // a boundary at every place.
    for (size_t chunk : {size_t{1}, size_t{2}, size_t{7}, size_t{82}, size_t{83}, size_t{84},
                         size_t{100}, size_t{512}}) {
        GPSInfo pieces;
        NmeaParser piecesParser(pieces);
        int32_t flags = 0;
        for (size_t at = 0; at < log.size(); at += chunk)
            flags |= piecesParser.parse(log.data() + at, std::min(chunk, log.size() - at));
        SCOPED_TRACE("chunk " + std::to_string(chunk));
        EXPECT_EQ(flags, wholeFlags);
        // The leftover text must agree as well, since it decides how the next read would be
        // understood.
        EXPECT_EQ(piecesParser.pendingText(), wholeParser.pendingText());
        expectSameRecord(pieces, whole);
    }
}

TEST_F(NmeaParserTest, ByteAtATimeParsesEachSentenceWhen83CharactersFollowIt) {
    const std::string log = sentence(kRmc) + sentence(kGga) + sentence(kGsa) + padding();
    std::vector<std::pair<size_t, int32_t>> fired;
    for (size_t i = 0; i < log.size(); ++i) {
        if (const int32_t flags = parser.parse(&log[i], 1))
            fired.emplace_back(i, flags);
    }
    const size_t gga = log.find("$GPGGA");
    const size_t gsa = log.find("$GPGSA");
    // Offsets count from 0, so the byte at the start of a sentence plus 83 is the 83rd behind its
    // '$'. Each sentence fires on exactly that byte, not at its own line end.
    const std::vector<std::pair<size_t, int32_t>> expected = {
        {0 + 83, SentenceFlags::RMC}, {gga + 83, SentenceFlags::GGA}, {gsa + 83, SentenceFlags::GSA}};
    EXPECT_EQ(fired, expected);
}

// --- checksums ---

TEST_F(NmeaParserTest, AcceptsCorrectLowerCaseAndMissingChecksums) {
    EXPECT_EQ(feed(sentence(kRmc)), SentenceFlags::RMC);
    std::string lower = sentence(kPgrmz); // "*1B"
    const size_t star = lower.find('*');
    // Only the second digit is a letter, so lowering it is enough. The assertion below makes sure
    // the text did change, as it would not if both digits were numerals.
    lower[star + 2] = static_cast<char>(std::tolower(lower[star + 2]));
    ASSERT_NE(lower, sentence(kPgrmz));
    EXPECT_EQ(feed(lower), SentenceFlags::PGRMZ);
    EXPECT_EQ(feed(bare(kGga)), SentenceFlags::GGA);
}

TEST_F(NmeaParserTest, AWrongChecksumRefusesTheSentenceBeforeAnythingIsStored) {
    auto oneOff = [](const std::string& body) {
        char hex[8];
        // Flipping the lowest bit gives a checksum that is well formed but wrong by one bit.
        std::snprintf(hex, sizeof hex, "*%02X", nmeatest::checksumOf(body) ^ 1u);
        return std::string(hex);
    };
    struct Case {
        std::string body;
        std::string checksum; // what stands after the fields instead of the correct "*hh"
    };
    // Besides wrong values there are a digit that is not hexadecimal, a single digit and a lone
    // star. A star calls for a full checksum, while a sentence without any star is accepted.
    const std::vector<Case> cases = {
        {kRmc, oneOff(kRmc)}, {kGga, oneOff(kGga)}, {kGsa, oneOff(kGsa)},
        {kGsv, oneOff(kGsv)}, {kGll, oneOff(kGll)}, {kPgrmz, oneOff(kPgrmz)},
        {"GPRMC,123519,V,,,,,,,230394,,", oneOff("GPRMC,123519,V,,,,,,,230394,,")},
        {kGga, "*G5"}, {kGsa, "*3"}, {kRmc, "*"},
    };
    for (const Case& c : cases) {
        const std::string text = "$" + c.body + c.checksum + "\r\n";
        SCOPED_TRACE(text);
        // Copied anew for each case, so a field stored before the checksum was tested would show
        // at that very case.
        const GPSInfo before = record;
        EXPECT_EQ(feed(text), 0);
        expectSameRecord(record, before);
    }
}

// --- the sentences ---

TEST_F(NmeaParserTest, RecommendedMinimumStoresItsFieldsAndDate) {
    EXPECT_EQ(feed(sentence(kRmc)), SentenceFlags::RMC);
    EXPECT_EQ(record.status, 'A');
    EXPECT_DOUBLE_EQ(record.position.latitude.value, radians(48, 7.038));
    EXPECT_DOUBLE_EQ(record.position.longitude.value, radians(11, 31.0));
    EXPECT_TRUE(record.position.isValid());
    EXPECT_EQ(record.speedKnots, 22.4);
    EXPECT_EQ(record.course, 84.4);
    EXPECT_EQ(record.fixDateTime.value, oleValue(1994, 3, 23, 12, 35, 19));
    // The same moment as seconds since 1970 in UTC: 1994-03-23 begins at 764380800, and 12:35:19
    // adds 45319.
    EXPECT_EQ(record.fixTime, 764426119);
}

TEST_F(NmeaParserTest, WarningWithEmptyFieldsStoresTimeAndStatusOnly) {
    feed(sentence(kRmc));
    const GPSInfo before = record;
    // The date field is empty, so the new time joins the day kept from the sentence before.
    // Without a position the sentence earns no flag.
    EXPECT_EQ(feed(sentence("GPRMC,235959,V,,,,,,,,,")), 0);
    EXPECT_EQ(record.status, 'V');
    EXPECT_EQ(record.fixDateTime.value, oleValue(1994, 3, 23, 23, 59, 59));
    EXPECT_EQ(record.speedKnots, before.speedKnots);
    EXPECT_EQ(record.course, before.course);
    EXPECT_EQ(record.position.latitude.value, before.position.latitude.value);
    EXPECT_EQ(record.position.longitude.value, before.position.longitude.value);

    // With a position filled in, the sentence earns its flag although its status is empty. The
    // empty speed is now stored as 0.0, where the sentence before left 22.4 in place.
    EXPECT_EQ(feed(sentence("GPRMC,000001,,4807.038,N,01131.000,E,,,,,")), SentenceFlags::RMC);
    EXPECT_EQ(record.status, ' ') << "an empty status reads as a blank";
    EXPECT_EQ(record.speedKnots, 0.0);
}

TEST_F(NmeaParserTest, FixDataStoresItsFields) {
    EXPECT_EQ(feed(sentence(kGga)), SentenceFlags::GGA);
    EXPECT_EQ(record.fixDateTime.value, oleValue(1899, 12, 30, 12, 35, 20))
        << "before the first date the day stays 1899-12-30";
    EXPECT_DOUBLE_EQ(record.position.latitude.value, radians(48, 7.038));
    EXPECT_EQ(record.satellitesUsed, 8);
    EXPECT_EQ(record.hdop, 0.9);
    EXPECT_EQ(record.altitude, 545.4);
    EXPECT_EQ(record.altitudeUnit, 'M');
}

TEST_F(NmeaParserTest, FixDataWithoutAFixStoresOnlyTheTime) {
    // Set to something other than 0, so that storing the "00" of a sentence without a fix would be
    // noticed.
    record.satellitesUsed = 5;
    EXPECT_EQ(feed(sentence("GPGGA,010203,,,,,0,00,99.9,,,,,,")), 0);
    EXPECT_EQ(record.fixDateTime.value, oleValue(1899, 12, 30, 1, 2, 3));
    EXPECT_EQ(record.satellitesUsed, 5);
    EXPECT_FALSE(record.position.isValid());
}

TEST_F(NmeaParserTest, ActiveSatellitesStoresModePrnsAndDops) {
    // 99 occurs nowhere in the sentence, so the zeros expected below show that empty fields are
    // written and not skipped.
    for (int32_t& prn : record.usedPrns)
        prn = 99;
    EXPECT_EQ(feed(sentence(kGsa)), SentenceFlags::GSA);
    EXPECT_EQ(record.fixMode, 3);
    const int32_t expected[12] = {4, 5, 0, 9, 12, 0, 0, 24, 0, 0, 0, 0};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(record.usedPrns[i], expected[i]) << i;
    EXPECT_EQ(record.pdop, 2.5);
    // GSA and GGA share this field; the one read last decides its value.
    EXPECT_EQ(record.hdop, 1.3);
    EXPECT_EQ(record.vdop, 2.1) << "the last field reads up to its checksum";
}

TEST_F(NmeaParserTest, GeographicPositionNeedsTimeAndStatus) {
    EXPECT_EQ(feed(sentence(kGll)), SentenceFlags::GLL);
    EXPECT_DOUBLE_EQ(record.position.latitude.value, radians(49, 16.45));
    // West is negative, as is south further down.
    EXPECT_DOUBLE_EQ(record.position.longitude.value, -radians(123, 11.12));
    EXPECT_EQ(record.fixDateTime.value, oleValue(1899, 12, 30, 22, 54, 44));

    // The older form without time stores its position but earns no flag.
    EXPECT_EQ(feed(sentence("GPGLL,5000.00,S,00100.00,E")), 0);
    EXPECT_DOUBLE_EQ(record.position.latitude.value, -radians(50, 0.0));
    EXPECT_EQ(feed(sentence("GPGLL,5000.00,S,00100.00,E,010101")), 0) << "no status field";
    EXPECT_EQ(record.fixDateTime.value, oleValue(1899, 12, 30, 1, 1, 1));
}

TEST_F(NmeaParserTest, ProprietaryAltitude) {
    EXPECT_EQ(feed(sentence(kPgrmz)), SentenceFlags::PGRMZ);
    // The number is kept as sent, although its unit field says f.
    EXPECT_EQ(record.altitudePgrmz, 246.0);
    EXPECT_EQ(feed(sentence("PGRMZ")), 0);
}

TEST_F(NmeaParserTest, FieldsStoredBeforeAFailureStay) {
    feed(sentence(kRmc));
    const GPSInfo before = record;
    // Day 32: everything up to the date is stored, the date and what follows it is not.
    EXPECT_EQ(feed(sentence("GPRMC,101010,A,5000.000,N,00200.000,W,001.5,270.0,320394,,")), 0);
    EXPECT_EQ(record.status, 'A');
    EXPECT_DOUBLE_EQ(record.position.latitude.value, radians(50, 0.0));
    EXPECT_EQ(record.speedKnots, 1.5);
    EXPECT_EQ(record.course, 270.0);
    EXPECT_EQ(record.fixDateTime.value, oleValue(1994, 3, 23, 10, 10, 10));

    // A fix sentence cut after its dilution: satellites and dilution stored, altitude not.
    EXPECT_EQ(feed(bare("GPGGA,101011,5000.000,N,00200.000,W,1,05,2.5")), 0);
    EXPECT_EQ(record.satellitesUsed, 5);
    EXPECT_EQ(record.hdop, 2.5);
    EXPECT_EQ(record.altitude, before.altitude);

    // An hour of 24 refuses the time and everything after it.
    EXPECT_EQ(feed(sentence("GPRMC,241010,V,4000.000,N,00200.000,W,009.5,,,")), 0);
    EXPECT_EQ(record.status, 'A');
    EXPECT_EQ(record.speedKnots, 1.5);
}

TEST_F(NmeaParserTest, ASentenceNeverBorrowsFieldsFromTheNextLine) {
    // LF-only line ends and a sentence cut short by the next '$' both end the fields.
    EXPECT_EQ(feed("$GPGLL,4916.45,N,12311.12,W\n$GPGGA,225444,4916.45,N,12311.12,W,1,08,0.9,1,M\n"),
              SentenceFlags::GGA);
    EXPECT_EQ(feed("$GPGSA,A,3,04,05$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W\n"),
              SentenceFlags::RMC);
    // The mode and the satellites in front of the cut are stored, although the GSA itself earned
    // no flag.
    EXPECT_EQ(record.fixMode, 3);
    EXPECT_EQ(record.usedPrns[1], 5);
}

// --- satellites in view ---

class SatellitesInViewTest : public NmeaParserTest {
protected:
    // -1 is put into every entry beforehand, so a test can tell an entry that was never written
    // from one that was set to 0.
    void SetUp() override {
        for (int i = 0; i < GPSInfo::kMaxSatellites; ++i)
            record.satellites[i] = {-1, -1, -1, -1};
    }

    // Builds one message whose values follow from the satellite number: satellite 9 has elevation
    // 19, azimuth 109 and signal 29. A value stored in the wrong field or entry is thus
    // recognisable.
    static std::string message(int count, int number, int inView, int first, int blocks) {
        std::string body = "GPGSV," + std::to_string(count) + "," + std::to_string(number) + "," +
                           std::to_string(inView);
        for (int k = 0; k < blocks; ++k) {
            const int prn = first + k;
            body += "," + std::to_string(prn) + "," + std::to_string(prn + 10) + "," +
                    std::to_string(prn + 100) + "," + std::to_string(prn + 20);
        }
        return sentence(body);
    }
};

TEST_F(SatellitesInViewTest, ASeriesOfTwelveFillsTheTable) {
    // Message n begins with satellite 4 * (n - 1) + 1, so the second one carries 5 to 8 and fills
    // entries 4 to 7.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(feed(message(3, n, 12, 4 * (n - 1) + 1, 4)), SentenceFlags::GSV) << n;
    EXPECT_EQ(record.satellitesInView, 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(record.satellites[i].prn, i + 1);
        EXPECT_EQ(record.satellites[i].elevation, i + 11);
        EXPECT_EQ(record.satellites[i].azimuth, i + 101);
        EXPECT_EQ(record.satellites[i].snr, i + 21);
    }
}

TEST_F(SatellitesInViewTest, ASeriesOfNineLeavesTheLastThreeEntries) {
    // The third message has one block, for entry 8. The blocks it lacks must not clear the entries
    // behind it.
    EXPECT_EQ(feed(message(3, 1, 9, 1, 4) + message(3, 2, 9, 5, 4) + message(3, 3, 9, 9, 1)),
              SentenceFlags::GSV);
    EXPECT_EQ(record.satellitesInView, 9);
    EXPECT_EQ(record.satellites[8].prn, 9);
    EXPECT_EQ(record.satellites[8].snr, 29);
    for (int i = 9; i < 12; ++i)
        EXPECT_EQ(record.satellites[i].prn, -1) << i;
}

TEST_F(SatellitesInViewTest, AMessageNumberOutsideOneToThreeLeavesTheTable) {
    // Each message covers four entries, so number 4 would begin at entry 12, just past a table of
    // twelve, and 0 or -1 would begin in front of it.
    for (int number : {0, 4, -1}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(feed(message(4, number, 16, 1, 4)), 0);
        for (const SatelliteInfo& s : record.satellites)
            EXPECT_EQ(s.prn, -1);
        EXPECT_EQ(record.satellitesInView, 16) << "the count read before the check stays";
    }
}

TEST_F(SatellitesInViewTest, EmptySignalsAndEmptySeries) {
    // The first block ends in an empty signal, the second has an empty elevation and azimuth; each
    // empty field is stored as 0. The third entry has no block and keeps its -1.
    EXPECT_EQ(feed(sentence("GPGSV,1,1,02,07,79,048,,08,,,42")), SentenceFlags::GSV);
    EXPECT_EQ(record.satellites[0].prn, 7);
    EXPECT_EQ(record.satellites[0].snr, 0);
    EXPECT_EQ(record.satellites[1].elevation, 0);
    EXPECT_EQ(record.satellites[1].snr, 42);
    EXPECT_EQ(record.satellites[2].prn, -1);

    // A series without satellites is still a valid report and earns its flag, which is how the
    // count gets back to 0.
    EXPECT_EQ(feed(sentence("GPGSV,1,1,00")), SentenceFlags::GSV);
    EXPECT_EQ(record.satellitesInView, 0);
}

TEST_F(SatellitesInViewTest, ABlockCutShortFailsButKeepsEarlierBlocks) {
    // Message 2 starts at entry 4. The second block ends after its elevation, and entry 5 shows
    // that fields are stored one by one: number and elevation are new, the azimuth is still -1.
    EXPECT_EQ(feed(sentence("GPGSV,2,2,08,05,40,083,46,06,17")), 0);
    EXPECT_EQ(record.satellites[4].prn, 5);
    EXPECT_EQ(record.satellites[4].snr, 46);
    EXPECT_EQ(record.satellites[5].prn, 6);
    EXPECT_EQ(record.satellites[5].elevation, 17);
    EXPECT_EQ(record.satellites[5].azimuth, -1);
}

// --- interval learning and vertical speed ---

std::string rmcAt(int hour, int minute, int second, const std::string& speed = "010.0") {
    char time[16];
    std::snprintf(time, sizeof time, "%02d%02d%02d", hour, minute, second);
    return sentence(std::string("GPRMC,") + time + ",A,4807.038,N,01131.000,E," + speed +
                    ",084.4,230394,,");
}

TEST_F(NmeaParserTest, LearnsTheIntervalFromTwoEqualSteps) {
    struct Case {
        std::vector<int> seconds;
        int32_t interval;
    };
    // An interval is taken over when two steps in a row are equal. Steps of 15 still count and
    // steps of 16 or 0 do not. The minute is fixed, so 55 followed by 10 is a step backwards.
    // After 10, 12, 14 the interval 2 stays through a single step of 1 and changes with the second
    // one.
    const std::vector<Case> cases = {
        {{10, 11}, 0},         {{10, 11, 12}, 1},     {{10, 12}, 0},
        {{10, 12, 14}, 2},     {{40, 55, 10}, 0},     {{58, 59, 0, 1}, 0},
        {{0, 15, 30}, 15},     {{0, 16, 32}, 0},      {{20, 20, 20}, 0},
        {{10, 12, 14, 15}, 2}, {{10, 12, 14, 15, 16}, 1},
    };
    for (const Case& c : cases) {
        // Each case needs its own parser, since the times of the case before would count as steps.
        GPSInfo fresh;
        NmeaParser learner(fresh);
        std::string text;
        for (int s : c.seconds)
            text += rmcAt(12, 0, s);
        // Without text behind it the last RMC would stay pending, and its step would not be
        // counted.
        text += padding();
        learner.parse(text.data(), text.size());
        EXPECT_EQ(fresh.fixInterval, c.interval) << ::testing::PrintToString(c.seconds);
    }
}

TEST_F(NmeaParserTest, VerticalSpeedFollowsAltitudeWhileMoving) {
    auto gga = [](const std::string& altitude) {
        return sentence("GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9," + altitude + ",M,,,,");
    };
    // Set by hand, because no two equal steps have been seen yet. The RMC times below are also two
    // seconds apart, so what is learned from them agrees with it.
    record.fixInterval = 2;
    feed(rmcAt(1, 0, 0, "010.0") + gga("100.0"));
    EXPECT_EQ(record.verticalSpeed, 0.0) << "the first fix data is its own reference";
    feed(gga("104.0"));
    // The climb from 100 to 104 over an interval of 2 gives 2.0.
    EXPECT_EQ(record.verticalSpeed, 2.0);

    // Standing still (speed exactly 0.0): neither the speed nor the reference changes.
    feed(rmcAt(1, 0, 2, "000.0") + gga("150.0"));
    EXPECT_EQ(record.verticalSpeed, 2.0);
    // A speed of 0.001 already counts as moving. The climb is taken from 104, so (110 - 104) / 2 =
    // 3; had 150 become the reference, the result would be negative.
    feed(rmcAt(1, 0, 4, "000.001") + gga("110.0"));
    EXPECT_EQ(record.verticalSpeed, 3.0) << "measured from 104, the last reference";

    // With an interval of 0 there is nothing to divide by, so the old speed stays while the
    // reference moves to 200. The next altitude of 201 then gives 1.0.
    record.fixInterval = 0;
    feed(gga("200.0"));
    EXPECT_EQ(record.verticalSpeed, 3.0);
    record.fixInterval = 1;
    feed(gga("201.0"));
    EXPECT_EQ(record.verticalSpeed, 1.0) << "the reference moved on without an interval";
}

TEST_F(NmeaParserTest, TheFirstFixDataSetsTheReferenceEvenWhenStandingStill) {
    record.fixInterval = 1;
    // No speed has been received yet, so the record still counts as standing still. 50.0 is taken
    // as the reference all the same, and 53.5 later gives 3.5.
    feed(sentence("GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9,50.0,M,,,,"));
    feed(rmcAt(1, 0, 0, "001.0"));
    feed(sentence("GPGGA,123521,4807.038,N,01131.000,E,1,08,0.9,53.5,M,,,,"));
    EXPECT_EQ(record.verticalSpeed, 3.5);
}

// --- damaged and hostile input ---

TEST_F(NmeaParserTest, GarbageNeverHurtsTheSentencesAroundIt) {
    // A fixed seed gives the same damage in every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string text;
    for (int i = 0; i < 300; ++i) {
        // A quarter of the rounds are random bytes and a quarter are an RMC with one byte
        // overwritten. The other half are sentence starts followed by up to 49 commas.
        const int kind = static_cast<int>(random() % 4);
        if (kind == 0) {
            for (int k = 0; k < 200; ++k)
                text += static_cast<char>(random() % 256 == 0 ? 1 : random() % 256);
        } else if (kind == 1) {
            std::string s = sentence(kRmc);
            s[random() % s.size()] = static_cast<char>(random() % 256);
            text += s;
        } else {
            text += "$GPG" + std::string(random() % 50, ',') + "\r\n";
        }
    }
    // Pieces of 97 bytes do not line up with the sentences, so the cuts fall at changing places.
    for (size_t at = 0; at < text.size(); at += 97)
        parser.parse(text.data() + at, std::min<size_t>(97, text.size() - at));
    // The line end in front closes whatever damaged sentence is still pending, so that it cannot
    // swallow the good one.
    const std::string good = "\r\n" + sentence(kGga);
    // Masked, because a sentence left over from the damaged text may be finished by this read and
    // add its own flag.
    EXPECT_EQ(feed(good) & SentenceFlags::GGA, SentenceFlags::GGA);
    EXPECT_EQ(record.altitude, 545.4);
    EXPECT_LE(parser.pendingText().size(), NmeaParser::kLookahead);
}

TEST_F(NmeaParserTest, OverlongFieldsReadAsFiniteNumbers) {
    // Sent without a checksum. The integer stops at its largest value and the decimals at the
    // finite limits, so later arithmetic does not meet an infinity.
    const std::string huge(5000, '9');
    EXPECT_EQ(feed(bare("GPGGA,123520,4807.038,N,01131.000,E,1," + huge + "," + huge + ".5,-" +
                        huge + ",M")),
              SentenceFlags::GGA);
    EXPECT_EQ(record.satellitesUsed, 2147483647);
    EXPECT_TRUE(std::isfinite(record.hdop));
    EXPECT_GT(record.hdop, 1e300);
    EXPECT_TRUE(std::isfinite(record.altitude));
    EXPECT_LT(record.altitude, -1e300);
    // The first two digits are the degrees and all the rest is minutes, so 3000 zeros in front of
    // 7.5 leave 48 degrees 7.5 minutes.
    EXPECT_EQ(feed(bare("GPRMC,123519,A,48" + std::string(3000, '0') + "7.5,N,01131.000,E,1,2,,")),
              SentenceFlags::RMC);
    EXPECT_DOUBLE_EQ(record.position.latitude.value, radians(48, 7.5));
}

// Each of these would take minutes with a scan that grows with the square of the text.
TEST_F(NmeaParserTest, LongDamagedTextsFinish) {
    const size_t size = 10u << 20;
    struct Case {
        const char* name;
        std::string text;
    };
    // Each text is 10 MiB and lacks one thing a scan might look for: a dollar sign, a line end,
    // commas or a carriage return. A search that ran to the end of the text again for each
    // sentence would show here.
    std::vector<Case> cases;
    cases.push_back({"no dollar", std::string(size, 'x')});
    cases.push_back({"no line end", "$GPGGA" + std::string(size, ',')});
    std::string dollars;
    while (dollars.size() < size)
        dollars += "$GPGGA";
    cases.push_back({"no commas", dollars});
    std::string joined;
    const std::string body = "$" + kGsa;
    while (joined.size() < size)
        joined += body;
    cases.push_back({"no CR", joined});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GPSInfo fresh;
        NmeaParser fresher(fresh);
        fresher.parse(c.text.data(), c.text.size());
        // However long the damaged text is, what is carried over to the next read stays within the
        // lookahead.
        EXPECT_LE(fresher.pendingText().size(), NmeaParser::kLookahead);
    }
    GPSInfo fresh;
    NmeaParser fresher(fresh);
    // Here the '$' of the next copy ends the last field, so the vertical dilution must read 2.1
    // without a line end or a checksum.
    EXPECT_EQ(fresher.parse(joined.data(), joined.size()), SentenceFlags::GSA);
    EXPECT_EQ(fresh.vdop, 2.1);
}

// A receiver sending at the wrong baud rate gives endless text without a '$': 100 MB of it,
// whole or in the library's 4096-byte reads, is passed over and the next sentence is read.
TEST_F(NmeaParserTest, AHundredMegabyteLineWithoutADollarIsPassedOver) {
    const std::string noise(100u << 20, 'x');
    // The '$' of the started GLL ends the GSA, which has no line end of its own.
    const std::string after = "$" + kGsa + "$GPGLL";
    for (const size_t piece : {noise.size(), size_t{4096}}) {
        SCOPED_TRACE(piece);
        GPSInfo fresh;
        NmeaParser fresher(fresh);
        for (size_t at = 0; at < noise.size(); at += piece)
            EXPECT_EQ(fresher.parse(noise.data() + at, std::min(piece, noise.size() - at)), 0);
        EXPECT_TRUE(fresher.pendingText().empty());
        // Commas in the length of the lookahead follow, enough to release the GSA. The mask below
        // ignores a flag that other text might add.
        const std::string tail = after + std::string(NmeaParser::kLookahead, ',');
        EXPECT_EQ(fresher.parse(tail.data(), tail.size()) & SentenceFlags::GSA, SentenceFlags::GSA);
        EXPECT_EQ(fresh.vdop, 2.1);
    }
}

// --- real receivers ---

using korvtest::captureFiles;

TEST(NmeaParserCaptureTest, CapturesParseTheSameInAnyPieces) {
    const std::vector<std::string> files = captureFiles();
    // Without captures the test is reported as skipped, so a run that compared nothing is not
    // taken for a pass.
    if (files.empty())
        GTEST_SKIP() << korvtest::skipReasonForCaptures();
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // Binary mode keeps the line ends and any odd bytes as the receiver sent them.
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        GPSInfo whole;
        NmeaParser wholeParser(whole);
        const int32_t wholeFlags = wholeParser.parse(text.data(), text.size());
        // Single bytes, a small odd size and the library's read size, each compared with the file
        // parsed in one call.
        for (size_t chunk : {size_t{1}, size_t{13}, size_t{4096}}) {
            GPSInfo pieces;
            NmeaParser piecesParser(pieces);
            int32_t flags = 0;
            for (size_t at = 0; at < text.size(); at += chunk)
                flags |= piecesParser.parse(text.data() + at, std::min(chunk, text.size() - at));
            EXPECT_EQ(flags, wholeFlags) << "chunk " << chunk;
            expectSameRecord(pieces, whole);
        }
    }
}

// The number after "key": in a JSON report of gpsd's, if the report has it.
bool jsonNumber(const std::string& json, const std::string& key, double& value) {
    const size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos)
        return false;
    // Skips the key, its two quotes and the colon: for lat that is 3 + 3 = 6 characters. strtod
    // then stops at the comma or brace behind the number.
    value = std::strtod(json.c_str() + at + key.size() + 3, nullptr);
    return true;
}

// gpsd decoded the same captures; each position sentence it accepted is echoed before the
// report it produced. Every such RMC and GGA with a fix must give the same position here, and
// RMC the same time, speed and course, GGA the same altitude.
TEST(NmeaParserCaptureTest, PositionsAgreeWithGpsd) {
    const std::vector<std::string> files = captureFiles();
    if (files.empty())
        GTEST_SKIP() << korvtest::skipReasonForCaptures();
    int compared = 0;
    for (const std::string& file : files) {
        std::ifstream in(file + ".chk");
        std::string line;
        std::string pendingSentence;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.rfind("$", 0) == 0) {
                // A sentence of another kind clears the pending one, so a report is not matched
                // with a position it did not come from.
                pendingSentence = line.rfind("$GPRMC,", 0) == 0 || line.rfind("$GPGGA,", 0) == 0
                                      ? line : std::string();
                continue;
            }
            if (pendingSentence.empty() || line.rfind("{\"class\":\"TPV\"", 0) != 0)
                continue;
            const std::string nmea = pendingSentence;
            // Cleared before the checks, so one sentence is compared with at most one report even
            // when several follow it.
            pendingSentence.clear();
            double lat = 0.0;
            double lon = 0.0;
            double mode = 0.0;
            // Modes below 2 mean that gpsd has no fix, and a report without both coordinates gives
            // nothing to compare.
            if (!jsonNumber(line, "mode", mode) || mode < 2 || !jsonNumber(line, "lat", lat) ||
                !jsonNumber(line, "lon", lon))
                continue;
            // Character 3 follows the '$' and the two-letter talker: R in $GPRMC, G in $GPGGA.
            const bool rmc = nmea[3] == 'R';
            if (rmc && nmea.find(",A,") == std::string::npos)
                continue;
            GPSInfo record;
            record.speedKnots = 1.0;
            NmeaParser parser(record);
            // getline took the line end away, so it is put back, and the padding releases the
            // sentence within this one call.
            const std::string text = nmea + "\r\n" + padding();
            const int32_t flags = parser.parse(text.data(), text.size());
            SCOPED_TRACE(file + ": " + nmea);
            EXPECT_EQ(flags, rmc ? SentenceFlags::RMC : SentenceFlags::GGA);
            EXPECT_NEAR(record.position.latitude.value * 180 / kPi, lat, 1e-7);
            EXPECT_NEAR(record.position.longitude.value * 180 / kPi, lon, 1e-7);
            double value = 0.0;
            if (rmc && jsonNumber(line, "speed", value)) {
                // gpsd reports metres per second. A knot is 1852 metres an hour, so 10 knots are
                // about 5.144.
                EXPECT_NEAR(record.speedKnots * 1852.0 / 3600.0, value, 1e-3);
            }
            if (rmc && jsonNumber(line, "track", value)) {
                EXPECT_NEAR(record.course, value, 1e-6);
            }
            const size_t timeAt = line.find("\"time\":\"");
            if (rmc && timeAt != std::string::npos) {
                CalendarTime t;
                ASSERT_TRUE(OleCalendar::toCalendar(record.fixDateTime.value, t));
                char iso[32];
                std::snprintf(iso, sizeof iso, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month,
                              t.day, t.hour, t.minute, t.second);
                // The text starts behind the 8 characters of the key and its opening quote. 19
                // characters reach up to the seconds and leave out a fraction.
                EXPECT_EQ(line.substr(timeAt + 8, 19), iso);
            }
            if (!rmc && record.altitudeUnit == 'M' && jsonNumber(line, "altMSL", value)) {
                EXPECT_NEAR(record.altitude, value, 1e-6);
            }
            ++compared;
        }
    }
    // A missing .chk file just yields no lines, so without this count the test could pass having
    // compared nothing.
    EXPECT_GT(compared, 100);
}

} // namespace
} // namespace sentrel
