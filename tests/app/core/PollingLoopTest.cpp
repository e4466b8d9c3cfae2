// The timer handler: the order of the work of one tick, what each accepted sentence
// triggers, the end of a replayed log, the variometer of the loop and the long press.

#include "app/core/PollingLoop.h"

#include "app/support/LoopRecorder.h"
#include "platform/ScriptedPrompter.h"
#include "resources/StringCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using korv::PollingLoop;
using korv::PollSource;
using looptest::Journal;

// Runs a PollingLoop against a scripted poll source, with a dashboard and hooks that write each
// call as text into a shared journal, so the order of a tick's work can be compared as a list.
// Tests queue poll results with source.add(); a tick takes one, and with none queued the poll
// reads nothing. A queued result may carry a function that changes the record during the poll, as
// a parser would. The last tests enter through onTimer(), which separates the tick from the long
// press.
constexpr int32_t kNothing = static_cast<int32_t>(0x80004005u);

Journal joined(std::initializer_list<Journal> parts) {
    // Parts are appended in the order given and an empty one adds nothing: {"poll"}, {} and
    // kCsvTick give "poll", "csv tick 0.25".
    Journal all;
    for (const Journal& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

const Journal kTickStart = {"counters tick", "poll"};
// The tail after a sentence with a position, provided the position is valid, track logging is off
// and the map view is closed.
const Journal kFixTail = {"track back", "route map"};
const Journal kCsvTick = {"csv tick 0.25"};

class PollingLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        korv::StringCatalogue::setLanguage(korv::Language::English);
        // A valid position by default, since without one the track back entry would be missing
        // from the expected tails.
        record.position.set(0.96, 0.65);
        record.speedKnots = 10.0;
        record.fixInterval = 1;
    }

    // The journal of the next tick alone.
    Journal tick() {
        // Only the journal is cleared; the loop keeps its tick count and previous altitude from
        // one call to the next.
        journal.clear();
        loop.tick();
        return journal;
    }

    // What the next tick does from its poll on; the clock fields before it change on every
    // fourth tick.
    Journal pollWork() {
        Journal all = tick();
        // Drops "counters tick" and, on a fourth tick, the entries "17", "18" and "23", so
        // expectations need not depend on how many ticks went before.
        const auto poll = std::find(all.begin(), all.end(), "poll");
        return Journal(poll, all.end());
    }

    // Declared first because the dashboard, hooks and source are built on it; the loop comes last
    // because it takes all the others.
    Journal journal;
    GPSInfo record;
    looptest::JournalDashboard dashboard{journal};
    looptest::JournalHooks hooks{journal};
    looptest::ScriptedPoll source{journal};
    korv::ScriptedPrompter prompter;
    PollingLoop loop{source, record, dashboard, hooks, prompter};
};

