/*
 * Drives the counter commands of dashboard fields through a CounterRig and checks what they do to
 * a field's counterArea, its text and the shared record. A typical test binds fields by meaning,
 * fills slots, scripts the answers of the confirmer or chooser, then sends a command number
 * through handleCommand or runs the field's tapAction. The rig records questions, draws, modified
 * marks and passed-on commands, so tests clear a record after binding when only the command's own
 * effect counts. Resets of a single field and buttons that reset every field of a counter are
 * tested apart, because they differ in stepping and marking.
 */
#include "CounterRig.h"

#include "dashboard/FieldCommands.h"
#include "resources/CounterStringId.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace countertest;
namespace str = korv::str;
using korv::CounterCommands;
using korv::ValuePicker;

namespace {

// NotAsked stands for a reset with confirmation switched off, which must clear just as Yes does.
enum class Answer { Yes, No, NotAsked };

// A single reset with a question: how to fill the field, the command, and whether it was
// cleared.
struct ConfirmedReset {
    const char* name;
    int32_t meaning;
    int32_t command;
    bool isTap;
    int32_t question;
    // Both callbacks take the field and the record, because averages, maxima and odometers are
    // kept in the field's area while the shortest times are kept in the record.
    std::function<void(Field&, GPSInfo&)> fill;
    std::function<bool(const Field&, const GPSInfo&)> cleared;
};

// Lists a reset under its menu command and its tap command where both are tested, such as 32861
// and 33007 for the average, so that both routes must ask the same question.
std::vector<ConfirmedReset> confirmedResets() {
    auto fillAverage = [](Field& f, GPSInfo&) {
        f.state.counterArea.set(L::AverageSpeed::meanSpeed, 10.0);
        f.state.counterArea.set(L::AverageSpeed::countedSeconds, 100);
    };
    // The reset is followed by one step at once, which counts the current second.
    auto averageCleared = [](const Field& f, const GPSInfo&) {
        return f.state.counterArea.get(L::AverageSpeed::countedSeconds) == 1;
    };
    auto fillStops = [](Field& f, GPSInfo&) {
        f.state.counterArea.set(L::AverageWithStops::meanSpeed, 10.0);
        f.state.counterArea.set(L::AverageWithStops::countedSeconds, 100);
        f.state.counterArea.set(L::AverageWithStops::stopSeconds, 50);
    };
    // The step after the reset counts its second as a stop too, so both counts are 1 and not 0.
    auto stopsCleared = [](const Field& f, const GPSInfo&) {
        return f.state.counterArea.get(L::AverageWithStops::countedSeconds) == 1 &&
               f.state.counterArea.get(L::AverageWithStops::stopSeconds) == 1;
    };
    // Maximum speed and maximum altitude use the same slot, so this pair of callbacks serves both.
    auto fillMax = [](Field& f, GPSInfo&) { f.state.counterArea.set(L::Maximum::maximum, 77.0); };
    auto maxCleared = [](const Field& f, const GPSInfo&) {
        return f.state.counterArea.get(L::Maximum::maximum) == 0.0;
    };
    auto fillOdometer = [](Field& f, GPSInfo&) {
        f.state.counterArea.set(L::Odometer::meanSpeed, 10.0);
        f.state.counterArea.set(L::Odometer::countedSeconds, 360);
        f.state.counterArea.set(L::Odometer::distance, 1.0);
    };
    // The step that follows has already counted one second but has added no distance here.
    auto odometerCleared = [](const Field& f, const GPSInfo&) {
        return f.state.counterArea.get(L::Odometer::distance) == 0.0 &&
               f.state.counterArea.get(L::Odometer::countedSeconds) == 1;
    };
    // Fills both minima, while each check below looks at one of them. A reset leaves -1.0 rather
    // than 0.
    auto fillMinima = [](Field&, GPSInfo& r) {
        r.minAccelTime = 6.5;
        r.minTravelTime = 14.0;
    };
    auto accelCleared = [](const Field&, const GPSInfo& r) { return r.minAccelTime == -1.0; };
    auto travelCleared = [](const Field&, const GPSInfo& r) { return r.minTravelTime == -1.0; };
    return {
        {"average", M::AverageSpeed, 32861, false, str::ResetAverageSpeedQuestion, fillAverage,
         averageCleared},
        {"average tap", M::AverageSpeed, 33007, true, str::ResetAverageSpeedQuestion,
         fillAverage, averageCleared},
        {"with stops", M::AverageSpeedWithStops, 32963, false,
         str::ResetAverageWithStopsQuestion, fillStops, stopsCleared},
        {"with stops tap", M::AverageSpeedWithStops, 33008, true,
         str::ResetAverageWithStopsQuestion, fillStops, stopsCleared},
        {"max speed", M::MaxSpeed, 32985, false, str::ResetMaxSpeedQuestion, fillMax, maxCleared},
        {"max speed tap", M::MaxSpeed, 33012, true, str::ResetMaxSpeedQuestion, fillMax,
         maxCleared},
        {"max altitude", M::MaxAltitude, 32992, false, str::ResetMaxAltitudeQuestion, fillMax,
         maxCleared},
        {"max altitude tap", M::MaxAltitude, 33013, true, str::ResetMaxAltitudeQuestion, fillMax,
         maxCleared},
        {"odometer", M::Odometer, 32897, false, str::ResetOdometerQuestion, fillOdometer,
         odometerCleared},
        {"min accel menu", M::MinTimeToAccel, 33000, false, str::ResetMinAccelTimeQuestion,
         fillMinima, accelCleared},
        {"min accel tap", M::MinTimeToAccel, 33015, true, str::ResetMinAccelTimeQuestion,
         fillMinima, accelCleared},
        {"min travel menu", M::MinTravelTime, 33002, false, str::ResetMinTravelTimeQuestion,
         fillMinima, travelCleared},
        {"min travel tap", M::MinTravelTime, 33014, true, str::ResetMinTravelTimeQuestion,
         fillMinima, travelCleared},
        {"min travel button", M::ResetMinTravelTime, 33014, true, str::ResetMinTravelTimeQuestion,
         fillMinima, travelCleared},
        {"min accel button", M::ResetMinTimeToAccel, 33015, true, str::ResetMinAccelTimeQuestion,
         fillMinima, accelCleared},
    };
}

// Sends a command by one of its two routes: straight to handleCommand as a menu does, or bound as
// the field's tap and then tapped. A failed ASSERT leaves only this helper, so the calling test
// still goes on to its own checks.
void run(CounterRig& rig, Field& f, int32_t command, bool isTap) {
    if (isTap) {
        rig.pool.bindTapCommand(f, command);
        ASSERT_TRUE(f.tapAction);
        f.tapAction();
    } else {
        ASSERT_TRUE(f.handleCommand(command));
    }
}

} // namespace

