/*
 * Sends numbered commands to dashboard fields and checks that the field's meaning, its recorded
 * tap command and its tap action agree afterwards. A button comes about in two ways, made by a
 * command or bound with the number a layout file recorded, and both must act alike. Taps on the
 * program's buttons end in a recording host, while taps on reset buttons are judged by the
 * counters they clear. The tests that run through a table build a new rig for each case, so
 * nothing recorded carries over to the next.
 */
#include "CounterRig.h"
#include "GridRig.h"

#include "dashboard/ButtonActions.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using countertest::CounterRig;
using korv::ButtonAction;
using korv::ButtonActions;
using korv::Field;
using M = korv::MeaningId;
using L = korv::CounterLayout;

// The counters' rig with the buttons' actions between the counters and the outer hooks, as
// the program chains them.
class ButtonRig : public CounterRig {
public:
    ButtonRig() : buttons(host, &outer) { hooks.setNext(&buttons); }

    // Declared before buttons because members are built in this order and the constructor hands
    // the host over.
    gridtest::RecordingButtonHost host;
    ButtonActions buttons;
};

// One kind of button: command is what makes it, recorded is what the field keeps as its tap
// command and what a layout brings back.
struct MakeButton {
    int32_t command;
    int32_t meaning;
    uint32_t recorded;
    std::optional<ButtonAction> action; // none: a counter reset
};

// The two numbers have no fixed distance, so each pair is written out: 33168 records 33167, but
// 33174 records 33175 and 33197 records 33199. A row added here is run through the made test, and
// through the loaded test too if it has an action.
const MakeButton kMakeButtons[] = {
    {33021, M::ResetAverageSpeed, 33007, std::nullopt},
    {33025, M::ResetOdometer, 33016, std::nullopt},
    {33023, M::ResetAverageWithStops, 33008, std::nullopt},
    {33028, M::ResetTravelTime, 33009, std::nullopt},
    {33026, M::ResetTimeToAccel, 33010, std::nullopt},
    {33034, M::ResetMinTimeToAccel, 33015, std::nullopt},
    {33033, M::ResetMinTravelTime, 33014, std::nullopt},
    {33031, M::ResetMaxSpeed, 33012, std::nullopt},
    {33032, M::ResetMaxAltitude, 33013, std::nullopt},
    {33106, M::AddWaypoint, 33105, ButtonAction::AddWaypoint},
    {33161, M::SettingsButton, 33158, ButtonAction::Settings},
    {33164, M::FullScreenButton, 33162, ButtonAction::FullScreen},
    {33166, M::EraserButton, 33165, ButtonAction::Eraser},
    {33168, M::PenButton, 33167, ButtonAction::Pen},
    {33170, M::ChangeLayoutsButton, 33169, ButtonAction::ChangeLayouts},
    {33172, M::TrackModeButton, 33171, ButtonAction::TrackMode},
    {33174, M::DayNightButton, 33175, ButtonAction::DayNight},
    {33178, M::ExitButton, 33177, ButtonAction::Exit},
    {33197, M::QuitRouteButton, 33199, ButtonAction::QuitRoute},
    {33198, M::StopWritingButton, 33200, ButtonAction::StopWriting},
    {33202, M::GoBackButton, 33201, ButtonAction::GoBack},
    {33203, M::OrientateMainTrackButton, 33205, ButtonAction::OrientateMainTrack},
    {33204, M::ContinueWritingButton, 33206, ButtonAction::ContinueWriting},
    {33207, M::DeleteTrackBackButton, 33208, ButtonAction::DeleteTrackBack},
};

TEST(ButtonActions, MakeButtonBindsTheMeaningAndRecordsTheTapCommand) {
    for (const MakeButton& b : kMakeButtons) {
        ButtonRig rig;
        // Starts from a meaning that no row uses, so the change made by the command shows.
        Field& f = rig.bind(M::Speed);
        // Binding may already have reported a change; from zero, the count belongs to the command
        // alone.
        rig.outer.modified = 0;
        ASSERT_TRUE(f.handleCommand(b.command)) << b.command;
        EXPECT_EQ(f.meaningId, b.meaning) << b.command;
        EXPECT_EQ(f.tapCommand, b.recorded) << b.command;
        // Reset rows must have a tap action as well, but it is not run here; their effect on
        // counters has its own test below.
        ASSERT_TRUE(static_cast<bool>(f.tapAction)) << b.command;
        EXPECT_GT(rig.outer.modified, 0) << b.command;
        if (b.action) {
            f.tapAction();
            // Equal to a list of one: a single tap reaches the host once, with the right action.
            EXPECT_EQ(rig.host.actions, std::vector<ButtonAction>{*b.action}) << b.command;
        }
    }
}

TEST(ButtonActions, ALoadedButtonGetsItsActionFromTheRecordedCommand) {
    for (const MakeButton& b : kMakeButtons) {
        // A reset never shows up as an action at the host, so this check has nothing to compare
        // for it.
        if (!b.action)
            continue;
        ButtonRig rig;
        // As the layout loader binds a cell: meaning, rectangle, view flag and tap command.
        Field& f = rig.bind(b.meaning, b.recorded);
        // No command was handled on this field, so the action can only stem from the binding:
        // 33165, for example, must give Eraser.
        ASSERT_TRUE(static_cast<bool>(f.tapAction)) << b.recorded;
        f.tapAction();
        EXPECT_EQ(rig.host.actions, std::vector<ButtonAction>{*b.action}) << b.recorded;
    }
}

