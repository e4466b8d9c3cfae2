// The sentences of every satellite system's talker, the fields NMEA 4.10 and 4.11 add, and the
// satellites of receivers that see several systems at once: the merged table of one epoch's
// GSV series and the union of its GSA sentences.

#include "positioning/NmeaParser.h"

#include "positioning/NmeaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sentrel {
namespace {

using nmeatest::expectSameRecord;
using nmeatest::padding;
using nmeatest::sentence;

const std::string kTalkers[] = {"GP", "GN", "GL", "GA", "GB", "BD", "GQ", "GI"};

class TalkerSentencesTest : public nmeatest::ParserFixture {};

// The same fields under each talker, and with the fields of NMEA 4.10 and 4.11 after them:
// RMC's mode and navigation status, GSA's system, GSV's signal.
TEST_F(TalkerSentencesTest, EveryTalkerDecodesLikeGpsWithTheNewerFieldsPassedOver) {
    struct Sentence {
        const char* type;
        const char* fields;
        const char* newer;
        int32_t flag;
    };
    const Sentence sentences[] = {
        {"RMC", ",123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", ",A,V",
         SentenceFlags::RMC},
        {"GGA", ",123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", "",
         SentenceFlags::GGA},
        {"GSA", ",A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1", ",1", SentenceFlags::GSA},
        {"GSV", ",1,1,03,01,40,083,46,02,17,308,41,12,07,344,39", ",1", SentenceFlags::GSV},
        {"GLL", ",4916.45,N,12311.12,W,225444,A", ",A", SentenceFlags::GLL},
    };
    for (const Sentence& s : sentences) {
        GPSInfo expected;
        NmeaParser gps(expected);
        const std::string plain = sentence(std::string("GP") + s.type + s.fields) + padding();
        ASSERT_EQ(gps.parse(plain.data(), plain.size()), s.flag) << s.type;
        for (const std::string& talker : kTalkers) {
            for (const bool newer : {false, true}) {
                SCOPED_TRACE(talker + s.type + (newer ? " with the newer fields" : ""));
                GPSInfo decoded;
                NmeaParser parser(decoded);
                const std::string text =
                    sentence(talker + s.type + s.fields + (newer ? s.newer : "")) + padding();
                EXPECT_EQ(parser.parse(text.data(), text.size()), s.flag);
                expectSameRecord(decoded, expected);
            }
        }
    }
}

TEST_F(TalkerSentencesTest, OtherTalkersAreSkipped) {
    for (const char* talker : {"GX", "BG", "Gp", "gp", "IN", "QZ", "PG"}) {
        SCOPED_TRACE(talker);
        EXPECT_EQ(feed(sentence(std::string(talker) +
                                "RMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,,")),
                  0);
    }
}

// A GSV message in the layout of the tests: blocks of {prn, elevation, azimuth, snr}.
struct Block {
    int prn;
    int snr;
};

std::string gsv(const std::string& talker, int count, int number, int inView,
                const std::vector<Block>& blocks, const std::string& signal = "") {
    std::string body = talker + "GSV," + std::to_string(count) + "," + std::to_string(number) +
                       "," + std::to_string(inView);
    for (const Block& b : blocks) {
        body += "," + std::to_string(b.prn) + ",45," + std::to_string(100 + b.prn) + "," +
                (b.snr > 0 ? std::to_string(b.snr) : "");
    }
    return sentence(body + signal);
}

const std::string kRmc =
    sentence("GNRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,,,A,V");

class SkyTest : public TalkerSentencesTest {
  protected:
    void SetUp() override {
        for (SatelliteInfo& s : record.satellites)
            s = {-1, -1, -1, -1};
    }

    std::vector<Block> table() const {
        std::vector<Block> out;
        for (const SatelliteInfo& s : record.satellites)
            out.push_back({s.prn, s.snr});
        return out;
    }

    // One epoch of a receiver with GPS, GLONASS and Galileo: 6 + 5 + 4 satellites.
    static std::string threeSystems() {
        return gsv("GP", 2, 1, 6, {{2, 40}, {5, 30}, {9, 45}, {12, 0}}) +
               gsv("GP", 2, 2, 6, {{17, 33}, {25, 38}}) +
               gsv("GL", 2, 1, 5, {{65, 38}, {66, 30}, {70, 47}, {71, 22}}) +
               gsv("GL", 2, 2, 5, {{80, 41}}, ",1") +
               gsv("GA", 1, 1, 4, {{3, 45}, {7, 38}, {11, 29}, {30, 36}}, ",7");
    }
};

void expectTable(const std::vector<Block>& table, const std::vector<Block>& expected) {
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(table[i].prn, expected[i].prn) << "entry " << i;
        EXPECT_EQ(table[i].snr, expected[i].snr) << "entry " << i;
    }
}