// Runs each of the 15 resets with three answers, on a fresh rig every time so that no count,
// question or setting carries over.
TEST(CounterCommands, ResetsAskFirstAndOnlyYesClears) {
    for (const ConfirmedReset& c : confirmedResets()) {
        for (Answer answer : {Answer::Yes, Answer::No, Answer::NotAsked}) {
            SCOPED_TRACE(testing::Message() << c.name << " answer " << static_cast<int>(answer));
            CounterRig rig;
            Field& f = rig.bind(c.meaning);
            c.fill(f, rig.record);
            rig.commands.setConfirmResets(answer != Answer::NotAsked);
            // An answer is scripted only when a question is due; without confirmation the asked
            // list must stay empty.
            if (answer != Answer::NotAsked)
                rig.confirmer.answers = {answer == Answer::Yes};
            run(rig, f, c.command, c.isTap);
            // Yes and NotAsked must both clear, and only No must not.
            EXPECT_EQ(c.cleared(f, rig.record), answer != Answer::No);
            if (answer == Answer::NotAsked)
                EXPECT_TRUE(rig.confirmer.asked.empty());
            else
                EXPECT_EQ(rig.confirmer.asked, (std::vector<int32_t>{c.question}));
        }
    }
}

TEST(CounterCommands, WithoutAConfirmerAQuestionIsAnsweredNo) {
    CounterRig rig;
    Field& f = rig.bind(M::MaxSpeed);
    f.state.counterArea.set(L::Maximum::maximum, 50.0);
    // With nobody to ask, the reset is dropped and the maximum stays at 50.
    rig.commands.setConfirmer(nullptr);
    f.handleCommand(CounterCommands::kResetMaxSpeed);
    EXPECT_EQ(f.state.counterArea.get(L::Maximum::maximum), 50.0);
}

