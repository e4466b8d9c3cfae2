/*
 * Exercises a pool of dashboard fields: how a field takes a meaning, gives it up, and answers the
 * command numbers that menus and buttons send. The fixture builds a meaning table, defaults,
 * recording hooks and a pool of nine fields on top of them. Tests drive the pool through bind,
 * unbind and handleCommand, then compare the field's own data, the table's list of fields per
 * meaning, and the hook log. The log is in call order and also fills during set-up, so tests that
 * compare it after earlier bindings clear it first.
 */
#include "dashboard/FieldPool.h"

#include "dashboard/FieldCommands.h"
#include "dashboard/MeaningId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using korv::Field;
using korv::FieldPool;
using korv::FieldState;
using korv::MeaningDefaults;
using korv::MeaningId;
using korv::MeaningTable;
using korv::Rect;
using L = korv::CounterLayout;

namespace {

// Records what the field model asks of the parts around it.
class RecordingHooks : public korv::FieldHooks {
public:
    void rebuildFonts(Field& f) override { log("fonts", f); }
    void refreshField(Field& f) override { log("refreshField", f); }
    void refreshMeaning(int32_t m) override { events.push_back("refreshMeaning " + std::to_string(m)); }
    void redrawTravelFields() override { events.push_back("redrawTravel"); }
    void invalidate(Field& f) override { log("invalidate", f); }
    void setModified() override { events.push_back("modified"); }
    // Being asked for an action goes into events, running it goes into taps, so a test can tell an
    // action that was bound from one that was run. The returned action captures this object, which
    // therefore has to outlive the fields holding it.
    korv::TapAction tapActionFor(Field& f, int32_t command) override {
        events.push_back("tapAction " + std::to_string(command) + " " + std::to_string(f.index()));
        return [this, command] { taps.push_back(command); };
    }
    // One number, 32821, is reported as handled and the rest as unhandled, which lets a test see
    // that handleCommand hands this answer back to its caller.
    bool handleFieldCommand(Field& f, int32_t command) override {
        events.push_back("other " + std::to_string(command) + " " + std::to_string(f.index()));
        return command == 32821;
    }

    // Compares whole entries, so the index belongs in the text: "tapAction 33016 1" matches field
    // 1 and no other.
    bool saw(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    std::vector<std::string> events;
    std::vector<int32_t> taps;

private:
    void log(const char* what, Field& f) { events.push_back(std::string(what) + " " + std::to_string(f.index())); }
};

class FieldPoolTest : public ::testing::Test {
protected:
    static constexpr Rect kCell{80, 45, 160, 90};

    // Binds without a ready state, so the field's state is initialised and refreshed. The default
    // tap command 33011 is the one that leaves a field without a tap action.
    bool bindTo(std::size_t index, int32_t meaning, uint32_t tap = 33011, int32_t mode = 1) {
        return pool.bind(pool.field(index), meaning, kCell, nullptr, mode, tap);
    }
    // Keeps the order of the pool's list, because several tests compare that order and not just
    // membership.
    std::vector<std::size_t> indicesOf(int32_t meaning) const {
        std::vector<std::size_t> out;
        for (const Field* f : pool.fieldsOf(meaning))
            out.push_back(f->index());
        return out;
    }

