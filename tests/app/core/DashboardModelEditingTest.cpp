// The editing chain of the dashboard model: where a field command goes, that the view's hooks
// stay last, and which parts decide whether a reset asks.

#include "app/core/DashboardModel.h"
#include "app/core/ModalBoxes.h"
#include "dashboard/ButtonActions.h"
#include "dashboard/CounterArea.h"
#include "dashboard/FieldCommands.h"
#include "dashboard/FieldGrid.h"
#include "dashboard/ManualDeviceClock.h"
#include "dashboard/MeaningId.h"
#include "platform/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using korv::Field;
using korv::DashboardModel;
using korv::FieldGrid;
using korv::PromptAnswer;
using L = korv::CounterLayout;
using M = korv::MeaningId;

class RecordingView : public korv::FieldHooks {
public:
    void setModified() override { ++modified; }
    void invalidate(Field&) override { ++invalidated; }
    // Returning false makes the view the end of the chain: a command that gets this far is
    // recorded and the caller's handleCommand reports it as not handled.
    bool handleFieldCommand(Field&, int32_t command) override {
        unhandled.push_back(command);
        return false;
    }
    int modified = 0;
    int invalidated = 0;
    std::vector<int32_t> unhandled;
};

class RecordingButtons : public korv::ButtonHost {
public:
    void run(korv::ButtonAction action) override { actions.push_back(action); }
    std::vector<korv::ButtonAction> actions;
};

class ScriptedChooser : public korv::ValueChooser {
public:
    // Notes the command before answering, so a test can tell that the question was put even when
    // the answer is empty. An empty answer, the default, stands for a cancelled choice.
    std::optional<int32_t> choose(const korv::ValueChoice& choice) override {
        asked.push_back(choice.command);
        return answer;
    }
    std::optional<int32_t> answer;
    std::vector<int32_t> asked;
};

class DashboardModelEditingTest : public ::testing::Test {
protected:
    // The view is plugged in before the grid builds the dashboard and before any wiring. Calls
    // made while building may already be counted, so a test that needs an exact count sets
    // view.modified to zero first.
    DashboardModelEditingTest() {
        model.hooks().setNext(&view); // as the view's picture plugs itself in
        grid.createDashboard();
    }

    // Hands out the fixture's own chooser and prompter by address. The setting is read through a
    // lambda at the moment of a reset, so a test may change confirmSetting after wiring and still
    // see the effect.
    DashboardModel::EditingParts parts() {
        DashboardModel::EditingParts p{grid, buttons};
        p.chooser = &chooser;
        p.prompter = &prompter;
        p.confirmResets = [this] { return confirmSetting; };
        return p;
    }
    Field& field(std::size_t i) { return model.pool().field(i); }
    // Turns field 0 into an odometer with a distance of 4.0, so that a reset (0.0) and a refused
    // reset (4.0) can be told apart.
    Field& odometer() {
        Field& f = field(0);
        model.pool().changeMeaning(f, M::Odometer);
        f.state.counterArea.set(L::Odometer::distance, 4.0);
        return f;
    }

    GPSInfo record{};
    korv::ManualDeviceClock clock;
    // The pool's six fields match the grid's 3 by 2 cells.
    DashboardModel model{6, record, clock};
    FieldGrid grid{model.pool(), FieldGrid::Size{3, 2}};
    RecordingView view;
    RecordingButtons buttons;
    ScriptedChooser chooser;
    korv::ScriptedPrompter prompter;
    bool confirmSetting = true;
};

TEST_F(DashboardModelEditingTest, CommandsReachTheirPartsAndTheRestTheView) {
    model.wireEditing(parts());
    Field& f = field(1);
    // The rows run in order on one field and build on each other: the meaning is cleared before
    // Speed is set, the unit is changed while the field shows a speed, and the tap command set by
    // the fifth row is used after the loop. The m/s factor is 1 / 1.944, from knots.
    const struct {
        int32_t command;
        bool handled;
        std::function<bool()> done;
    } cases[] = {
        {33017, true, [&] { return f.meaningId == M::None; }},          // Change Meaning: the pool
        {32792, true, [&] { return f.meaningId == M::Speed; }},             // Speed
        {32820, true, [&] { return f.state.unitFactor == 0.5144032921810697; }}, // m/s: the options
        {32803, true, [&] { return f.displayMode == Field::kFullField; }}, // Full Field: the grid
        {33161, true, [&] { return f.tapCommand == 33158u; }},              // a Settings button
        {33087, false, [] { return true; }},                                 // nobody's: the view hears
    };
    for (const auto& c : cases) {
        // Cleared for each row, so the list tells whether this command reached the view. A handled
        // command must stop before it, an unhandled one must arrive.
        view.unhandled.clear();
        EXPECT_EQ(f.handleCommand(c.command), c.handled) << c.command;
        EXPECT_TRUE(c.done()) << c.command;
        EXPECT_EQ(view.unhandled.empty(), c.handled) << c.command;
    }
    // Command 33161 left 33158 as the field's tap command. The tap has to carry it through the
    // chain to the button host, where it arrives as the Settings action.
    f.tapAction();
    EXPECT_EQ(buttons.actions, std::vector<korv::ButtonAction>{korv::ButtonAction::Settings});
    EXPECT_GT(view.modified, 0) << "the view's hooks carry the modified flag";
}