TEST(CounterCommands, AnAverageResetRewritesItsTextAndStepsAtOnce) {
    CounterRig rig;
    Field& f = rig.bind(M::AverageSpeed);
    // The factor turns the mean of 10.0 into 18.5185, which is written as 018.5 with three digits
    // before the point.
    f.state.unitFactor = 1.8518518518518519;
    f.state.counterArea.set(L::AverageSpeed::meanSpeed, 10.0);
    f.state.counterArea.set(L::AverageSpeed::countedSeconds, 100);
    // Differs from the old mean of 10, so the mean found after the reset shows that the step took
    // the current speed.
    rig.record.speedKnots = 27.0;

    rig.confirmer.answers = {false};
    f.handleCommand(CounterCommands::kResetAverageSpeed);
    EXPECT_EQ(f.state.valueText, "018.5") << "No still writes the unchanged mean";

    rig.confirmer.answers = {true};
    f.handleCommand(CounterCommands::kResetAverageSpeed);
    // The text shows the cleared mean, while the area already holds the 27.0 of the step, so the
    // two differ here.
    EXPECT_EQ(f.state.valueText, "000.0");
    EXPECT_EQ(f.state.counterArea.get(L::AverageSpeed::meanSpeed), 27.0)
        << "right after the reset the mean is the current speed";
    EXPECT_EQ(f.state.counterArea.get(L::AverageSpeed::countedSeconds), 1);
}

// An average reset still rewrites its text after a No, whereas a declined odometer reset shows
// nothing at all.
TEST(CounterCommands, ANoToAnOdometerResetEndsTheCommand) {
    CounterRig rig;
    Field& f = rig.bind(M::Odometer);
    // Drops whatever was shown while the field was being bound.
    rig.display.shown.clear();
    rig.confirmer.answers = {false};
    f.handleCommand(CounterCommands::kResetOdometer);
    EXPECT_TRUE(rig.display.shown.empty());
}

// The timers must read zero and be disarmed when the command returns, even at a speed of 20.
// Unlike an average reset, this one may not be followed by a step that arms or advances them.
TEST(CounterCommands, TimerResetsNeverAskAndWaitForTheNextRun) {
    for (int32_t meaning : {M::TimeToAccel, M::TravelTime}) {
        CounterRig rig;
        Field& f = rig.bind(meaning);
        // The slots of the two meanings have the same type, so one variable can hold either and
        // the checks below needn't be written twice.
        const auto armed = meaning == M::TimeToAccel ? L::TimeToAccel::armed : L::TravelTime::armed;
        const auto elapsed =
            meaning == M::TimeToAccel ? L::TimeToAccel::elapsed : L::TravelTime::elapsed;
        f.state.counterArea.set(armed, 1);
        f.state.counterArea.set(elapsed, 9.75);
        rig.record.speedKnots = 20.0;
        f.handleCommand(meaning == M::TimeToAccel ? CounterCommands::kResetAccelTimer
                                                  : CounterCommands::kResetTravelTimer);
        EXPECT_TRUE(rig.confirmer.asked.empty());
        EXPECT_EQ(f.state.counterArea.get(armed), 0);
        EXPECT_EQ(f.state.counterArea.get(elapsed), 0.0);
    }
}

