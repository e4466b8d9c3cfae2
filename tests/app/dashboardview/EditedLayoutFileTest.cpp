// A dashboard edited with the mouse and the field menus, saved as a layout file and opened
// again: the same dashboard, buttons and options included, whose buttons work; and the same
// file opened on grids of other sizes, placed by the clipping rules.

#include "app/support/EditingRig.h"

#include "app/files/LayoutFile.h"
#include "app/dashboardview/ValuePickerDialog.h"
#include "dashboard/CounterArea.h"
#include "dashboard/MeaningId.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using editingtest::EditingRig;
using editingtest::Picture;
using korv::ButtonAction;
using korv::Field;
using korv::GridSize;
using korv::LayoutFile;
using korv::PromptAnswer;
using Mode = korv::GridGestures::Mode;
using L = korv::CounterLayout;
using M = korv::MeaningId;

const QSize kClient(240, 294); // 3 x 7 cells

// After the edits below (row by row):
//   Coordinates | Compass (cut to one row)  | Status
//   Speed (full) | Max Speed reset button    | Odometer (mile, 12.5 nm)
//   Altitude (shift) | TimeData(GPS)        | Waypoint
//   Max Speed over two columns (40 kn)      | Settings button, two rows
//   Date (MM-dd-yyyy) | empty               | (the button)
//   empty fields below
const Picture kEdited{"ABC", "DEF", "GHI", "JJK", "LMK", "NOP", "QRS"};

class EditedLayoutFileTest : public ::testing::Test {
protected:
    void SetUp() override { korv::StringCatalogue::setLanguage(korv::Language::English); }

    static void menu(EditingRig& rig, QPoint at, std::vector<QString> path) {
        rig.longPress(at, std::move(path));
        ASSERT_TRUE(rig.menuError.isEmpty()) << rig.menuError.toStdString();
    }

    // The default layout changed as a user would change it.
    static void edit(EditingRig& rig) {
        rig.grid().defaultLayout();
        rig.setMode(Mode::Eraser);
        rig.stroke({78, 145}, {82, 170}); // joins the two left cells of row 3
        rig.setMode(Mode::Pen);
        rig.stroke({100, 40}, {140, 50}); // cuts the compass along the row line
        rig.setMode(Mode::Normal);
        rig.stroke({200, 177}, {200, 208}); // the bottom edge of the right cell of row 3, one row down
        ASSERT_EQ(rig.picture(), EditingRig::canonical(kEdited));

        menu(rig, {40, 67}, {"Full Field"});
        menu(rig, {200, 67}, {"mile"});
        rig.at(2, 1).state.counterArea.set(L::Odometer::distance, 12.5);
        menu(rig, {120, 67}, {"Make Button W. Name", "Extreme Data", "Reset For Max Speed"});
        rig.chooser.showDialog = [](korv::ValuePickerDialog& d) {
            d.comboBox()->setCurrentIndex(d.comboBox()->findText("-150"));
            QTest::mouseClick(d.okButton(), Qt::LeftButton);
            return d.result();
        };
        menu(rig, {40, 112}, {"Altitude..."});
        menu(rig, {200, 157}, {"Make Button W. Name", "Tool Bar", "Settings"});
        menu(rig, {80, 157}, {"Change Meaning", "Extreme Data", "Max Speed"});
        rig.at(0, 3).state.counterArea.set(L::Maximum::maximum, 40.0);
        menu(rig, {40, 202}, {"Change Meaning", "Date&&Time", "Date"});
        menu(rig, {40, 202}, {"MM-dd-yyyy"});
        ASSERT_EQ(rig.picture(), EditingRig::canonical(kEdited));
    }

    // The edited dashboard, saved; the file's path.
    QString editedFile() {
        edit(edited);
        const QString path = dir.filePath(QStringLiteral("edited.fl"));
        EXPECT_TRUE(LayoutFile::save(path, edited.pool(), GridSize{3, 7}, edited.prompter));
        return path;
    }

    static korv::ArchiveResult open(EditingRig& rig, const QString& path) {
        const GridSize grid{rig.grid().columns(), rig.grid().rows()};
        return LayoutFile::load(path, rig.pool(), grid, rig.prompter, {});
    }

    EditingRig edited{kClient};
    QTemporaryDir dir;
};