TEST(ButtonActions, EmptyButtonRemovesTheAction) {
    ButtonRig rig;
    Field& f = rig.bind(M::Speed);
    f.handleCommand(33168);
    // Makes sure there is an action to remove, or the check after the next command would prove
    // nothing.
    ASSERT_TRUE(static_cast<bool>(f.tapAction));
    f.handleCommand(33030);
    // An emptied button still records a tap command of its own, not zero, so a nonzero tapCommand
    // does not mean that a tap does something.
    EXPECT_EQ(f.tapCommand, 33011u);
    EXPECT_FALSE(static_cast<bool>(f.tapAction));
    EXPECT_EQ(f.meaningId, M::None);
}

TEST(ButtonActions, SettingsPagesOfTheSheetButtons) {
    EXPECT_EQ(ButtonActions::settingsPage(ButtonAction::AddWaypoint), 8);
    // Page 0 is a real page, so a caller must ask whether there is a value and not whether it is
    // nonzero.
    EXPECT_EQ(ButtonActions::settingsPage(ButtonAction::Settings), 0);
    EXPECT_EQ(ButtonActions::settingsPage(ButtonAction::Pen), std::nullopt);
    // No action here does not mean a dead button: 33016 is what the odometer reset records, and
    // such a field still has a tap action.
    EXPECT_EQ(ButtonActions::actionFor(33016), std::nullopt) << "the counters' own";
    EXPECT_EQ(ButtonActions::actionFor(0), std::nullopt);
}

// A reset button resets every counter of its kind, also when it comes back from a layout file
// with the single-counter command it recorded.
TEST(ButtonActions, ResetButtonsResetEveryCounterOfTheirKindMadeOrLoaded) {
    struct Case {
        int32_t meaning;          // the counters
        korv::CounterSlot<double> value; // one of their values
        int32_t makeButton;
        int32_t buttonMeaning;
        uint32_t recorded;
    };
    const Case cases[] = {
        {M::AverageSpeed, L::AverageSpeed::meanSpeed, 33021, M::ResetAverageSpeed, 33007},
        {M::AverageSpeedWithStops, L::AverageWithStops::meanSpeed, 33023, M::ResetAverageWithStops, 33008},
        {M::Odometer, L::Odometer::distance, 33025, M::ResetOdometer, 33016},
        {M::MaxSpeed, L::Maximum::maximum, 33031, M::ResetMaxSpeed, 33012},
        {M::MaxAltitude, L::Maximum::maximum, 33032, M::ResetMaxAltitude, 33013},
        {M::TimeToAccel, L::TimeToAccel::elapsed, 33026, M::ResetTimeToAccel, 33010},
        {M::TravelTime, L::TravelTime::elapsed, 33028, M::ResetTravelTime, 33009},
    };
    for (const Case& c : cases) {
        for (const bool loaded : {false, true}) {
            ButtonRig rig;
            // Without this the tap would ask first; the asking is tested separately below.
            rig.commands.setConfirmResets(false);
            Field& one = rig.bind(c.meaning);
            Field& two = rig.bind(c.meaning);
            // Two counters of one kind with different nonzero values, so a reset that reached just
            // one of them would leave 12.5 or 7.0 behind.
            one.state.counterArea.set(c.value, 12.5);
            two.state.counterArea.set(c.value, 7.0);
            // The loaded button is bound ready with its recorded number, the made one starts empty
            // and gets its meaning from the command. From here on both take the same checks.
            Field& button = loaded ? rig.bind(c.buttonMeaning, c.recorded) : rig.bind(M::None);
            if (!loaded)
                button.handleCommand(c.makeButton);
            ASSERT_EQ(button.tapCommand, c.recorded) << c.meaning;
            ASSERT_TRUE(static_cast<bool>(button.tapAction)) << c.meaning;
            button.tapAction();
            EXPECT_EQ(one.state.counterArea.get(c.value), 0.0) << c.meaning << (loaded ? " loaded" : " made");
            EXPECT_EQ(two.state.counterArea.get(c.value), 0.0) << c.meaning << (loaded ? " loaded" : " made");
        }
    }
}

// Leaves the rig's confirmation setting alone, unlike the test above, so the tap has to go through
// the confirmer.
TEST(ButtonActions, AResetButtonAsksFirstAndNoKeepsTheCounters) {
    ButtonRig rig;
    Field& odometer = rig.bind(M::Odometer);
    odometer.state.counterArea.set(L::Odometer::distance, 3.0);
    Field& button = rig.bind(M::None);
    button.handleCommand(33025);
    // The answer is set before the tap because the question is put during it. After No the
    // distance must still be 3.0, with one question asked.
    rig.confirmer.answers = {false};
    button.tapAction();
    EXPECT_EQ(odometer.state.counterArea.get(L::Odometer::distance), 3.0);
    EXPECT_EQ(rig.confirmer.asked.size(), 1u);
    // The same button is tapped again: a refusal must not use up its action, and Yes now brings
    // the distance to zero.
    rig.confirmer.answers = {true};
    button.tapAction();
    EXPECT_EQ(odometer.state.counterArea.get(L::Odometer::distance), 0.0);
}

} // namespace