TEST_F(SkyTest, SeveralSystemsShowTheTwelveStrongestAfterTheEpochsLastSeries) {
    EXPECT_EQ(feed(threeSystems()), SentenceFlags::GSV);
    EXPECT_EQ(feed(kRmc), SentenceFlags::RMC | SentenceFlags::GSV) << "the run ends here";
    EXPECT_EQ(record.satellitesInView, 15);
    // Equal signals: GPS first, then GLONASS, then Galileo. PRN 11 (29), 66 and 5 (30) would
    // make 13 and 14; 71 (22) and 12 (no signal) are the weakest.
    expectTable(table(), {{70, 47}, {9, 45}, {3, 45}, {80, 41}, {2, 40}, {25, 38}, {65, 38},
                          {7, 38}, {30, 36}, {17, 33}, {5, 30}, {66, 30}});
    EXPECT_EQ(record.satellites[0].elevation, 45);
    EXPECT_EQ(record.satellites[0].azimuth, 170);
}

TEST_F(SkyTest, TheCombinedTableChangesOnlyWhenARunEnds) {
    feed(threeSystems() + kRmc);
    const std::vector<Block> before = table();
    // The next epoch arrives in pieces: its GPS series alone must not replace the table.
    EXPECT_EQ(feed(gsv("GP", 1, 1, 2, {{2, 41}, {5, 31}})), SentenceFlags::GSV);
    expectTable(table(), before);
    EXPECT_EQ(record.satellitesInView, 15);
    feed(gsv("GL", 1, 1, 1, {{70, 20}}));
    expectTable(table(), before);
    EXPECT_EQ(feed(kRmc), SentenceFlags::RMC | SentenceFlags::GSV);
    EXPECT_EQ(record.satellitesInView, 3);
    expectTable(table(), {{2, 41}, {5, 31}, {70, 20}});
}

TEST_F(SkyTest, MessageOneOfATalkerAlreadyHeardStartsTheNextEpoch) {
    // A receiver that sends nothing but its GSV series.
    const std::string epoch = gsv("GP", 1, 1, 1, {{2, 40}}) + gsv("GB", 1, 1, 1, {{14, 44}});
    feed(epoch);
    EXPECT_EQ(record.satellites[0].prn, 2) << "not yet merged";
    EXPECT_EQ(feed(gsv("GP", 1, 1, 1, {{4, 10}})), SentenceFlags::GSV);
    expectTable(table(), {{14, 44}, {2, 40}});
    EXPECT_EQ(record.satellitesInView, 2);
}

TEST_F(SkyTest, BackToOneSystemTheTableIsFilledAsAGpsReceiverFillsIt) {
    feed(threeSystems() + kRmc);
    feed(gsv("GP", 2, 1, 5, {{2, 40}, {5, 30}, {9, 45}, {12, 0}}) +
         gsv("GP", 2, 2, 5, {{17, 33}}));
    EXPECT_EQ(record.satellites[0].prn, 70) << "the combined table until the run ends";
    feed(kRmc);
    EXPECT_EQ(record.satellitesInView, 5);
    expectTable(table(), {{2, 40}, {5, 30}, {9, 45}, {12, 0}, {17, 33}});
    // And from now on each message goes straight in again.
    feed(gsv("GP", 1, 1, 1, {{31, 20}}));
    EXPECT_EQ(record.satellites[0].prn, 31);
    EXPECT_EQ(record.satellitesInView, 1);
}

TEST_F(SkyTest, OneTalkerAloneFillsTheTableInMessageOrder) {
    // A GLONASS-only receiver, or a receiver that lists every satellite under GN.
    for (const std::string talker : {"GL", "GN"}) {
        SCOPED_TRACE(talker);
        feed(gsv(talker, 2, 1, 5, {{65, 20}, {66, 40}, {67, 30}, {68, 35}}) + kRmc +
             gsv(talker, 2, 2, 5, {{69, 45}}) + kRmc);
        expectTable(table(), {{65, 20}, {66, 40}, {67, 30}, {68, 35}, {69, 45}});
        EXPECT_EQ(record.satellitesInView, 5);
    }
}