TEST_F(DashboardModelEditingTest, WiringAgainOrReplacingTheViewKeepsOneChainWithTheViewLast) {
    model.wireEditing(parts());
    // A second wiring must replace the first. If the parts were linked in twice, or the view were
    // dropped, the count of one modification below would not hold.
    model.wireEditing(parts());
    ASSERT_NE(model.options(), nullptr);
    view.modified = 0;
    EXPECT_TRUE(field(2).handleCommand(32786)); // Break Cell on a single cell: handled, nothing to do
    EXPECT_TRUE(field(2).handleCommand(32804));
    // One modification from two handled commands: Break Cell on a single cell changes nothing and
    // must not mark the dashboard as modified.
    EXPECT_EQ(view.modified, 1);

    RecordingView other;
    // Only the end of the chain is exchanged. The same command is still handled by the same parts,
    // but the old view stays at 1 and the new one gets the call.
    model.setViewHooks(&other);
    EXPECT_TRUE(field(2).handleCommand(32804));
    EXPECT_EQ(view.modified, 1);
    EXPECT_EQ(other.modified, 1);
}

TEST_F(DashboardModelEditingTest, AResetAsksOnlyWhileBothTheSettingAndTheSwitchAreOn) {
    const struct {
        bool setting, countersSwitch;
        bool asked;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    for (const auto& c : cases) {
        model.wireEditing(parts());
        // Set after the wiring on purpose: the parts must ask for the current setting at each
        // reset, not keep the one they were wired with.
        confirmSetting = c.setting;
        model.commands().setConfirmResets(c.countersSwitch);
        Field& f = odometer();
        const qsizetype before = prompter.shown().size();
        // The scripted No shows which way the reset went. When asked, it is used up and the
        // distance stays 4.0; when not asked, it is left over and the distance becomes 0.0.
        prompter.addAnswer(PromptAnswer::No);
        f.handleCommand(32897);
        EXPECT_EQ(prompter.shown().size() - before, c.asked ? 1 : 0) << c.setting << c.countersSwitch;
        EXPECT_EQ(f.state.counterArea.get(L::Odometer::distance), c.asked ? 4.0 : 0.0);
        EXPECT_EQ(korv::ModalBoxes::open(), 0);
        if (!c.asked) {
            ASSERT_EQ(prompter.unusedAnswers(), 1);
        }
        // Assigning in place keeps the address that the parts hold, while the shown prompts and
        // any unused answer of this row are dropped before the next.
        prompter = korv::ScriptedPrompter{};
    }
}

TEST_F(DashboardModelEditingTest, MissingPartsDisableWhatNeedsThem) {
    // Without a chooser, a prompter or a confirmResets function. A missing prompter must count as
    // a No, so that counts are not lost without a question.
    model.wireEditing({grid, buttons});
    Field& f = odometer();
    f.handleCommand(32897);
    EXPECT_EQ(f.state.counterArea.get(L::Odometer::distance), 4.0) << "no prompter: a reset that asks is a No";

    model.pool().changeMeaning(f, M::TimeToAccel);
    const double target = f.state.counterArea.get(L::TimeToAccel::accelTarget);
    EXPECT_TRUE(f.handleCommand(32870));
    EXPECT_EQ(f.state.counterArea.get(L::TimeToAccel::accelTarget), target) << "no chooser: cancelled";

    model.wireEditing(parts());
    chooser.answer = 100;
    EXPECT_TRUE(f.handleCommand(32870));
    EXPECT_EQ(chooser.asked, std::vector<int32_t>{32870});
    // The chosen 100 is stored as 54.0, 100 times 0.54, the rounded ratio of a km/h to a knot,
    // because the target is kept in the unit of the record's speed.
    EXPECT_DOUBLE_EQ(f.state.counterArea.get(L::TimeToAccel::accelTarget), 54.0);
}

} // namespace