// Six ticks give 1500 ms, so each adds 250 ms. The tick after Stop must add nothing, and a Reset
// sent while the watch is stopped must not start it.
TEST(CounterCommands, StopWatchStartsStopsAndResets) {
    CounterRig rig;
    Field& f = rig.bind(M::StopWatch);
    f.handleCommand(CounterCommands::kStartStopWatch);
    for (int i = 0; i < 6; ++i)
        rig.schedule.tick();
    EXPECT_EQ(f.state.counterArea.get(L::StopWatch::milliseconds), 1500u);
    f.handleCommand(CounterCommands::kStopStopWatch);
    rig.schedule.tick();
    EXPECT_EQ(f.state.counterArea.get(L::StopWatch::milliseconds), 1500u);
    f.handleCommand(CounterCommands::kResetStopWatch);
    EXPECT_EQ(f.state.counterArea.get(L::StopWatch::milliseconds), 0u);
    EXPECT_EQ(f.state.counterArea.get(L::StopWatch::running), 0) << "a reset keeps the flag";
}

TEST(CounterCommands, OnlySomeCommandsMarkTheLayoutModified) {
    struct Case {
        int32_t meaning;
        int32_t command;
        // A single odometer reset, 32897, leaves the layout unmarked, while the button that resets
        // all odometers marks it. The two are separate rules, so changing one doesn't call for the
        // other.
        bool marks;
    };
    const std::vector<Case> cases = {
        {M::TimeToAccel, 32864, true},   {M::TravelTime, 32901, true},
        {M::StopWatch, 33223, true},     {M::StopWatch, 33224, true},
        {M::StopWatch, 33225, true},     {M::AverageSpeed, 32861, true},
        {M::AverageSpeedWithStops, 32963, true},
        {M::TimeToAccel, 32880, false},  {M::TravelTime, 32909, false},
        {M::MaxSpeed, 32985, false},     {M::MaxAltitude, 32992, false},
        {M::Odometer, 32897, false},     {M::Odometer, 33075, false},
        {M::Odometer, 33078, false},     {M::TimeToAccel, 32870, false},
        {M::TravelTime, 32904, false},   {M::AverageSpeedWithStops, 32969, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        CounterRig rig;
        Field& f = rig.bind(c.meaning);
        // Lets the resets run without a scripted answer.
        rig.commands.setConfirmResets(false);
        // Each picker is cancelled, so the rows for 32870, 32904 and 32969 speak only for a pick
        // that stored nothing.
        rig.chooser.answer = std::nullopt;
        // Set after binding, so marks made during the setup don't count.
        rig.outer.modified = 0;
        EXPECT_TRUE(f.handleCommand(c.command));
        EXPECT_EQ(rig.outer.modified > 0, c.marks);
    }
}

// A command that belongs to another meaning returns false and is handed to the outer hooks. Seven
// sent to the speed field and one to the odometer make the eight counted below. The meaning has to
// be checked before the question, or a dialog would open for a reset that can't happen.
TEST(CounterCommands, CommandsOfAnotherMeaningGoOnToTheOtherHooks) {
    CounterRig rig;
    Field& speed = rig.bind(M::Speed);
    Field& odometer = rig.bind(M::Odometer);
    odometer.state.counterArea.set(L::Odometer::distance, 1.0);
    for (int32_t command : {32861, 32897, 33075, 32880, 33225, 32870, 32821}) {
        EXPECT_FALSE(speed.handleCommand(command)) << command;
    }
    EXPECT_FALSE(odometer.handleCommand(CounterCommands::kResetAverageSpeed));
    EXPECT_EQ(rig.outer.passedOn.size(), 8u);
    EXPECT_TRUE(rig.confirmer.asked.empty());
}

// Stop acts on one odometer alone, while the button resets both. The reset must keep each one's
// running flag, so the stopped one stays stopped and the other goes on.
TEST(CounterCommands, TwoOdometersRunAndResetTogetherOnlyThroughResetAll) {
    CounterRig rig;
    Field& first = rig.bind(M::Odometer);
    Field& second = rig.bind(M::Odometer);
    Field& button = rig.bind(M::ResetOdometer);
    ASSERT_TRUE(button.handleCommand(33025)); // Make Button "Reset For Odometer"
    // The start and stop toggles tested further down record the same 33016, so this number alone
    // doesn't tell which action a tap runs.
    EXPECT_EQ(button.tapCommand, 33016u);

    first.handleCommand(CounterCommands::kStopOdometer);
    // Copies the whole area, so that a change to any slot of the stopped odometer shows after the
    // fixes.
    const korv::CounterArea stoppedBefore = first.state.counterArea;
    // Taken as a base, since the count need not be zero once the fields are bound.
    const int32_t secondBefore = second.state.counterArea.get(L::Odometer::countedSeconds);
    for (int i = 0; i < 10; ++i)
        rig.fix(36.0, 0.97, 0.65);
    EXPECT_EQ(first.state.counterArea, stoppedBefore);
    EXPECT_EQ(second.state.counterArea.get(L::Odometer::countedSeconds), secondBefore + 10);
    // Ten seconds at 36 per hour give 36 * 10 / 3600 = 0.1.
    EXPECT_NEAR(second.state.counterArea.get(L::Odometer::distance), 0.1, 1e-3);

    rig.outer.modified = 0;
    rig.confirmer.answers = {true};
    button.tapAction();
    EXPECT_EQ(rig.confirmer.asked, (std::vector<int32_t>{str::ResetAllOdometersQuestion}));
    for (const Field* f : {&first, &second}) {
        EXPECT_EQ(f->state.counterArea.get(L::Odometer::distance), 0.0);
        EXPECT_EQ(f->state.valueText, "0.00");
    }
    EXPECT_EQ(first.state.counterArea.get(L::Odometer::running), 0) << "flags stay";
    EXPECT_EQ(second.state.counterArea.get(L::Odometer::running), 1);
    // The layout is marked once for the whole reset, not once for each odometer.
    EXPECT_EQ(rig.outer.modified, 1);
}

// Each button is tried with Yes and No on two fields of its counter. Yes must clear both and mark
// the layout once; No must leave values, texts and the mark alone.
TEST(CounterCommands, ResetButtonsClearEveryFieldOfTheirCounter) {
    struct Case {
        int32_t makeButton;
        int32_t counter;
        int32_t question;
        korv::CounterSlot<double> value;
        // Averages and odometers get a written zero, while timers and maxima go blank.
        const char* text; // after the reset, until the next refresh
    };
    const std::vector<Case> cases = {
        {33021, M::AverageSpeed, str::ResetAllAverageSpeedsQuestion, L::AverageSpeed::meanSpeed,
         "000.0"},
        {33023, M::AverageSpeedWithStops, str::ResetAllAveragesWithStopsQuestion,
         L::AverageWithStops::meanSpeed, "000.0"},
        {33028, M::TravelTime, str::ResetAllTravelTimersQuestion, L::TravelTime::elapsed, ""},
        {33026, M::TimeToAccel, str::ResetAllAccelTimersQuestion, L::TimeToAccel::elapsed, ""},
        {33025, M::Odometer, str::ResetAllOdometersQuestion, L::Odometer::distance, "0.00"},
        {33031, M::MaxSpeed, str::ResetAllMaxSpeedsQuestion, L::Maximum::maximum, ""},
        {33032, M::MaxAltitude, str::ResetAllMaxAltitudesQuestion, L::Maximum::maximum, ""},
    };
    for (const Case& c : cases) {
        for (bool yes : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.makeButton << (yes ? " yes" : " no"));
            CounterRig rig;
            Field& a = rig.bind(c.counter);
            Field& b = rig.bind(c.counter);
            // Starts as a plain speed field and becomes a reset button only through the Make
            // Button command.
            Field& button = rig.bind(M::Speed);
            ASSERT_TRUE(button.handleCommand(c.makeButton));
            for (Field* f : {&a, &b}) {
                // The 5.0 and the text "before" are markers: after a No both must still be there.
                f->state.counterArea.set(c.value, 5.0);
                f->state.valueText = "before";
            }
            rig.outer.modified = 0;
            // Clears what the setup has shown, so the counts below see only the tap.
            rig.display.shown.clear();
            rig.confirmer.answers = {yes};
            button.tapAction();
            EXPECT_EQ(rig.confirmer.asked, (std::vector<int32_t>{c.question}));
            for (const Field* f : {&a, &b}) {
                EXPECT_EQ(f->state.counterArea.get(c.value), yes ? 0.0 : 5.0);
                EXPECT_EQ(f->state.valueText, yes ? c.text : "before");
            }
            EXPECT_EQ(rig.outer.modified, yes ? 1 : 0);
            EXPECT_EQ(rig.display.count(Shown::Draw, a.index()), yes ? 1 : 0);
            // A single average reset steps at once, but a reset through the button doesn't, so the
            // values stay at exactly zero and the texts stay as the reset wrote them.
            EXPECT_EQ(rig.display.count(Shown::Format, a.index()), 0) << "no step follows";
        }
    }
}

