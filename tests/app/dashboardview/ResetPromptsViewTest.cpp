// The questions before a counter is reset and the clock's refusal, as the dashboard view asks
// them: counted among the open modal boxes while shown, not asked while confirmResets is off.

#include "app/support/EditingRig.h"

#include "app/core/ModalBoxes.h"
#include "dashboard/CivilTime.h"
#include "dashboard/CounterArea.h"
#include "dashboard/MeaningId.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using editingtest::EditingRig;
using editingtest::Picture;
using korv::Field;
using korv::Language;
using korv::PromptAnswer;
using korv::ScriptedPrompter;
using korv::StringCatalogue;
using L = korv::CounterLayout;
using M = korv::MeaningId;

// Drives counter resets and the clock command through a dashboard view the way a user would, then
// checks the counters, the clock and the questions that were shown. A test lays meanings over the
// lettered cells, queues the prompter's answers, and then long-presses or taps; the answers must
// be queued first because the question comes up during the gesture. The prompter records what it
// showed and how many modal boxes were open at that moment. The string catalogue's language is
// shared between tests, so it is put back after each one.
const Picture kCells{"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU"};

class ResetPromptsViewTest : public ::testing::Test {
protected:
    void TearDown() override { StringCatalogue::setLanguage(Language::English); }
};

// Two odometers (first row, left and middle) and a field that becomes the reset button.
struct OdometerRig : EditingRig {
    // The two distances differ and neither is zero, so a reset of the wrong odometer, or of both,
    // shows up. Both are exact in binary, which lets the tests compare them with plain equality.
    OdometerRig() : EditingRig(QSize(240, 294)) {
        lay(kCells, {{'A', M::Odometer}, {'B', M::Odometer}});
        at(0, 0).state.counterArea.set(L::Odometer::distance, 12.5);
        at(1, 0).state.counterArea.set(L::Odometer::distance, 3.25);
    }
    double distance(int column) { return at(column, 0).state.counterArea.get(L::Odometer::distance); }
};

// Here the reset comes from the odometer's own menu, so the neighbour must keep 3.25 in every
// case, even after Yes.
TEST_F(ResetPromptsViewTest, TheOdometersResetAsksFirstUnlessConfirmationIsOff) {
    const struct {
        const char* name;
        bool confirm;
        std::optional<PromptAnswer> answer; // none: no question expected
        bool reset;
    } cases[] = {
        {"Yes", true, PromptAnswer::Yes, true},
        {"No", true, PromptAnswer::No, false},
        {"closed", true, PromptAnswer::Cancel, false},
        {"confirmation off", false, std::nullopt, true},
    };
    // A new rig for each case starts with full counters and an empty list of shown questions, so
    // the counts below belong to this case alone.
    for (const auto& c : cases) {
        OdometerRig rig;
        rig.confirmResets = c.confirm;
        if (c.answer)
            rig.prompter.addAnswer(*c.answer);
        rig.longPress({40, 22}, {"Reset"});
        ASSERT_TRUE(rig.menuError.isEmpty()) << c.name << ": " << rig.menuError.toStdString();
        EXPECT_EQ(rig.distance(0), c.reset ? 0.0 : 12.5) << c.name;
        EXPECT_EQ(rig.distance(1), 3.25) << c.name << ": the other odometer";
        // This stops the test when the count is wrong, because the checks below index the first
        // entry.
        ASSERT_EQ(rig.prompter.shown().size(), c.answer ? 1 : 0) << c.name;
        if (c.answer) {
            EXPECT_EQ(rig.prompter.shown()[0].kind, ScriptedPrompter::Kind::YesNo);
            EXPECT_EQ(rig.prompter.shown()[0].text, "Are you sure \nyou want to reset \nthe odometer?");
            EXPECT_EQ(rig.prompter.openWhileAsked, std::vector<int>{1}) << c.name << ": one box, counted once";
        }
        // The count must be back at zero once the box has gone, whichever way it was answered.
        EXPECT_EQ(korv::ModalBoxes::open(), 0) << c.name;
    }
}