TEST_F(PollingLoopTest, EachAcceptedSentenceRunsItsRowInTheOrderOfTheTable) {
    struct Case {
        const char* what;
        int32_t flags;
        Journal work;
    };
    // Rows run in the fixed order GLL, GGA, GSA, GSV, RMC whatever the combination of flags. The
    // recorder tail runs once per poll, even when several sentences carry a position, and not at
    // all for GSA, GSV or PGRMZ alone.
    const Case cases[] = {
        {"GLL", SentenceFlags::GLL, joined({{"GLL row"}, kFixTail})},
        {"GGA", SentenceFlags::GGA, joined({{"GGA row"}, kFixTail})},
        {"GSA", SentenceFlags::GSA, {"GSA row"}},
        {"GSV", SentenceFlags::GSV, {"GSV row"}},
        {"RMC", SentenceFlags::RMC, joined({{"RMC row"}, kFixTail})},
        {"PGRMZ", SentenceFlags::PGRMZ, {}},
        {"GSA and GSV", SentenceFlags::GSA | SentenceFlags::GSV, {"GSA row", "GSV row"}},
        {"RMC and GLL", SentenceFlags::RMC | SentenceFlags::GLL,
         joined({{"GLL row", "RMC row"}, kFixTail})},
        {"a whole epoch", 0x3F,
         joined({{"GLL row", "GGA row", "GSA row", "GSV row", "RMC row"}, kFixTail})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        source.add(PollSource::kParsed, c.flags);
        EXPECT_EQ(pollWork(), joined({{"poll"}, c.work, kCsvTick}));
    }
}

TEST_F(PollingLoopTest, APollThatAcceptedNoSentenceStillTicksTheCsvLog) {
    source.add(PollSource::kParsed, 0);
    EXPECT_EQ(tick(), joined({kTickStart, kCsvTick}));
}

TEST_F(PollingLoopTest, NothingReadMeansNothingMore) {
    // No result is queued, so even the CSV tick is absent: its clock moves on polls that read
    // text, not on every timer tick.
    EXPECT_EQ(tick(), kTickStart);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(PollingLoopTest, TheLocalClockFieldsChangeOnEveryFourthTick) {
    const Journal clock = {"counters tick", "17", "18", "23", "poll"};
    for (int n = 1; n <= 13; ++n) {
        SCOPED_TRACE(n);
        // The fields come due at the start of ticks 5, 9 and 13, after four complete ticks; tick 1
        // has none.
        EXPECT_EQ(tick(), n % 4 == 1 && n > 1 ? clock : kTickStart);
    }
}

TEST_F(PollingLoopTest, TheRecordersFollowOnlyAValidPositionAndTheMapViewOnlyWhenOpen) {
    struct Case {
        const char* what;
        bool valid;
        bool logging;
        bool mapView;
        Journal tail;
    };
    // The last case has logging on and the map view open, yet the invalid position suppresses both
    // along with the track back. The route map is still called.
    const Case cases[] = {
        {"track back only", true, false, false, {"track back", "route map"}},
        {"logging", true, true, false, {"current track", "track back", "route map"}},
        {"map view open", true, false, true, {"track back", "map view 627", "route map"}},
        {"no position", false, true, true, {"route map"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hooks.logging = c.logging;
        hooks.mapView = c.mapView;
        // The record is shared by the cases, so validity is set both ways each time.
        if (c.valid)
            record.position.set(0.96, 0.65);
        else
            record.position.invalidate();
        source.add(PollSource::kParsed, SentenceFlags::GLL);
        EXPECT_EQ(pollWork(), joined({{"poll", "GLL row"}, c.tail, kCsvTick}));
    }
}

TEST_F(PollingLoopTest, TheEndOfAReplayWithoutLoopClosesTheRecordersAndSaysSoOnce) {
    hooks.logging = true;
    hooks.mapView = true;
    source.add(PollSource::kEndOfFile, 0);
    // The recorders close before the map view is redrawn, and the CSV logs and route map end after
    // it.
    EXPECT_EQ(tick(), joined({kTickStart,
                              {"current track end", "track back end", "map view 627", "csv end",
                               "route map end"}}));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].kind, korv::ScriptedPrompter::Kind::Information);
    EXPECT_EQ(prompter.shown()[0].text, QStringLiteral("End of NMEA file"));
    EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("Korvantix"));

    // These are ticks 2 to 9, which cross two clock updates; pollWork() cuts those off, leaving
    // the bare poll.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(pollWork(), (Journal{"poll"}));
    EXPECT_EQ(prompter.shown().size(), 1);
}

TEST_F(PollingLoopTest, TheEndOfALoopingReplayShowsNoMessage) {
    source.loops = true;
    for (int pass = 0; pass < 3; ++pass) {
        source.add(PollSource::kParsed, SentenceFlags::RMC);
        source.add(PollSource::kEndOfFile, 0);
    }
    // Three passes queue six results. Five ticks use up all but the last, so the next poll is the
    // third end of file.
    for (int i = 0; i < 5; ++i)
        tick();
    EXPECT_EQ(pollWork(), (Journal{"poll", "track back end", "csv end", "route map end"}));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(PollingLoopTest, TheMessageIsInTheInterfaceLanguage) {
    korv::StringCatalogue::setLanguage(korv::Language::Russian);
    source.add(PollSource::kEndOfFile, 0);
    tick();
    // The language is global state, put back before the ASSERT because a failing one leaves the
    // test at once.
    korv::StringCatalogue::setLanguage(korv::Language::English);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, QStringLiteral("Конец NMEA файла"));
}

TEST_F(PollingLoopTest, TheLoopRecomputesTheVariometerFromItsOwnPreviousAltitude) {
    struct Step {
        const char* what;
        double altitude;
        double speedKnots;
        int32_t fixInterval;
        double verticalSpeed; // after the poll
    };
    // The library left 9.0 in the record each time; the loop's value replaces it.
    const Step steps[] = {
        {"the first fix is the reference", 100.0, 5.0, 2, 0.0},
        {"climbing over two seconds", 104.0, 5.0, 2, 2.0},
        {"standing: kept, reference kept", 130.0, 0.0, 2, 9.0},
        {"moving again from the old reference", 110.0, 5.0, 2, 3.0},
        {"no fix interval: kept, reference moves", 200.0, 5.0, 0, 9.0},
        {"descending", 190.0, 5.0, 1, -10.0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        source.add(PollSource::kParsed, SentenceFlags::GGA, [&record = record, s] {
            record.altitude = s.altitude;
            record.speedKnots = s.speedKnots;
            record.fixInterval = s.fixInterval;
            // 9.0 differs from every computed rate in the table, so a kept value cannot be
            // mistaken for a recomputed one.
            record.verticalSpeed = s.verticalSpeed == 0.0 ? 0.0 : 9.0;
        });
        // Lets the dashboard note the vertical speed at the moment its row runs, which shows
        // whether the recomputation came first.
        dashboard.record = &record;
        tick();
        EXPECT_EQ(record.verticalSpeed, s.verticalSpeed);
        EXPECT_EQ(dashboard.verticalSpeedSeen, s.verticalSpeed) << "recomputed before the row";
    }
}

TEST_F(PollingLoopTest, OtherSentencesLeaveTheVariometerAlone) {
    source.add(PollSource::kParsed, SentenceFlags::GGA, [&] { record.altitude = 50.0; });
    // The first poll set the reference to 50. Recomputing here would give (80 - 50) / 1 = 30
    // instead of the 4.5 that must survive.
    source.add(PollSource::kParsed, SentenceFlags::RMC | SentenceFlags::GSA, [&] {
        record.altitude = 80.0;
        record.verticalSpeed = 4.5;
    });
    tick();
    tick();
    EXPECT_EQ(record.verticalSpeed, 4.5);
}

class PressView : public korv::LongPressView {
  public:
    // Returned by reference, so what the loop changes can be checked in the view's own state.
    korv::LongPressState& longPress() override { return state; }
    void stopLongPressTimer() override { ++stops; }
    void openFieldMenu(int32_t fieldIndex, korv::PenPoint at) override {
        menus.push_back({fieldIndex, at});
    }

    struct Menu {
        int32_t field;
        korv::PenPoint at;
    };
    korv::LongPressState state;
    int stops = 0;
    std::vector<Menu> menus;
};

TEST_F(PollingLoopTest, ALongPressOpensTheMenuOnlyWhenTheStylusHasNotMovedAtAll) {
    struct Case {
        const char* what;
        korv::PenPoint current;
        bool menu;
    };
    // The comparison is exact: a shift of one pixel on either axis already cancels the menu, and
    // so does a lifted stylus at -1, -1.
    const Case cases[] = {
        {"still", {100, 60}, true},
        {"one pixel right", {101, 60}, false},
        {"one pixel down", {100, 61}, false},
        {"lifted", {-1, -1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PressView view;
        view.state.longPressPoint = {100, 60};
        view.state.currentPoint = c.current;
        view.state.pressedIndex = 4;
        view.state.longPressField = 4;
        loop.setLongPressView(&view);
        journal.clear();
        loop.onTimer(PollingLoop::kLongPressTimer);

        // The timer is stopped whether or not the menu opens, so one press gives one decision.
        EXPECT_EQ(view.stops, 1);
        EXPECT_EQ(view.state.longPressDone, c.menu);
        // Opening the menu also ends the press by resetting the index to -1; otherwise the press
        // stays on field 4.
        EXPECT_EQ(view.state.pressedIndex, c.menu ? -1 : 4);
        ASSERT_EQ(view.menus.size(), c.menu ? 1u : 0u);
        if (c.menu) {
            EXPECT_EQ(view.menus[0].field, 4);
            EXPECT_EQ(view.menus[0].at, (korv::PenPoint{100, 60}));
        }
        EXPECT_TRUE(journal.empty()) << "the long press polls nothing";
    }
    // The views were local to the cases, so the loop must let go of the last one. A long-press
    // timer firing with no view has to be harmless.
    loop.setLongPressView(nullptr);
    loop.onTimer(PollingLoop::kLongPressTimer);
}

TEST_F(PollingLoopTest, TimerOneIsTheTickAndOtherTimersDoNothing) {
    loop.onTimer(PollingLoop::kTickTimer);
    // As the loop's first tick it has no clock fields, so the journal is exactly the idle start.
    EXPECT_EQ(journal, kTickStart);
    journal.clear();
    loop.onTimer(3);
    EXPECT_TRUE(journal.empty());
}

} // namespace