// The taps must follow the running flag in the area, which menu commands change as well.
TEST(CounterCommands, StartStopTapsToggleAndFollowTheMenu) {
    CounterRig rig;
    Field& odometer = rig.bind(M::Odometer, 33016);
    Field& watch = rig.bind(M::StopWatch, 33315);
    EXPECT_EQ(watch.tapCommand, 33016u) << "the stop-watch's tap records the toggle";
    // Also used for the stop-watch, whose running flag lies at the same offset with the same type.
    // Moving either slot would break the checks on the watch.
    auto running = [](const Field& f) { return f.state.counterArea.get(L::Odometer::running); };

    ASSERT_TRUE(odometer.tapAction);
    // A newly bound odometer is already running, so its first tap stops it. The stop-watch below
    // begins stopped, so its first tap starts it.
    odometer.tapAction();
    EXPECT_EQ(running(odometer), 0);
    odometer.tapAction();
    EXPECT_EQ(running(odometer), 1);
    // A toggle that kept a state of its own would take the odometer for running here, and the next
    // tap would stop it again.
    odometer.handleCommand(CounterCommands::kStopOdometer);
    odometer.tapAction();
    EXPECT_EQ(running(odometer), 1) << "after a menu Stop the tap starts";

    ASSERT_TRUE(watch.tapAction);
    watch.tapAction();
    EXPECT_EQ(running(watch), 1);
    watch.handleCommand(CounterCommands::kStopStopWatch);
    watch.tapAction();
    EXPECT_EQ(running(watch), 1);

    // A field without a tap action keeps none when started by its menu.
    Field& plain = rig.bind(M::StopWatch);
    // Start changes the running state only: the field gets no tap action and its tap number stays
    // 33011.
    plain.handleCommand(CounterCommands::kStartStopWatch);
    EXPECT_FALSE(plain.tapAction);
    EXPECT_EQ(plain.tapCommand, 33011u);
}

