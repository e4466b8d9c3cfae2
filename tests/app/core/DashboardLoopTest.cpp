// The timer handler on the program's own dashboard model: which fields each tick and each
// accepted sentence refreshes, in which order, with the real counters and value formats.

#include "app/core/DashboardModel.h"
#include "app/core/PollingLoop.h"

#include "app/support/LoopRecorder.h"
#include "dashboard/ManualDeviceClock.h"
#include "dashboard/MeaningId.h"
#include "platform/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using korv::MeaningId;
using korv::PollSource;
using looptest::Journal;

// Writes the meaning of every field as its value text is formatted: the order of the refreshes.
class FormatJournal : public korv::CounterDisplay {
  public:
    explicit FormatJournal(Journal& journal) : journal_(journal) {}
    // Pushes only the number of the meaning and leaves the field's value text alone, so the
    // journal shows the order of formatting and no text that a test compares comes from here.
    void formatValue(korv::Field& field, const GPSInfo&) override {
        journal_.push_back(std::to_string(field.meaningId));
    }

  private:
    Journal& journal_;
};

// The meanings the loop refreshes, one field each, bound in this order.
constexpr int32_t kShown[] = {
    MeaningId::Speed,
    MeaningId::Altitude,
    MeaningId::Course,
    MeaningId::Dop,
    MeaningId::Longitude,
    MeaningId::Latitude,
    MeaningId::GpsTime,
    MeaningId::GpsDate,
    MeaningId::Status,
    MeaningId::SatsInView,
    MeaningId::SatsInUse,
    MeaningId::AverageSpeed,
    MeaningId::TimeToAccel,
    MeaningId::Odometer,
    MeaningId::TravelTime,
    MeaningId::CourseText,
    MeaningId::Time,
    MeaningId::Date,
    MeaningId::Variometer,
    MeaningId::Compass,
    MeaningId::Coordinates,
    MeaningId::AverageSpeedWithStops,
    MeaningId::TimeAndDate,
    MeaningId::GpsTimeAndDate,
    MeaningId::MaxSpeed,
    MeaningId::MaxAltitude,
    MeaningId::MinTimeToAccel,
    MeaningId::MinTravelTime,
    MeaningId::Waypoint,
    MeaningId::CourseCompass,
    MeaningId::FlatCompass,
    MeaningId::Track,
    MeaningId::UnionInformation,
    MeaningId::StopWatch,
};

class DashboardLoopTest : public ::testing::Test {
  protected:
    // Field i of the pool gets the i-th meaning of kShown. The view is set after the binding and
    // the journal is cleared last, so nothing done while setting up can show in a test's expected
    // order.
    void SetUp() override {
        record.position.set(0.96, 0.65);
        record.speedKnots = 20.0;
        record.fixInterval = 1;
        record.minAccelTime = -1.0;
        record.minTravelTime = -1.0;
        std::size_t i = 0;
        for (int32_t m : kShown) {
            korv::Field& field = model.pool().field(i);
            model.pool().bind(field, m, korv::Rect{0, 0, 80, 45}, nullptr, korv::Field::kNormal,
                              33011);
            fields.push_back(&field);
            ++i;
        }
        model.display().setView(&formats);
        journal.clear();
    }

    // Returns the first field bound to the meaning. A meaning that kShown doesn't hold throws,
    // which fails the test at once instead of handing back a null to dereference.
    korv::Field& fieldOf(int32_t meaning) {
        for (korv::Field* f : fields)
            if (f->meaningId == meaning)
                return *f;
        throw std::logic_error("no such field");
    }

    // The refreshes of the next tick from its poll on.
    Journal pollWork() {
        // Clears the journal, ticks once and drops everything up to and including the "poll"
        // entry, so the timers refreshed before the poll don't appear. The tick must have written
        // "poll", because the copy starts one past the entry found.
        journal.clear();
        loop.tick();
        const auto poll = std::find(journal.begin(), journal.end(), "poll");
        return Journal(poll + 1, journal.end());
    }

    // The journal comes first because the formatter, the hooks and the source below are built with
    // a reference to it. In the same way the record and the clock precede the model, and the loop,
    // which takes parts from all of them, comes last and is destroyed first.
    Journal journal;
    GPSInfo record;
    korv::ManualDeviceClock clock;
    korv::DashboardModel model{std::size(kShown), record, clock};
    FormatJournal formats{journal};
    std::vector<korv::Field*> fields;
    looptest::JournalHooks hooks{journal};
    looptest::ScriptedPoll source{journal};
    korv::ScriptedPrompter prompter;
    korv::PollingLoop loop{source, record, model.loopDashboard(), hooks, prompter};
};

TEST_F(DashboardLoopTest, AWholeEpochRefreshesTheFieldsInTheOrderOfTheSchedule) {
    // One poll delivers five sentence flags at once (0x1F has the five low bits set). The expected
    // journal has a group for each of GLL, GGA, GSA, GSV and RMC, in that order, however the bits
    // are numbered.
    source.add(PollSource::kParsed, 0x1F);
    // The position step runs three times in the epoch, after GLL, after GGA and after RMC, so
    // these five meanings are expected three times over.
    const Journal position = {"4", "5", "21", "6", "24"};
    Journal expected;
    auto add = [&](const Journal& part) {
        expected.insert(expected.end(), part.begin(), part.end());
    };
    add(position);               // GLL
    add({"1", "26", "19", "3"}); // GGA
    add(position);
    add({"10"});
    add({"8", "60"});                               // GSA
    add({"9"});                                     // GSV
    add({"53", "38", "0", "25", "11", "22", "14"}); // RMC
    add({"2", "16", "20", "40", "44"});
    add(position);
    add({"7"});
    // The hooks come after the last field refresh, once for the whole poll and not once per
    // sentence. The csv hook gets the length of a tick, 0.25 s.
    add({"track back", "route map", "csv tick 0.25"});
    EXPECT_EQ(pollWork(), expected);
}