TEST_F(ResetPromptsViewTest, AResetButtonMadeFromTheMenuResetsEveryOdometerWhenTapped) {
    for (const Language language : {Language::English, Language::Russian}) {
        StringCatalogue::setLanguage(language);
        OdometerRig rig;
        const bool en = language == Language::English;
        // The item texts follow the language, since the menu is clicked by its visible text. The
        // press lands in the third column, on the field marked C, which was given no meaning by
        // the layout.
        rig.longPress({200, 22}, {en ? "Make Button W. Name" : "Сдел.Кнопку с Назв.",
                                  en ? "Reset For Odometer" : "Сброс Для Одометра"});
        ASSERT_TRUE(rig.menuError.isEmpty()) << rig.menuError.toStdString();
        const Field& button = rig.at(2, 0);
        EXPECT_EQ(button.meaningId, M::ResetOdometer);
        EXPECT_EQ(button.tapCommand, 33016u);
        EXPECT_TRUE(rig.prompter.shown().isEmpty()) << "making the button resets nothing";

        // No comes before Yes on purpose: after a Yes both distances would already be zero, and a
        // refused reset could not be told from an accepted one.
        rig.prompter.addAnswer(PromptAnswer::No);
        rig.tap({200, 22});
        EXPECT_EQ(rig.distance(0), 12.5);
        EXPECT_EQ(rig.distance(1), 3.25);
        rig.prompter.addAnswer(PromptAnswer::Yes);
        rig.tap({200, 22});
        EXPECT_EQ(rig.distance(0), 0.0);
        EXPECT_EQ(rig.distance(1), 0.0);
        // Two taps give two questions, although there are two odometers: the button asks once for
        // all of them.
        ASSERT_EQ(rig.prompter.shown().size(), 2);
        EXPECT_EQ(rig.prompter.shown()[1].text,
                  en ? "Are you sure \nyou want to reset ALL odometers?"
                     : "Вы уверены, что \nхотите сбросить показания ВСЕХ одометров?");
        EXPECT_EQ(rig.prompter.openWhileAsked, (std::vector<int>{1, 1}));
    }
}

// No answer is queued and confirmation is left as the rig sets it, unlike the odometer case that
// turns it off.
TEST_F(ResetPromptsViewTest, TimerResetsNeverAsk) {
    const struct {
        int32_t meaning;
        korv::CounterSlot<double> elapsed;
    } cases[] = {{M::TravelTime, L::TravelTime::elapsed}, {M::TimeToAccel, L::TimeToAccel::elapsed}};
    for (const auto& c : cases) {
        EditingRig rig(QSize(240, 294));
        rig.lay(kCells, {{'A', c.meaning}});
        rig.at(0, 0).state.counterArea.set(c.elapsed, 7.5);
        rig.longPress({40, 22}, {"Reset"});
        ASSERT_TRUE(rig.menuError.isEmpty()) << rig.menuError.toStdString();
        EXPECT_EQ(rig.at(0, 0).state.counterArea.get(c.elapsed), 0.0) << c.meaning;
        EXPECT_TRUE(rig.prompter.shown().isEmpty()) << c.meaning;
    }
}

TEST_F(ResetPromptsViewTest, SetAsGpsTimeSetsTheClockOrSaysTheSystemRefused) {
    for (const bool refusing : {false, true}) {
        EditingRig rig(QSize(240, 294));
        rig.lay(kCells, {{'A', M::Time}});
        // With an offset of three hours, local time and UTC differ, so the check on the request
        // can tell which of the two was passed to the clock.
        rig.settableClock.setZoneOffset(3 * 3600);
        rig.settableClock.setRefusing(refusing);
        rig.record.fixTime = 1780003600;
        // The same instant as fixTime, as an OLE date: days since 30 December 1899, where 25569 is
        // 1 January 1970. 1780003600 / 86400.0 is about 20601.89, giving about 46170.89; the
        // division must be floating-point to keep the time of day.
        rig.record.fixDateTime = OleDateTime{25569.0 + 1780003600 / 86400.0, OleDateTime::Valid};
        rig.longPress({40, 22}, {"Set As GPS Time"});
        ASSERT_TRUE(rig.menuError.isEmpty()) << rig.menuError.toStdString();
        // The request is recorded even when the clock refuses it, so this holds in both rounds.
        ASSERT_TRUE(rig.settableClock.lastRequest().has_value());
        EXPECT_EQ(*rig.settableClock.lastRequest(), rig.settableClock.toLocal(1780003600));
        // An accepted request moves the clock on by 3600 seconds; a refused one leaves it at its
        // starting time.
        EXPECT_EQ(rig.settableClock.utcNow(), refusing ? 1780000000 : 1780003600) << refusing;
        EXPECT_EQ(rig.clock.utcNow(), 1780000000) << "the display clock is not the one set";
        if (!refusing) {
            EXPECT_TRUE(rig.prompter.shown().isEmpty());
            continue;
        }
        ASSERT_EQ(rig.prompter.shown().size(), 1);
        EXPECT_EQ(rig.prompter.shown()[0].kind, ScriptedPrompter::Kind::Warning);
        EXPECT_EQ(rig.prompter.shown()[0].caption, "Set As GPS Time");
        EXPECT_EQ(rig.prompter.shown()[0].text, "The system did not allow the clock to be set.");
        EXPECT_EQ(rig.prompter.openWhileAsked, std::vector<int>{1});
    }
}

} // namespace