// Sending the meaning's own tap command as a menu command sets up the toggle, recorded as 33016
// and not as the number sent. The no-tap command then takes the action away.
TEST(CounterCommands, UseClickSwitchesTheStopWatchTapOnAndOff) {
    CounterRig rig;
    Field& watch = rig.bind(M::StopWatch);
    watch.handleCommand(static_cast<int32_t>(watch.meaning->tapCommand)); // 33315
    EXPECT_EQ(watch.tapCommand, 33016u);
    EXPECT_TRUE(watch.tapAction);
    watch.handleCommand(korv::FieldCommands::kNoTapAction);
    EXPECT_FALSE(watch.tapAction);
}

// The targets are 100 * 0.54 = 54.0 and 402 * 0.00054 = 0.21708, with the same factors as the
// pickers below. The fields start from other values, so a command without effect would show.
TEST(CounterCommands, FixedTargetsAndTheQuarterMileCaption) {
    CounterRig rig;
    Field& accel = rig.bind(M::TimeToAccel);
    Field& travel = rig.bind(M::TravelTime);
    Field& other = rig.bind(M::TravelTime);
    accel.state.counterArea.set(L::TimeToAccel::accelTarget, 10.0);
    travel.state.counterArea.set(L::TravelTime::travelTarget, 0.1);
    other.state.counterArea.set(L::TravelTime::travelTarget, 0.1);
    accel.handleCommand(CounterCommands::kAccelTo100);
    EXPECT_EQ(accel.state.counterArea.get(L::TimeToAccel::accelTarget), 54.0);
    travel.handleCommand(CounterCommands::kQuarterMile);
    EXPECT_EQ(travel.state.counterArea.get(L::TravelTime::travelTarget), 0.21708);
    // The trailing spaces belong to the caption and are compared too.
    EXPECT_EQ(travel.state.captionEnglish, "1/4 mile        ");
    // A second field of the same meaning keeps its caption, so the new text belongs to the field
    // and not to the meaning.
    EXPECT_EQ(other.state.captionEnglish, "Traveling time");
}