TEST_F(DashboardLoopTest, ATickBeforeThePollRefreshesTheTimersAndEverySecondTheClocks) {
    // No poll is scripted, so what is refreshed here comes from the tick itself. Meaning 15, the
    // travel time, is missing because no run is armed; the next test sees it follow 13 once one
    // is.
    loop.tick();
    EXPECT_EQ(journal, (Journal{"13", "poll"}));
    // The journal is emptied before each tick, so after the loop it holds the fifth tick alone.
    // That tick is four steps of 0.25 s, one second, after the first, and it adds the clock
    // meanings 17, 18 and 23.
    for (int n = 2; n <= 5; ++n) {
        journal.clear();
        loop.tick();
    }
    EXPECT_EQ(journal, (Journal{"13", "17", "18", "23", "poll"})) << "the fifth tick";
}

TEST_F(DashboardLoopTest, ARunStartsAtTheFirstMoveAfterAStandstillAndIsTimedByTheTicks) {
    // Standing still at the first fix, then moving off.
    source.add(PollSource::kParsed, SentenceFlags::RMC, [&] { record.speedKnots = 0.0; });
    // The change to the record is scripted along with the poll, so the loop sees the speed and the
    // new position together with the sentence that brings them.
    source.add(PollSource::kParsed, SentenceFlags::RMC, [&] {
        record.speedKnots = 10.0;
        record.position.set(0.9601, 0.6501);
    });
    pollWork();
    // A fix with zero speed must leave the timer unarmed; otherwise the next poll would not be the
    // first move after a standstill.
    EXPECT_EQ(fieldOf(MeaningId::TimeToAccel)
                  .state.counterArea.get(korv::CounterLayout::TimeToAccel::armed),
              0);
    const Journal moving = pollWork();
    // The arming check sits inside the position step: 13 and 15 are refreshed between 21 and 6.
    const Journal armed = {"4", "5", "21", "13", "15", "6", "24", "7"};
    // The last three entries are the hooks, and the eight before them are the position step and
    // the closing 7. The size check for 8 + 3 = 11 entries keeps the iterators below inside the
    // journal.
    ASSERT_GE(moving.size(), armed.size() + 3);
    EXPECT_EQ(Journal(moving.end() - static_cast<long>(armed.size()) - 3, moving.end() - 3), armed);
    EXPECT_EQ(fieldOf(MeaningId::TravelTime)
                  .state.counterArea.get(korv::CounterLayout::TravelTime::armed),
              1);

    // Armed: the refresh at the start took the first 0.25 s, and every tick refreshes the
    // travel timer before the poll and adds another 0.25 s while moving.
    const auto elapsed = [&] {
        return fieldOf(MeaningId::TravelTime)
            .state.counterArea.get(korv::CounterLayout::TravelTime::elapsed);
    };
    // 0.25 and 0.5 are exact in binary, so the elapsed times can be compared with plain equality.
    EXPECT_EQ(elapsed(), 0.25);
    journal.clear();
    // No further poll is scripted. The record still holds a speed of 10 knots, so the timer goes
    // on counting between sentences.
    loop.tick();
    EXPECT_EQ(Journal(journal.begin(), journal.begin() + 2), (Journal{"13", "15"}));
    EXPECT_EQ(elapsed(), 0.5);
}

TEST_F(DashboardLoopTest, ARunningStopWatchIsRedrawnOnceASecondOnEveryFourthTick) {
    korv::Field& watch = fieldOf(MeaningId::StopWatch);
    // Started through the model's commands, as a user's action would be, instead of by writing the
    // counter area directly.
    model.commands().setRunning(watch, true);
    std::vector<int> redrawnOn;
    // Twelve ticks of 250 ms make 3000 ms. The count moves on with every tick, but the field is
    // formatted only when a full second is reached: at 1000, 2000 and 3000 ms, on ticks 4, 8 and
    // 12.
    for (int n = 1; n <= 12; ++n) {
        journal.clear();
        loop.tick();
        if (std::find(journal.begin(), journal.end(), "61") != journal.end())
            redrawnOn.push_back(n);
    }
    EXPECT_EQ(redrawnOn, (std::vector<int>{4, 8, 12}));
    EXPECT_EQ(watch.state.counterArea.get(korv::CounterLayout::StopWatch::milliseconds), 3000u);
    // The journal's formatter writes no text, so this one is set by the stop watch's own update
    // and not by formatValue.
    EXPECT_EQ(watch.state.valueText, "00:00:03");
}

TEST_F(DashboardLoopTest, AStoppedStopWatchIsNeitherAdvancedNorRedrawn) {
    korv::Field& watch = fieldOf(MeaningId::StopWatch);
    // The journal is not cleared between these ticks, so the count of "61" below covers all eight,
    // two full seconds in which a running watch would have been redrawn twice.
    for (int n = 1; n <= 8; ++n)
        loop.tick();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "61"), 0);
    EXPECT_EQ(watch.state.counterArea.get(korv::CounterLayout::StopWatch::milliseconds), 0u);
}

} // namespace
