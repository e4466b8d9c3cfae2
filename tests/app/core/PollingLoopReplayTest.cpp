// The timer handler polling the real positioning library: the end of a replayed log with and
// without loop, and a poll that reads text without accepting any sentence.

#include "app/core/PollingLoop.h"
#include "app/core/ReceiverLink.h"
#include "app/core/ReceiverPoll.h"

#include "app/support/LoopRecorder.h"
#include "platform/ScriptedPrompter.h"
#include "positioning/NmeaLogWriter.h"
#include "positioning/TempFolder.h"
#include "resources/StringCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using looptest::Journal;

// Plays generated NMEA text through a real ReceiverLink and ReceiverPoll into a PollingLoop whose
// dashboard and hooks write to one shared journal. A test starts the source with replay(), builds
// its loop on the link's record, ticks it, and then reads the journal, the prompter and the link's
// status. Ticks append to the journal until someone clears it, so a count covers either the whole
// run or a single tick, depending on where the test clears.
class PollingLoopReplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("HOME", home.path().c_str(), 1);
        korv::StringCatalogue::setLanguage(korv::Language::English);
        // Tests dereference link.info() to build their loop, so a failed attach has to end the
        // test here. The detach that follows leaves starting a source to replay().
        ASSERT_TRUE(link.attachInfo());
        link.detach();
    }
    void TearDown() override { link.detach(); }

    void replay(const std::string& text, int32_t loop) {
        const std::string path = home.file("drive.nm");
        korvtest::writeFile(path, text);
        link.setOptions(ReplayOptions{0, loop, 4.0, 0});
        ASSERT_TRUE(link.setReplayPath(QString::fromStdString(path)));
        ASSERT_TRUE(link.startReplay());
    }

    // The journal of the next tick whose poll read text; the library's pacing may hold the
    // first polls back.
    Journal nextParsed(korv::PollingLoop& loop) {
        for (int i = 0; i < 16; ++i) {
            journal.clear();
            loop.tick();
            // A tick that read text ends with the CSV entry, while an idle one ends with "poll".
            // Both begin with "counters tick", so back() has an entry to look at.
            if (journal.back() == "csv tick 0.25")
                return journal;
        }
        // Empty after 16 idle ticks, which callers catch with ASSERT_FALSE. On success the member
        // journal still holds the same tick, so count() can be used on it afterwards.
        return {};
    }

    long count(const std::string& entry) const {
        // Compares whole entries: "route map" does not count "route map end".
        return std::count(journal.begin(), journal.end(), entry);
    }

    // The link must outlive the source built on it, and the journal its two writers, so their
    // order here matters.
    korvtest::TempFolder home;
    korv::ReceiverLink link;
    korv::ReceiverPoll source{link};
    Journal journal;
    looptest::JournalDashboard dashboard{journal};
    looptest::JournalHooks hooks{journal};
    korv::ScriptedPrompter prompter;
};

TEST_F(PollingLoopReplayTest, TheEndOfTheLogIsToldOnceAndThenNothingIsPolled) {
    replay(korvtest::joined(korvtest::nmeaEpochs(12)), 0);
    korv::PollingLoop loop(source, *link.info(), dashboard, hooks, prompter);
    // Far more ticks than the 12 epochs need, so a repeated message or a second closing of the
    // recorders would show in the counts.
    for (int i = 0; i < 60; ++i)
        loop.tick();

    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, QStringLiteral("End of NMEA file"));
    EXPECT_EQ(count("csv end"), 1);
    EXPECT_EQ(count("track back end"), 1);
    EXPECT_EQ(count("route map end"), 1);
    EXPECT_EQ(link.status(), SourceStatus::Nothing);
    // Guards against passing on a replay that ended without delivering any fix.
    EXPECT_GT(count("RMC row"), 0);
}

TEST_F(PollingLoopReplayTest, ALoopingReplayGoesRoundWithoutAMessage) {
    replay(korvtest::joined(korvtest::nmeaEpochs(12)), 1);
    korv::PollingLoop loop(source, *link.info(), dashboard, hooks, prompter);
    for (int i = 0; i < 100; ++i)
        loop.tick();

    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_GE(count("csv end"), 3) << "the log went round several times";
    EXPECT_EQ(count("csv end"), count("route map end"));
    // Unlike the replay without loop, the link still has its log as the source after several ends.
    EXPECT_EQ(link.status(), SourceStatus::LogFile);
}