TEST_F(SkyTest, LongSeriesOfSeveralSystemsAreMergedWhole) {
    // GPS in four messages (a GPS-only table stops at three), BeiDou in five.
    std::string epoch;
    for (int m = 1; m <= 4; ++m)
        epoch += gsv("GP", 4, m, 16, {{m, 20}, {m + 4, 20}, {m + 8, 20}, {m + 12, 20 + m}});
    for (int m = 1; m <= 5; ++m)
        epoch += gsv("BD", 5, m, 18, {{100 + m, 10 + m}, {110 + m, 10}, {120 + m, 10}});
    EXPECT_EQ(feed(epoch + kRmc) & SentenceFlags::GSV, SentenceFlags::GSV);
    EXPECT_EQ(record.satellitesInView, 34);
    expectTable(table(), {{16, 24}, {15, 23}, {14, 22}, {13, 21}, {1, 20}, {5, 20}, {9, 20},
                          {2, 20}, {6, 20}, {10, 20}, {3, 20}, {7, 20}});
}

TEST_F(SkyTest, DamagedCountsDoNotOverflowTheSum) {
    feed(gsv("GP", 1, 1, 2147483647, {{2, 40}}) + gsv("GL", 1, 1, 2147483647, {{65, 30}}) + kRmc);
    EXPECT_EQ(record.satellitesInView, 2147483647);
    feed(gsv("GP", 1, 1, -2147483647, {{2, 40}}) + gsv("GL", 1, 1, -5, {{65, 30}}) + kRmc);
    EXPECT_EQ(record.satellitesInView, -2147483647 - 1);
    expectTable(table(), {{2, 40}, {65, 30}});
}

TEST_F(SkyTest, ASignalFieldAfterAShortLastMessageIsNoSatellite) {
    EXPECT_EQ(feed(gsv("GP", 2, 2, 6, {{17, 33}, {25, 38}}, ",1")), SentenceFlags::GSV);
    expectTable(table(), {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {17, 33}, {25, 38}, {-1, -1}});
    EXPECT_EQ(feed(kRmc + sentence("GAGSV,1,1,00,7")), SentenceFlags::RMC | SentenceFlags::GSV);
    EXPECT_EQ(record.satellitesInView, 0);
}

// --- the used satellites of several systems ---

std::string gsa(const std::string& talker, int mode, const std::vector<int>& prns,
                const std::string& system = "") {
    std::string body = talker + "GSA,A," + std::to_string(mode);
    for (size_t slot = 0; slot < 12; ++slot)
        body += "," + (slot < prns.size() && prns[slot] > 0 ? std::to_string(prns[slot]) : "");
    return sentence(body + ",1.8,1.0,1.5" + system);
}

std::vector<int> used(const GPSInfo& record) {
    return std::vector<int>(std::begin(record.usedPrns), std::end(record.usedPrns));
}

TEST_F(TalkerSentencesTest, TheUsedSatellitesAreTheUnionOfTheEpochsSelections) {
    // One GSA per system, as NMEA 4.10 receivers send them under GN with the system's number.
    EXPECT_EQ(feed(gsa("GN", 3, {2, 0, 5, 9}, ",1") + gsa("GN", 3, {65, 70, 5}, ",2") +
                   gsa("GN", 2, {3, 7, 11, 30, 33, 36}, ",3")),
              SentenceFlags::GSA);
    EXPECT_EQ(used(record), (std::vector<int>{2, 65, 5, 9, 70, 3, 7, 11, 30, 33, 36, 0}))
        << "the first selection's slots as received, then the new PRNs in the free ones";
    EXPECT_EQ(record.fixMode, 3);
    EXPECT_DOUBLE_EQ(record.pdop, 1.8);

    // At most twelve.
    feed(kRmc + gsa("GP", 3, {1, 2, 3, 4, 5, 6, 7, 8}) + gsa("GL", 3, {65, 66, 67, 68, 69}));
    EXPECT_EQ(used(record), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 65, 66, 67, 68}));

    // Another sentence in between: the next GSA starts a new selection, exactly as a GPS-only
    // receiver's GSA replaces the one before it.
    feed(kRmc + gsa("GP", 2, {0, 4}));
    EXPECT_EQ(used(record), (std::vector<int>{0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(record.fixMode, 2);
}

} // namespace
} // namespace sentrel