// For 6 the first choice not below it is 10, at index 1. A value above them all, such as 31, opens
// on the last choice. An empty list gives -1, which can't be used as an index.
TEST(ValuePicker, OpensOnTheFirstChoiceNotBelowTheCurrentValue) {
    const std::vector<int32_t> choices = {5, 10, 20, 30};
    struct Case {
        int32_t current;
        int32_t index;
    };
    for (const Case c : {Case{0, 0}, Case{5, 0}, Case{6, 1}, Case{30, 3}, Case{31, 3},
                         Case{-4, 0}}) {
        EXPECT_EQ(ValuePicker::initialIndex(choices, c.current), c.index) << c.current;
    }
    EXPECT_EQ(ValuePicker::initialIndex({}, 3), -1);
}

// Puts each picker through three rounds on one field: cancelled, answered from the list, and
// answered with a number the list doesn't hold.
TEST(ValuePicker, OffersEachChoiceInItsUnitAndStoresTheAnswer) {
    struct Case {
        int32_t meaning;
        int32_t command;
        int32_t caption;
        int32_t units;
        std::size_t count;
        // The value of a new field in the picker's unit, which means the stored value is converted
        // back before it is offered.
        int32_t currentAtDefaults;
        int32_t answer;
        std::function<bool(const Field&)> stored;
    };
    const std::vector<Case> cases = {
        {M::TimeToAccel, 32870, str::PickAccelTargetCaption, str::PickAccelTargetUnits, 23, 100,
         60,
         [](const Field& f) {
             // Compares doubles exactly, so the stored value must come from the same product, 60 *
             // 0.54. A more precise factor would fail here.
             return f.state.counterArea.get(L::TimeToAccel::accelTarget) == 60 * 0.54;
         }},
        {M::TravelTime, 32904, str::PickTravelTargetCaption, str::PickTravelTargetUnits, 21, 402,
         100,
         [](const Field& f) {
             return f.state.counterArea.get(L::TravelTime::travelTarget) == 100 * 0.00054;
         }},
        {M::AverageSpeedWithStops, 32969, str::PickRestThresholdCaption,
         str::PickRestThresholdUnits, 11, 30, 5,
         [](const Field& f) {
             // The choice of 5 is stored as 300, so the picker counts in minutes and the slot in
             // seconds.
             return f.state.counterArea.get(L::AverageWithStops::restThreshold) == 300;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        CounterRig rig;
        Field& f = rig.bind(c.meaning);
        Field& sibling = rig.bind(c.meaning);
        const korv::CounterArea siblingBefore = sibling.state.counterArea;

        rig.chooser.answer = std::nullopt; // Cancel
        const korv::CounterArea before = f.state.counterArea;
        ASSERT_TRUE(f.handleCommand(c.command));
        EXPECT_EQ(f.state.counterArea, before);
        ASSERT_EQ(rig.chooser.offered.size(), 1u);
        // Read only before the next command, which adds another offer to the list.
        const korv::ValueChoice& offered = rig.chooser.offered[0];
        EXPECT_EQ(offered.captionId, c.caption);
        EXPECT_EQ(offered.unitsId, c.units);
        EXPECT_EQ(offered.choices.size(), c.count);
        EXPECT_EQ(offered.current, c.currentAtDefaults);

        rig.chooser.answer = c.answer;
        f.handleCommand(c.command);
        EXPECT_TRUE(c.stored(f));
        EXPECT_EQ(sibling.state.counterArea, siblingBefore) << "only the field's own value";

        rig.chooser.answer = 7777; // not in the list: nothing is stored
        f.handleCommand(c.command);
        EXPECT_TRUE(c.stored(f));
        // The third offer must open on the earlier answer. This shows that 7777 left nothing
        // behind and that converting to the stored unit and back returns the same whole number.
        EXPECT_EQ(rig.chooser.offered.back().current, c.answer);
    }
}
