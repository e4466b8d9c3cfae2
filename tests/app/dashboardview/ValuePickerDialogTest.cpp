// Dialog 412, the value picker: its entries and first selection, OK and Cancel, and the four
// choices a field's menu opens it for, answered with the keyboard and the mouse.

#include "app/support/EditingRig.h"

#include "app/dashboardview/DialogValueChooser.h"
#include "app/dashboardview/ValuePickerDialog.h"
#include "dashboard/CounterArea.h"
#include "dashboard/MeaningId.h"
#include "resources/StringId.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using editingtest::AppEnvironment;
using editingtest::EditingRig;
using korv::Field;
using korv::DialogValueChooser;
using korv::Language;
using korv::StringCatalogue;
using korv::ValueChoice;
using korv::ValuePickerDialog;
using L = korv::CounterLayout;
using M = korv::MeaningId;

// Checks the value picker at three levels: the dialog built directly, the chooser that turns its
// outcome into an optional value, and a field's menu that stores the chosen value in the field.
// The chooser's showDialog hook is replaced so that the dialog is shown without waiting, a
// scripted user acts on it, and its result is handed back at once. A value therefore travels from
// the list entry through the combo box's data to the chooser and on into the field's counter area.
// Tests set the catalogue's language before building a dialog, and English is restored afterwards.
class ValuePickerDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppEnvironment::app();
        StringCatalogue::setLanguage(Language::English);
    }
    void TearDown() override { StringCatalogue::setLanguage(Language::English); }
};