    MeaningTable table;
    MeaningDefaults defaults;
    RecordingHooks hooks;
    // Declared last so that it is built after the table, defaults and hooks it is given and
    // destroyed before them. Its destructor still takes its fields out of the table.
    FieldPool pool{9, table, defaults, &hooks};
};

// Leaves out inUse and cellRect on purpose of sharing: a spare field and a field bound to no
// meaning look alike but differ in those two.
void expectEmptyLook(const Field& f) {
    EXPECT_EQ(f.meaning, nullptr);
    EXPECT_EQ(f.meaningId, -1);
    EXPECT_TRUE(f.nameEnglish.empty());
    EXPECT_TRUE(f.nameRussian.empty());
    EXPECT_EQ(f.valueFontHeight, 28);
    EXPECT_EQ(f.captionFontHeight, 12);
    EXPECT_EQ(f.designRect, (Rect{0, 0, 80, 45}));
}

} // namespace

TEST_F(FieldPoolTest, NewPoolHoldsSpareEmptyFields) {
    ASSERT_EQ(pool.size(), 9u);
    for (std::size_t i = 0; i < pool.size(); ++i) {
        const Field& f = pool.field(i);
        EXPECT_TRUE(f.isSpare());
        EXPECT_EQ(f.index(), i);
        // Control ids start at 1 while indices start at 0, so field 0 has id 1 and field 8 has id
        // 9.
        EXPECT_EQ(f.controlId(), static_cast<int32_t>(i) + 1);
        EXPECT_EQ(f.tapCommand, 33011u);
        expectEmptyLook(f);
    }
}

TEST_F(FieldPoolTest, BindTakesTheMeaningInitialisesTheStateAndRefreshes) {
    ASSERT_TRUE(bindTo(2, MeaningId::Odometer));
    const Field& f = pool.field(2);
    EXPECT_EQ(f.meaning, table.find(MeaningId::Odometer));
    EXPECT_EQ(f.meaningId, MeaningId::Odometer);
    EXPECT_EQ(f.nameEnglish, "Odometer");
    EXPECT_EQ(f.nameRussian, "Одометр");
    EXPECT_EQ(f.valueFontHeight, 20);
    EXPECT_EQ(f.captionFontHeight, 12);
    // The design rectangle stays one cell at the origin although the field was bound to the cell
    // at 80,45. The position on the dashboard is held in cellRect alone.
    EXPECT_EQ(f.designRect, (Rect{0, 0, 80, 45}));
    EXPECT_EQ(f.cellRect, kCell);
    EXPECT_EQ(f.displayMode, 1);
    EXPECT_EQ(f.inUse, 1);
    EXPECT_EQ(f.pressed, 0);
    EXPECT_FALSE(f.tapAction);
    EXPECT_EQ(f.state.unitLabelEnglish, "km");
    EXPECT_EQ(f.state.counterArea.get(L::Odometer::running), 1);
    EXPECT_EQ(indicesOf(MeaningId::Odometer), (std::vector<std::size_t>{2}));
    // Comparing the full list fixes the order, with fonts before the refresh, and also shows that
    // a plain bind asks for no invalidate.
    EXPECT_EQ(hooks.events, (std::vector<std::string>{"fonts 2", "modified", "refreshField 2"}));
}

// Valid meanings run from 0 to 61, and -1 is accepted as no meaning. The values -2 and 62 are the
// nearest ones outside. Both a bound field and a spare one are tried, since a refused bind must
// leave either as it was.
TEST_F(FieldPoolTest, BindOutsideTheTableChangesNothing) {
    ASSERT_TRUE(bindTo(0, MeaningId::Speed));
    // A successful bind leaves pressed at 0, so a 1 that survives shows the refused bind stopped
    // before touching the field.
    pool.field(0).pressed = 1;
    hooks.events.clear();
    for (int32_t bad : {-2, 62, 1000, -100}) {
        EXPECT_FALSE(bindTo(0, bad)) << bad;
        EXPECT_FALSE(bindTo(1, bad)) << bad;
    }
    EXPECT_EQ(pool.field(0).meaningId, MeaningId::Speed);
    EXPECT_EQ(pool.field(0).pressed, 1);
    EXPECT_TRUE(pool.field(1).isSpare());
    EXPECT_TRUE(hooks.events.empty());
}

TEST_F(FieldPoolTest, EmptyFieldOccupiesItsCellWithoutAMeaning) {
    ASSERT_TRUE(bindTo(3, MeaningId::Speed));
    pool.unbind(pool.field(3));
    // Mode 0 is requested but displayMode ends as 1, because a field without a meaning cannot be a
    // full field.
    ASSERT_TRUE(pool.bind(pool.field(3), MeaningId::None, kCell, nullptr, 0, 33011));
    const Field& f = pool.field(3);
    EXPECT_TRUE(f.isEmpty());
    EXPECT_EQ(f.inUse, 1);
    EXPECT_EQ(f.cellRect, kCell);
    EXPECT_EQ(f.displayMode, 1);
    expectEmptyLook(f);
    EXPECT_TRUE(indicesOf(MeaningId::Speed).empty());
}

// A list follows the order of the bind calls, not the field indices: binding 5, 1, 7 gives 5, 1,
// 7. Taking out the first leaves the others in their order.
TEST_F(FieldPoolTest, FieldsOfAMeaningAreInBindingOrder) {
    bindTo(5, MeaningId::Speed);
    bindTo(1, MeaningId::Speed);
    bindTo(7, MeaningId::Speed);
    bindTo(0, MeaningId::Altitude);
    EXPECT_EQ(indicesOf(MeaningId::Speed), (std::vector<std::size_t>{5, 1, 7}));
    pool.unbind(pool.field(5));
    EXPECT_EQ(indicesOf(MeaningId::Speed), (std::vector<std::size_t>{1, 7}));
    EXPECT_EQ(indicesOf(MeaningId::Altitude), (std::vector<std::size_t>{0}));
}

// After unbind the meaning pointer and names are still set, so they do not tell whether a field is
// in use; isSpare does. The value text is cleared and the field leaves its meaning's list, while
// the counters stay readable.
TEST_F(FieldPoolTest, UnbindKeepsMeaningNamesAndCountersUntilTheNextBind) {
    bindTo(4, MeaningId::TravelTime);
    Field& f = pool.field(4);
    f.state.valueText = "00:12";
    f.state.counterArea.set(L::TravelTime::elapsed, 12.5);
    pool.unbind(f);
    EXPECT_TRUE(f.isSpare());
    EXPECT_TRUE(f.state.valueText.empty());
    EXPECT_EQ(f.meaning, table.find(MeaningId::TravelTime));
    EXPECT_EQ(f.nameEnglish, "Traveling time");
    EXPECT_EQ(f.state.counterArea.get(L::TravelTime::elapsed), 12.5);
    EXPECT_TRUE(indicesOf(MeaningId::TravelTime).empty());
    pool.unbind(f); // twice is harmless
    EXPECT_TRUE(indicesOf(MeaningId::TravelTime).empty());
}

// Goes further than unbind, which leaves the meaning and names in place. Here they go back to the
// look of a new field, yet the counter bytes survive.
TEST_F(FieldPoolTest, ResetFieldGivesTheEmptyLookAndKeepsTheCounters) {
    bindTo(4, MeaningId::MaxSpeed);
    Field& f = pool.field(4);
    f.state.counterArea.set(L::Maximum::maximum, 99.0);
    pool.resetField(f);
    expectEmptyLook(f);
    EXPECT_TRUE(f.isSpare());
    EXPECT_EQ(f.state.counterArea.get(L::Maximum::maximum), 99.0);
    EXPECT_TRUE(indicesOf(MeaningId::MaxSpeed).empty());
}

// A state passed to bind takes the place of the initialisation. The unit factor and text differ
// from what a fresh odometer field would get, so the comparison shows the copy was not written
// over afterwards.
TEST_F(FieldPoolTest, BindingWithAStateCopiesItAndDoesNotRefresh) {
    FieldState copied;
    copied.valueText = "exchanged";
    copied.counterArea.set(L::Odometer::distance, 3.25);
    copied.unitFactor = 1851.851851851852;
    hooks.events.clear();
    ASSERT_TRUE(pool.bind(pool.field(0), MeaningId::Odometer, kCell, &copied, 1, 33011));
    EXPECT_EQ(pool.field(0).state.valueText, "exchanged");
    EXPECT_EQ(pool.field(0).state.counterArea, copied.counterArea);
    EXPECT_EQ(pool.field(0).state.unitFactor, 1851.851851851852);
    EXPECT_FALSE(hooks.saw("refreshField 0"));
}

// Different meanings lay their values over the same counter bytes. The 1 stored through the date
// layout is read back through the time layout, since neither unbind nor the next bind clears the
// whole area.
TEST_F(FieldPoolTest, RebindingKeepsBytesTheNewMeaningDoesNotName) {
    bindTo(0, MeaningId::GpsDate);
    Field& f = pool.field(0);
    f.state.counterArea.set(L::GpsDate::gmt, 1);
    pool.unbind(f);
    bindTo(0, MeaningId::GpsTime);
    EXPECT_EQ(f.state.counterArea.get(L::GpsTime::gmt), 1);
    EXPECT_EQ(f.state.counterArea.get(L::GpsTime::spareCopy), 3);
}

// No unbind between the calls. The second bind has to move the field out of the Speed list, and
// the third must not enter it in the Altitude list again.
TEST_F(FieldPoolTest, BindingAFieldTwiceNeverLeavesItInTwoLists) {
    bindTo(0, MeaningId::Speed);
    bindTo(0, MeaningId::Altitude);
    bindTo(0, MeaningId::Altitude);
    EXPECT_TRUE(indicesOf(MeaningId::Speed).empty());
    EXPECT_EQ(indicesOf(MeaningId::Altitude), (std::vector<std::size_t>{0}));
}

TEST_F(FieldPoolTest, CanBeFullField) {
    // The meanings that cannot fill a field. Every other number is expected to be allowed, so a
    // meaning added to the table has to be listed here if it must be refused.
    const std::vector<int32_t> never = {21, 23, 24, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 40, 43, 44, 53, 60};
    for (int32_t m = 0; m < MeaningId::kCount; ++m) {
        pool.unbind(pool.field(0));
        ASSERT_TRUE(bindTo(0, m));
        const bool expected = std::find(never.begin(), never.end(), m) == never.end();
        EXPECT_EQ(FieldPool::canBeFullField(pool.field(0)), expected) << m;
    }
    // No meaning has the number -1, which lies outside the loop, so it is checked on its own.
    pool.unbind(pool.field(0));
    bindTo(0, MeaningId::None);
    EXPECT_FALSE(FieldPool::canBeFullField(pool.field(0)));
}

// Mode 0 asks for a full field. It is kept for Speed, but Coordinates falls back to 1 because that
// meaning does not allow it. The bind itself succeeds either way.
TEST_F(FieldPoolTest, FullFieldModeOnlyWhereTheMeaningAllowsIt) {
    const std::pair<int32_t, int32_t> cases[] = {
        {MeaningId::Speed, 0}, {MeaningId::SettingsButton, 0}, {MeaningId::Coordinates, 1},
        {MeaningId::ResetOdometer, 1}, {MeaningId::None, 1}};
    for (const auto& [meaning, expected] : cases) {
        pool.unbind(pool.field(0));
        ASSERT_TRUE(bindTo(0, meaning, 33011, 0));
        EXPECT_EQ(pool.field(0).displayMode, expected) << meaning;
    }
    // The reverse does not happen: Speed could be a full field, but a request for mode 1 stays 1.
    pool.unbind(pool.field(0));
    bindTo(0, MeaningId::Speed, 33011, 1);
    EXPECT_EQ(pool.field(0).displayMode, 1);
}

TEST_F(FieldPoolTest, TapCommandGivenAtBindingBindsItsAction) {
    ASSERT_TRUE(bindTo(1, MeaningId::Odometer, 33016));
    Field& f = pool.field(1);
    EXPECT_EQ(f.tapCommand, 33016u);
    ASSERT_TRUE(f.tapAction);
    f.tapAction();
    EXPECT_EQ(hooks.taps, (std::vector<int32_t>{33016}));
    EXPECT_TRUE(hooks.saw("tapAction 33016 1"));
}

TEST_F(FieldPoolTest, OtherCommandsStoredAtBindingAreNotDispatched) {
    // A damaged layout with a Change Meaning number as the tap command.
    ASSERT_TRUE(bindTo(1, MeaningId::Altitude, 32792));
    // Sent through handleCommand, 32792 would select Speed. The field is still Altitude, so
    // binding stored the number without acting on it.
    EXPECT_EQ(pool.field(1).meaningId, MeaningId::Altitude);
    EXPECT_EQ(pool.field(1).tapCommand, 32792u);
    EXPECT_FALSE(pool.field(1).tapAction);
    // Zero is stored as given and is not replaced by the usual 33011.
    ASSERT_TRUE(bindTo(2, MeaningId::Altitude, 0));
    EXPECT_EQ(pool.field(2).tapCommand, 0u);
}

// The field keeps its cell but loses its tap command and action, which belonged to the old
// meaning. It joins the end of the Speed list, behind field 6 that was there before.
TEST_F(FieldPoolTest, ChangeMeaningRebindsRefreshesAndMarksModified) {
    bindTo(3, MeaningId::Altitude, 33016);
    bindTo(6, MeaningId::Speed);
    hooks.events.clear();
    ASSERT_TRUE(pool.field(3).handleCommand(32792)); // "Speed"
    const Field& f = pool.field(3);
    EXPECT_EQ(f.meaningId, MeaningId::Speed);
    EXPECT_EQ(f.cellRect, kCell);
    EXPECT_EQ(f.tapCommand, 33011u);
    EXPECT_FALSE(f.tapAction);
    EXPECT_TRUE(indicesOf(MeaningId::Altitude).empty());
    EXPECT_EQ(indicesOf(MeaningId::Speed), (std::vector<std::size_t>{6, 3}));
    // The first three entries come from the bind inside the command, the rest from the command
    // itself, which is why "modified" appears twice.
    EXPECT_EQ(hooks.events, (std::vector<std::string>{"fonts 3", "modified", "refreshField 3", "modified",
                                                      "refreshMeaning 0", "invalidate 3"}));
}

TEST_F(FieldPoolTest, SelectingTravelTimeRedrawsTheTravelFields) {
    bindTo(0, MeaningId::Speed);
    hooks.events.clear();
    ASSERT_TRUE(pool.field(0).handleCommand(32898));
    EXPECT_EQ(pool.field(0).meaningId, MeaningId::TravelTime);
    // Checked as the last event, so the travel fields are redrawn after the field has its new
    // meaning.
    EXPECT_EQ(hooks.events.back(), "redrawTravel");
}

// The first command reaches a spare field and has to put it in use. Later ones replace the meaning
// left by the step before, with no unbind between them.
TEST_F(FieldPoolTest, EveryMenuCommandSelectsItsMeaning) {
    for (int32_t m = 0; m < MeaningId::kCount; ++m) {
        const int32_t command = table.find(m)->selectCommand;
        // Zero marks a meaning that has no menu command.
        if (command == 0)
            continue;
        ASSERT_TRUE(pool.field(0).handleCommand(command)) << m;
        EXPECT_EQ(pool.field(0).meaningId, m);
        EXPECT_EQ(pool.field(0).inUse, 1);
    }
}

TEST_F(FieldPoolTest, EmptyFieldCommandRefreshesNothing) {
    bindTo(2, MeaningId::Speed, 33007);
    hooks.events.clear();
    ASSERT_TRUE(pool.field(2).handleCommand(33017));
    const Field& f = pool.field(2);
    EXPECT_TRUE(f.isEmpty());
    EXPECT_EQ(f.cellRect, kCell);
    EXPECT_EQ(f.tapCommand, 33011u);
    EXPECT_TRUE(indicesOf(MeaningId::Speed).empty());
    // A search from position 0 matches prefixes, so this rules out both "refreshField" and
    // "refreshMeaning" entries.
    for (const std::string& e : hooks.events)
        EXPECT_EQ(e.rfind("refresh", 0), std::string::npos) << e;
    EXPECT_TRUE(hooks.saw("invalidate 2"));
}

// One command does two things: 33021 gives the field meaning 29 and binds tap command 33007. The
// field is reused from case to case, so each command must also replace the previous button's
// action.
TEST_F(FieldPoolTest, MakeButtonChangesTheMeaningAndBindsTheButtonsAction) {
    struct Case {
        int32_t command, meaning, tap;
    };
    const Case cases[] = {{33021, 29, 33007}, {33025, 30, 33016}, {33034, 34, 33015},
                          {33106, 43, 33105}, {33161, 45, 33158}, {33178, 52, 33177},
                          {33207, 59, 33208}, {33204, 58, 33206}};
    for (const Case& c : cases) {
        hooks.taps.clear();
        ASSERT_TRUE(pool.field(4).handleCommand(c.command));
        Field& f = pool.field(4);
        EXPECT_EQ(f.meaningId, c.meaning) << c.command;
        EXPECT_EQ(f.tapCommand, static_cast<uint32_t>(c.tap)) << c.command;
        ASSERT_TRUE(f.tapAction) << c.command;
        f.tapAction();
        // Comparing the whole list shows the action ran once and carried the button's tap number,
        // not the command that made the button.
        EXPECT_EQ(hooks.taps, (std::vector<int32_t>{c.tap}));
    }
}

TEST_F(FieldPoolTest, EmptyButtonRemovesTheActionAndEmptiesTheField) {
    ASSERT_TRUE(pool.field(4).handleCommand(33021));
    ASSERT_TRUE(pool.field(4).tapAction);
    ASSERT_TRUE(pool.field(4).handleCommand(33030));
    EXPECT_TRUE(pool.field(4).isEmpty());
    EXPECT_EQ(pool.field(4).tapCommand, 33011u);
    EXPECT_FALSE(pool.field(4).tapAction);
    EXPECT_TRUE(indicesOf(29).empty());
}

TEST_F(FieldPoolTest, TapBindingCommandsRecordThemselves) {
    bindTo(0, MeaningId::Odometer);
    // 33011 comes last because an action is bound by then, so the empty tapAction shows that this
    // command removes it.
    for (int32_t command : {33016, 33158, 33315, 33208, 33011}) {
        hooks.events.clear();
        ASSERT_TRUE(pool.field(0).handleCommand(command));
        EXPECT_EQ(pool.field(0).tapCommand, static_cast<uint32_t>(command));
        EXPECT_EQ(static_cast<bool>(pool.field(0).tapAction), command != 33011) << command;
        EXPECT_TRUE(hooks.saw("modified"));
        EXPECT_EQ(pool.field(0).meaningId, MeaningId::Odometer);
    }
}

TEST_F(FieldPoolTest, OtherCommandsGoToTheHooks) {
    bindTo(0, MeaningId::Speed);
    EXPECT_TRUE(pool.field(0).handleCommand(32821));
    EXPECT_FALSE(pool.field(0).handleCommand(12345));
    EXPECT_TRUE(hooks.saw("other 32821 0"));
    EXPECT_TRUE(hooks.saw("other 12345 0"));
    EXPECT_EQ(pool.field(0).meaningId, MeaningId::Speed);
}

// The table outlives the pool here. It holds pointers to the pool's fields, so they have to be
// gone from its lists when the pool is destroyed, or fieldsOf would return dangling ones.
TEST(FieldPoolLifetimeTest, DestroyedPoolLeavesNoFieldInTheTable) {
    MeaningTable table;
    MeaningDefaults defaults;
    {
        FieldPool pool(4, table, defaults);
        pool.bind(pool.field(0), MeaningId::Speed, Rect{0, 0, 80, 45}, nullptr, 1, 33011);
        pool.bind(pool.field(1), MeaningId::Speed, Rect{80, 0, 160, 45}, nullptr, 1, 33011);
        pool.field(2).handleCommand(33021); // works without hooks
        ASSERT_EQ(table.fieldsOf(MeaningId::Speed).size(), 2u);
        EXPECT_EQ(pool.field(2).meaningId, 29);
    }
    EXPECT_TRUE(table.fieldsOf(MeaningId::Speed).empty());
    EXPECT_TRUE(table.fieldsOf(29).empty());
}