TEST_F(EditedLayoutFileTest, ReopenedItIsTheSameDashboard) {
    const QString path = editedFile();

    EditingRig reopened(kClient);
    ASSERT_EQ(open(reopened, path), korv::ArchiveResult::Ok);
    EXPECT_EQ(reopened.picture(), EditingRig::canonical(kEdited));
    for (std::size_t i = 0; i < edited.pool().size(); ++i) {
        const Field& a = edited.pool().field(i);
        const Field& b = reopened.pool().field(i);
        const std::string at = "pool field " + std::to_string(i);
        ASSERT_EQ(b.isSpare(), a.isSpare()) << at;
        if (a.isSpare())
            continue;
        EXPECT_EQ(b.meaningId, a.meaningId) << at;
        EXPECT_EQ(b.cellRect, a.cellRect) << at;
        EXPECT_EQ(b.displayMode, a.displayMode) << at;
        EXPECT_EQ(b.tapCommand, a.tapCommand) << at;
        EXPECT_EQ(static_cast<bool>(b.tapAction), static_cast<bool>(a.tapAction)) << at;
        EXPECT_EQ(b.state.unitFactor, a.state.unitFactor) << at;
        EXPECT_EQ(b.state.unitLabelEnglish, a.state.unitLabelEnglish) << at;
        EXPECT_EQ(b.state.unitLabelRussian, a.state.unitLabelRussian) << at;
        EXPECT_EQ(b.state.captionEnglish, a.state.captionEnglish) << at;
        EXPECT_EQ(b.state.counterArea, a.state.counterArea) << at;
    }
    // Spot checks of what the edits made, so that an edit that did nothing is noticed.
    EXPECT_EQ(reopened.at(0, 1).displayMode, Field::kFullField);
    EXPECT_EQ(reopened.at(2, 1).state.unitFactor, 1.1506851851851851);
    EXPECT_EQ(reopened.at(2, 1).state.counterArea.get(L::Odometer::distance), 12.5);
    EXPECT_EQ(reopened.at(0, 2).state.counterArea.get(L::Altitude::shift), -150.0);
    EXPECT_EQ(reopened.at(0, 4).state.counterArea.get(L::LocalDate::dateOrder), 1);
    EXPECT_EQ(reopened.at(1, 1).tapCommand, 33012u);
    EXPECT_EQ(reopened.at(2, 3).tapCommand, 33158u);
}

TEST_F(EditedLayoutFileTest, ReopenedButtonsDoWhatTheyDidBefore) {
    const QString path = editedFile();
    EditingRig reopened(kClient);
    ASSERT_EQ(open(reopened, path), korv::ArchiveResult::Ok);

    reopened.tap({200, 180});
    EXPECT_EQ(reopened.buttons.actions, std::vector<ButtonAction>{ButtonAction::Settings});
    // The reset button records the single-counter command; reloaded, it still resets every
    // maximum speed, as the user made it for.
    Field& second = reopened.at(1, 4);
    reopened.pool().changeMeaning(second, M::MaxSpeed);
    second.state.counterArea.set(L::Maximum::maximum, 25.0);
    reopened.prompter.addAnswer(PromptAnswer::Yes);
    reopened.tap({120, 67});
    EXPECT_EQ(reopened.at(0, 3).state.counterArea.get(L::Maximum::maximum), 0.0);
    EXPECT_EQ(second.state.counterArea.get(L::Maximum::maximum), 0.0);
    ASSERT_EQ(reopened.prompter.shown().size(), 1);
    EXPECT_EQ(reopened.prompter.shown()[0].text,
              "Are you sure \nyou want to reset \nALL maximum speed \ncounters?");
}

TEST_F(EditedLayoutFileTest, OnAnotherGridTheCellsArePlacedByTheClippingRules) {
    const QString path = editedFile();
    const struct {
        QSize client;
        GridSize grid;
        Picture expected;
    } cases[] = {
        // Four rows: what starts below row 3 is dropped; the button two rows high is cut back
        // to one cell.
        {QSize(240, 135), {3, 4}, {"ABC", "DEF", "GHI", "JJK"}},
        // Two columns: what starts in the third column is dropped.
        {QSize(160, 135), {2, 4}, {"AB", "DE", "GH", "JJ"}},
        // Four columns, eight rows: everything fits; the new column and row are empty fields.
        {QSize(320, 315), {4, 8}, {"ABCa", "DEFb", "GHIc", "JJKd", "LMKe", "NOPf", "QRSg", "hijk"}},
    };
    for (const auto& c : cases) {
        EditingRig other(c.client);
        ASSERT_EQ((GridSize{other.grid().columns(), other.grid().rows()}), c.grid);
        ASSERT_EQ(open(other, path), korv::ArchiveResult::Ok);
        EXPECT_EQ(other.picture(), EditingRig::canonical(c.expected)) << c.grid.columns << "x" << c.grid.rows;
        EXPECT_EQ(other.grid().invariantViolation(), std::nullopt);
        EXPECT_EQ(other.at(0, 3).meaningId, M::MaxSpeed);
        EXPECT_EQ(other.at(1, 1).tapCommand, 33012u);
    }
}

} // namespace