// The first entry equal to or above the current value is selected. In 20, 25, 100, 110 a current
// value of 101 passes over 100 and stops at 110, index 3. The value 111 is above them all and
// falls back to the last entry, also index 3. An empty list gives index -1.
TEST_F(ValuePickerDialogTest, EntriesInListOrderAndTheFirstNotBelowTheCurrentIsSelected) {
    // The negative entries come first, in signed order. A current value of 0 must pass the four of
    // them and land on index 4; compared as unsigned, -2000 would already count as larger and be
    // selected.
    const std::vector<int32_t> shifts{-2000, -100, -90, -1, 0, 1, 10000};
    const struct {
        std::vector<int32_t> choices;
        int32_t current;
        int selected;
    } cases[] = {
        {{20, 25, 100, 110}, 100, 2},
        {{20, 25, 100, 110}, 101, 3},
        {{20, 25, 100, 110}, 19, 0},
        {{20, 25, 100, 110}, 111, 3}, // none: the last
        {shifts, -95, 2},             // signed comparison
        {shifts, -2001, 0},
        {shifts, 0, 4},
        {{}, 5, -1},
    };
    for (const auto& c : cases) {
        ValuePickerDialog dialog({32870, korv::str::PickAccelTargetCaption, korv::str::PickAccelTargetUnits, c.choices,
                                  c.current});
        QComboBox& combo = *dialog.comboBox();
        // The loop and the later checks index the choices by combo position, so the sizes have to
        // agree first.
        ASSERT_EQ(combo.count(), static_cast<int>(c.choices.size()));
        for (int i = 0; i < combo.count(); ++i) {
            EXPECT_EQ(combo.itemText(i), QString::number(c.choices[static_cast<std::size_t>(i)]));
            // The number is kept as item data besides the text, so it can be read back without
            // parsing what is displayed.
            EXPECT_EQ(combo.itemData(i).toInt(), c.choices[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(combo.currentIndex(), c.selected) << c.current;
        // An empty list has no value to give, and that must be distinguishable from a chosen 0,
        // which is a real entry in the shifts.
        if (c.selected >= 0)
            EXPECT_EQ(dialog.selectedValue(), c.choices[static_cast<std::size_t>(c.selected)]);
        else
            EXPECT_EQ(dialog.selectedValue(), std::nullopt);
    }
}

TEST_F(ValuePickerDialogTest, LabelsAndButtonsInBothLanguages) {
    const struct {
        Language language;
        int32_t caption, units;
        // The Russian OK is spelled with Cyrillic letters, so it looks like the English one but
        // does not compare equal to it.
        const char *captionText, *unitsText, *ok, *cancel;
    } cases[] = {
        {Language::English, korv::str::PickTravelTargetCaption, korv::str::PickTravelTargetUnits, "Start for", "metres",
         "OK", "Cancel"},
        {Language::Russian, korv::str::PickTravelTargetCaption, korv::str::PickTravelTargetUnits,
         "Разгоняться в течение", "метров", "ОК", "Отмена"},
        {Language::Russian, korv::str::AltitudeShiftCaption, korv::str::AltitudeShiftUnits, "Смещение высоты", "м", "ОК",
         "Отмена"},
        {Language::English, korv::str::PickRestThresholdCaption, korv::str::PickRestThresholdUnits,
         "Don't take into account", "minute stops", "OK", "Cancel"},
    };
    for (const auto& c : cases) {
        StringCatalogue::setLanguage(c.language);
        // The choices are fillers here, as the test looks at texts alone. The dialog is built
        // after the language is set and is not expected to follow a later change.
        ValuePickerDialog dialog({0, c.caption, c.units, {1, 2}, 1});
        EXPECT_EQ(dialog.captionLabel()->text(), c.captionText);
        EXPECT_EQ(dialog.unitsLabel()->text(), c.unitsText);
        EXPECT_EQ(dialog.okButton()->text(), c.ok);
        EXPECT_EQ(dialog.cancelButton()->text(), c.cancel);
    }
}

TEST_F(ValuePickerDialogTest, OkGivesTheSelectedEntryAndCancelOrClosingGivesNothing) {
    // The current value 402 starts at index 2, with two entries above it in the list and one
    // below. One step down reaches 500 and two steps up reach 10, so each result shows which way
    // the keys moved.
    const ValueChoice choice{32904, korv::str::PickTravelTargetCaption, korv::str::PickTravelTargetUnits,
                             {10, 20, 402, 500}, 402};
    const struct {
        const char* name;
        std::function<void(ValuePickerDialog&)> user;
        std::optional<int32_t> result;
    } cases[] = {
        {"OK at once", [](ValuePickerDialog& d) { QTest::mouseClick(d.okButton(), Qt::LeftButton); }, 402},
        {"down, OK",
         [](ValuePickerDialog& d) {
             QTest::keyClick(d.comboBox(), Qt::Key_Down);
             QTest::mouseClick(d.okButton(), Qt::LeftButton);
         },
         500},
        {"up twice, Enter",
         [](ValuePickerDialog& d) {
             QTest::keyClick(d.comboBox(), Qt::Key_Up);
             QTest::keyClick(d.comboBox(), Qt::Key_Up);
             // Sent to the dialog itself, not to the combo box: a QDialog answers Enter by
             // clicking its default button, which has to be OK for this case to give 10.
             QTest::keyClick(&d, Qt::Key_Return);
         },
         10},
        {"down, Cancel",
         [](ValuePickerDialog& d) {
             QTest::keyClick(d.comboBox(), Qt::Key_Down);
             QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
         },
         std::nullopt},
        {"Escape", [](ValuePickerDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, std::nullopt},
        {"closed", [](ValuePickerDialog& d) { d.close(); }, std::nullopt},
    };
    for (const auto& c : cases) {
        DialogValueChooser chooser;
        // Stands in for a modal run. The events are delivered directly inside the user function,
        // so no event loop is needed, and the dialog's result is final when it is returned.
        chooser.showDialog = [&c](ValuePickerDialog& d) {
            d.show();
            c.user(d);
            return d.result();
        };
        EXPECT_EQ(chooser.choose(choice), c.result) << c.name;
    }
}

// The choices of a field's options menu, as the user makes them: long press, the item, the
// dialog answered with the arrow keys and a click.
TEST_F(ValuePickerDialogTest, TheFieldMenusChoicesStoreTheirValueInTheFieldAlone) {
    // One row per menu item. The stored function reads the counter slot the item writes to, and
    // the expected function converts the picked entry to the unit of that slot: 100 km/h becomes
    // 54 with the factor 0.54, and 2 minutes become 120.
    struct Case {
        const char* name;
        int32_t meaning;
        const char* item;
        const char *caption, *units;
        Qt::Key key;
        bool ok;
        std::function<double(const Field&)> stored;
        std::function<double(int32_t)> expected; // from the value of the entry chosen
    };
    const Case cases[] = {
        {"acceleration target", M::TimeToAccel, "From 0 to Xkm/h...", "Accelerating time", "km/h", Qt::Key_Down, true,
         [](const Field& f) { return f.state.counterArea.get(L::TimeToAccel::accelTarget); },
         [](int32_t v) { return v * 0.54; }},
        {"travel distance", M::TravelTime, "X meters...", "Start for", "metres", Qt::Key_Down, true,
         [](const Field& f) { return f.state.counterArea.get(L::TravelTime::travelTarget); },
         [](int32_t v) { return v * 0.00054; }},
        {"rest threshold", M::AverageSpeedWithStops, "Set Duration Stops...", "Don't take into account",
         "minute stops", Qt::Key_Down, true,
         [](const Field& f) { return double(f.state.counterArea.get(L::AverageWithStops::restThreshold)); },
         [](int32_t v) { return v * 60.0; }},
        {"altitude shift", M::Altitude, "Altitude...", "Altitude shift is", "m", Qt::Key_Up, true,
         [](const Field& f) { return f.state.counterArea.get(L::Altitude::shift); },
         [](int32_t v) { return double(v); }},
        {"altitude shift cancelled", M::Altitude, "Altitude...", "Altitude shift is", "m", Qt::Key_Up, false,
         [](const Field& f) { return f.state.counterArea.get(L::Altitude::shift); }, nullptr},
    };
    for (const Case& c : cases) {
        EditingRig rig(QSize(240, 294));
        // Two fields get the same meaning, so a value stored for the meaning as a whole, and not
        // for the one field, would show up in the second.
        rig.lay({"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU"}, {{'A', c.meaning}, {'B', c.meaning}});
        Field& field = rig.at(0, 0);
        const Field& other = rig.at(1, 0);
        // The starting values are read and not written down, so the cancelled case and the
        // neighbour are compared with whatever the field began with.
        const double before = c.stored(field);
        const double otherBefore = c.stored(other);
        QString caption, units;
        int32_t chosen = 0;
        int opened = 0;
        rig.chooser.showDialog = [&](ValuePickerDialog& d) {
            ++opened;
            d.show();
            // The texts are copied out while the dialog exists; the checks run after the menu
            // command has finished with it.
            caption = d.captionLabel()->text();
            units = d.unitsLabel()->text();
            QTest::keyClick(d.comboBox(), c.key);
            // Read after the arrow key and before the click, so it is the entry the user settled
            // on. The expected value is worked out from it and does not depend on the list the
            // menu offers.
            chosen = d.comboBox()->currentData().toInt();
            QTest::mouseClick(c.ok ? d.okButton() : d.cancelButton(), Qt::LeftButton);
            return d.result();
        };
        rig.longPress({40, 22}, {c.item});
        ASSERT_TRUE(rig.menuError.isEmpty()) << c.name << ": " << rig.menuError.toStdString();
        // Without this, a menu item that opened nothing would leave chosen at 0 and the
        // comparisons below would mean little.
        ASSERT_EQ(opened, 1) << c.name;
        EXPECT_EQ(caption, c.caption) << c.name;
        EXPECT_EQ(units, c.units) << c.name;
        // The expected function is called just when the dialog was accepted; the cancelled row has
        // none, and calling an empty std::function throws. A cancelled choice must leave the old
        // value even though the selection key was pressed.
        EXPECT_DOUBLE_EQ(c.stored(field), c.ok ? c.expected(chosen) : before) << c.name;
        EXPECT_DOUBLE_EQ(c.stored(other), otherBefore) << c.name << ": another field of the meaning";
    }
}

} // namespace