TEST_F(PollingLoopReplayTest, AnEpochWithoutAnAcceptedSentenceStillTicksTheCsvLog) {
    // Line noise: the recommended-minimum sentence of the first epoch has a wrong checksum.
    std::string text = korvtest::nmeaEpoch(0);
    const std::size_t star = text.find('*');
    text.replace(star + 1, 2, "00");
    // Cuts after the first line end, keeping its two characters, so the damaged sentence is all
    // that is left of the first epoch.
    text = text.substr(0, text.find("\r\n") + 2);
    text += korvtest::joined(korvtest::nmeaEpochs(12, 1));
    replay(text, 0);
    korv::PollingLoop loop(source, *link.info(), dashboard, hooks, prompter);

    // The parser keeps the unfinished end of every read (also from an earlier replay), so a
    // satellite sentence left over may complete here; no fix does.
    ASSERT_FALSE(nextParsed(loop).empty());
    EXPECT_EQ(count("RMC row") + count("GGA row") + count("GLL row"), 0);
    EXPECT_EQ(count("route map"), 0);
    // The second tick that reads text brings the first intact epoch, hence exactly one RMC row and
    // one route map entry.
    ASSERT_FALSE(nextParsed(loop).empty());
    EXPECT_EQ(count("RMC row"), 1);
    EXPECT_EQ(count("route map"), 1);
}

// Epoch i of a drive north-east, with the status, speed and horizontal precision given.
std::string epochWith(int i, char status, double speedKnots, double hdop) {
    char body[160];
    std::string text;
    // Each epoch has its own latitude, so equal latitudes mean a held position. For i = 3 the
    // minutes are 30.03, sent as 5530.0300.
    const double latMinutes = 30.0 + 0.01 * i;
    const double lonMinutes = 15.0 + 0.02 * i;
    std::snprintf(body, sizeof body,
                  "GPRMC,1200%02d.00,%c,55%07.4f,N,037%07.4f,E,%.1f,45.0,170524,,,A", i, status,
                  latMinutes, lonMinutes, speedKnots);
    text += korvtest::withChecksum(body);
    std::snprintf(body, sizeof body,
                  "GPGGA,1200%02d.00,55%07.4f,N,037%07.4f,E,1,08,%.1f,150.0,M,14.0,M,,", i,
                  latMinutes, lonMinutes, hdop);
    text += korvtest::withChecksum(body);
    std::snprintf(body, sizeof body, "GPGSA,A,3,02,05,07,09,13,17,20,30,,,,,1.6,%.1f,1.3", hdop);
    text += korvtest::withChecksum(body);
    return text;
}

TEST_F(PollingLoopReplayTest, TheFieldsSeeTheLastGoodPositionWhileAFixIsSlowWarnedOrImprecise) {
    struct Case {
        const char* what;
        char status;
        double speedKnots;
        double hdop;
        bool held;
    };
    // The precision limit lies between the cases: 25.0 still passes, 25.5 is held.
    const Case cases[] = {
        {"warning status", 'V', 12.0, 0.9, true}, {"hdop 25.5", 'A', 12.0, 25.5, true},
        {"standing", 'A', 0.0, 0.9, true},        {"hdop 25.0", 'A', 12.0, 25.0, false},
        {"a good fix", 'A', 12.0, 0.9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text;
        // Three good fixes come first, so there is a last good position to hold when epoch 3
        // brings the case under test.
        for (int i = 0; i < 3; ++i)
            text += epochWith(i, 'A', 12.0, 0.9);
        text += epochWith(3, c.status, c.speedKnots, c.hdop);
        for (int i = 4; i < 20; ++i)
            text += epochWith(i, 'A', 12.0, 0.9);
        replay(text, 0);
        korv::PollingLoop loop(source, *link.info(), dashboard, hooks, prompter);

        // The latitude the fields of each fix were refreshed with.
        std::vector<double> latitudes;
        for (int i = 0; i < 40 && latitudes.size() < 4; ++i) {
            // Cleared per tick, so one RMC row means that this tick delivered a fix.
            journal.clear();
            loop.tick();
            if (count("RMC row") == 1)
                latitudes.push_back(link.info()->position.latitude.value);
        }
        ASSERT_EQ(latitudes.size(), 4u);
        EXPECT_NE(latitudes[1], latitudes[2]) << "good fixes move";
        EXPECT_EQ(latitudes[3] == latitudes[2], c.held);
        // The next case starts a new replay on the same link.
        link.detach();
    }
}

} // namespace
