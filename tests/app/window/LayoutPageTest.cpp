// The Layout page: the reset-confirmation and field-editing switches stored at Ok or Apply,
// the file commands and which of them dismiss the sheet, and the layout document's own open,
// save and save-as run from the page.

#include "app/window/LayoutDocument.h"
#include "app/settings/LayoutPage.h"
#include "app/core/DashboardModel.h"
#include "app/window/LayoutFileCommands.h"
#include "app/settings/LayoutPageModel.h"
#include "app/files/Registry.h"
#include "dashboard/CounterCommands.h"
#include "dashboard/ManualDeviceClock.h"
#include "dashboard/MeaningId.h"
#include "dashboard/ResetConfirmer.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "resources/StringId.h"

#include "app/support/PageTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using korv::LayoutPageModel;
using korv::MeaningId;

// Tests the page at three levels: the model alone, through callbacks that log their names; the
// page widget, clicked with the mouse; and the layout document, behind scripted dialogs. The
// confirmer agrees to every reset and keeps the text ids it was asked with, so a test tells a
// reset that asked from a silent one by whether the list grew. The model's callbacks write into a
// log owned by the test, which is compared with the exact sequence expected.
class AnsweringConfirmer : public korv::ResetConfirmer {
public:
    bool confirm(int32_t textId) override {
        asked.push_back(textId);
        return true;
    }
    std::vector<int32_t> asked;
};

// The callbacks hold a pointer to this object, so it has to stay in place and outlive the model
// that uses them. Each test declares it before the model or page for that reason. The two flags
// are read when a callback runs, not when the actions are made.
struct Recorded {
    std::vector<std::string> calls;
    bool openSucceeds = true;
    bool layoutReplaced = true;

    LayoutPageModel::Actions actions() {
        LayoutPageModel::Actions a;
        // Makes a callback that logs one name. Only the pointer to the name is captured, which
        // holds because every caller passes a string literal.
        auto record = [this](const char* name) { return [this, name] { calls.emplace_back(name); }; };
        // The result tells the model whether to go on: with false, the table below expects neither
        // "mark" nor "dismiss" to follow.
        a.defaultLayout = [this] {
            calls.emplace_back("default layout");
            return layoutReplaced;
        };
        a.openLayout = record("open layout");
        a.saveLayout = record("save layout");
        a.saveLayoutAs = record("save layout as");
        a.newSettings = record("new settings");
        a.openSettings = [this] {
            calls.emplace_back("open settings");
            return openSucceeds;
        };
        a.saveSettings = record("save settings");
        a.saveSettingsAs = record("save settings as");
        a.dismissSheet = record("dismiss");
        a.markModified = record("mark");
        return a;
    }
};

TEST(LayoutPage, FileCommandsAndWhichOfThemDismissTheSheet) {
    using Command = void (LayoutPageModel::*)();
    struct Case {
        Command command;
        bool succeeds; // the file was opened, the layout replaced
        std::vector<std::string> calls;
    };
    // The order within each list matters, as the logs are compared whole. Opening settings
    // dismisses the sheet without marking anything modified, while new settings and a replaced
    // default layout do both, the mark first. Opening a layout and the four saves leave the sheet
    // up.
    const Case cases[] = {
        {&LayoutPageModel::defaultLayout, true, {"default layout", "mark", "dismiss"}},
        {&LayoutPageModel::defaultLayout, false, {"default layout"}}, // the old layout was kept
        {&LayoutPageModel::openLayout, true, {"open layout"}},
        {&LayoutPageModel::saveLayout, true, {"save layout"}},
        {&LayoutPageModel::saveLayoutAs, true, {"save layout as"}},
        {&LayoutPageModel::newSettings, true, {"new settings", "mark", "dismiss"}},
        {&LayoutPageModel::openSettings, true, {"open settings", "dismiss"}},
        {&LayoutPageModel::openSettings, false, {"open settings"}},
        {&LayoutPageModel::saveSettings, true, {"save settings"}},
        {&LayoutPageModel::saveSettingsAs, true, {"save settings as"}},
    };
    for (const Case& c : cases) {
        // Every list in the table needs at least one call, because its first one names the case
        // here.
        SCOPED_TRACE(c.calls.front());
        // A new log and model for each case, so calls from one command can't show up in the next.
        Recorded recorded;
        recorded.openSucceeds = c.succeeds;
        recorded.layoutReplaced = c.succeeds;
        korv::GeneralSettings general;
        LayoutPageModel m(general, nullptr, recorded.actions());
        (m.*c.command)();
        EXPECT_EQ(recorded.calls, c.calls);
        EXPECT_EQ(general, korv::GeneralSettings{}) << "the switches wait for Ok";
    }
}

TEST(LayoutPage, SwitchesAreStoredAtOkOnly) {
    korv::GeneralSettings general;
    // The switches start at opposite values and are both flipped, so storing is seen in each
    // direction: 1 to 0 and 0 to 1.
    general.confirmResets = 1;
    general.fieldEditingPermitted = 0;
    Recorded recorded;
    LayoutPageModel m(general, nullptr, recorded.actions());
    EXPECT_TRUE(m.confirmResets());
    EXPECT_FALSE(m.fieldEditing());
    m.setConfirmResets(false);
    m.setFieldEditing(true);
    EXPECT_EQ(general.confirmResets, 1);
    m.accept();
    EXPECT_EQ(general.confirmResets, 0);
    EXPECT_EQ(general.fieldEditingPermitted, 1);
    // Accepting writes the settings directly and runs none of the callbacks, not even "mark".
    EXPECT_TRUE(recorded.calls.empty());
}

// Every counter reset that asks, by menu command on a field and by the reset buttons.
TEST(LayoutPage, UncheckingTheConfirmationMakesEveryResetSilent) {
    // Qt needs the application object before any widget is made.
    pagetest::app();
    GPSInfo record;
    record.minAccelTime = 6.5;
    record.minTravelTime = 14.0;
    korv::ManualDeviceClock clock;
    struct Command {
        int32_t meaning;
        int32_t command;
    };
    const Command commands[] = {
        {MeaningId::AverageSpeed, korv::CounterCommands::kResetAverageSpeed},
        {MeaningId::AverageSpeedWithStops, korv::CounterCommands::kResetAverageWithStops},
        {MeaningId::MaxSpeed, korv::CounterCommands::kResetMaxSpeed},
        {MeaningId::MaxAltitude, korv::CounterCommands::kResetMaxAltitude},
        {MeaningId::Odometer, korv::CounterCommands::kResetOdometer},
        {MeaningId::MinTimeToAccel, korv::CounterCommands::kResetMinAccelTime},
        {MeaningId::MinTravelTime, korv::CounterCommands::kResetMinTravelTime},
    };
    // Not the same meanings as in the command table: here TimeToAccel and TravelTime take the
    // place of MinTimeToAccel and MinTravelTime.
    const int32_t buttons[] = {MeaningId::AverageSpeed, MeaningId::AverageSpeedWithStops, MeaningId::TimeToAccel,
                               MeaningId::TravelTime,   MeaningId::Odometer,              MeaningId::MaxSpeed,
                               MeaningId::MaxAltitude};

    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "asking" : "silent");
        // One field for each command, so field i is bound to the meaning that commands[i] resets.
        korv::DashboardModel dashboard(std::size(commands), record, clock);
        AnsweringConfirmer confirmer;
        dashboard.commands().setConfirmer(&confirmer);
        for (std::size_t i = 0; i < std::size(commands); ++i)
            dashboard.pool().bind(dashboard.pool().field(i), commands[i].meaning, korv::Rect{0, 0, 80, 45}, nullptr,
                                  korv::Field::kNormal, 33011);

        korv::GeneralSettings general;
        Recorded recorded;
        korv::LayoutPage page(std::make_unique<LayoutPageModel>(general, &dashboard.commands(), recorded.actions()));
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        auto* box = page.findChild<QCheckBox*>("confirmResetsBox");
        ASSERT_TRUE(box);
        // Default settings have the confirmation on, so only the silent round has to click the
        // switch.
        ASSERT_TRUE(box->isChecked());
        if (!confirm)
            QTest::mouseClick(page.findChild<korv::WrappingCheck*>("confirmResets")->label(), Qt::LeftButton);
        // Apply is pressed in both rounds; it stores the switch in the settings and also hands it
        // to the dashboard's counter commands, which decide whether to ask.
        QTest::mouseClick(page.applyButton(), Qt::LeftButton);
        EXPECT_EQ(general.confirmResets, confirm ? 1 : 0);
        EXPECT_EQ(dashboard.commands().confirmResets(), confirm);

        for (std::size_t i = 0; i < std::size(commands); ++i) {
            SCOPED_TRACE(commands[i].command);
            // Counted from before each reset, since the list grows through the round: when asking,
            // seven commands and seven buttons end at 14 questions, when silent at none.
            const std::size_t before = confirmer.asked.size();
            EXPECT_TRUE(dashboard.pool().field(i).handleCommand(commands[i].command));
            EXPECT_EQ(confirmer.asked.size(), before + (confirm ? 1 : 0));
        }
        for (int32_t meaning : buttons) {
            SCOPED_TRACE(meaning);
            const std::size_t before = confirmer.asked.size();
            dashboard.commands().resetAll(meaning);
            EXPECT_EQ(confirmer.asked.size(), before + (confirm ? 1 : 0));
        }
    }
}

TEST(LayoutPage, TheExplanationAndTheHiddenSwitch) {
    pagetest::app();
    for (korv::Language language : {korv::Language::English, korv::Language::Russian}) {
        // Set before the page is built, so that its texts are made in this language.
        korv::StringCatalogue::setLanguage(language);
        korv::GeneralSettings general;
        general.fieldEditingPermitted = 0;
        Recorded recorded;
        korv::LayoutPage page(std::make_unique<LayoutPageModel>(general, nullptr, recorded.actions()));
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        const QString explanation = page.findChild<QLabel*>("explanation")->text();
        EXPECT_EQ(explanation, korv::StringCatalogue::text(korv::str::LayoutExplanation));
        EXPECT_LE(explanation.size(), 175);
        auto* editing = page.findChild<QCheckBox*>("fieldEditingBox");
        ASSERT_TRUE(editing);
        // The box exists but stays hidden even on a shown page, and Ok must then leave the stored
        // value at 0.
        EXPECT_FALSE(editing->isVisible());
        EXPECT_FALSE(editing->isChecked());
        QTest::mouseClick(page.okButton(), Qt::LeftButton);
        EXPECT_EQ(general.fieldEditingPermitted, 0);
    }
    // The language is shared by the whole process, so English is put back for the tests that
    // follow.
    korv::StringCatalogue::setLanguage(korv::Language::English);
}

class LayoutFileCommandsTest : public ::testing::Test {
protected:
    LayoutFileCommandsTest()
        : registry(std::make_unique<QSettings>(home.path("registry.ini"), QSettings::IniFormat)),
          dashboard(grid.cells(), lib.record(), clock),
          document({dashboard.pool(), grid, routeMap, dashboard.defaults(), lib.link, registry, prompter, chooser}),
          files(document, chooser) {
        // Every test starts from a new layout with no path, in which field 0 shows Coordinates;
        // the checks below rely on both.
        document.newDocument();
    }

    // Members are built in this order, whatever the initializer list says. The home refers into
    // the library state, the dashboard takes its number of fields from the grid, and the document
    // and file commands use what is declared above them.
    pagetest::LibraryState lib;
    korvtest::TempHome& home = lib.home;
    korv::Registry registry;
    korv::GridSize grid{3, 7};
    korv::ManualDeviceClock clock;
    korv::DashboardModel dashboard;
    korv::RouteMap routeMap;
    korv::ScriptedPrompter prompter;
    korv::ScriptedFileChooser chooser;
    korv::LayoutDocument document;
    korv::LayoutFileCommands files;
};

TEST_F(LayoutFileCommandsTest, SaveWithoutANameAsksForOneThenOpenReadsItBack) {
    const QString path = home.path("mine.fl");
    // Answers are queued before the command that opens the dialog.
    chooser.addAnswer(path);
    EXPECT_TRUE(files.save());
    ASSERT_EQ(chooser.asked().size(), 1);
    EXPECT_EQ(chooser.asked()[0].kind, korv::ScriptedFileChooser::Kind::Save);
    EXPECT_EQ(chooser.asked()[0].request.filter, "Fields File(*.fl)|*.fl||");
    EXPECT_EQ(chooser.asked()[0].request.defaultExtension, "fl");
    EXPECT_TRUE(chooser.asked()[0].request.confirmOverwrite);
    EXPECT_TRUE(std::filesystem::exists(path.toStdString()));
    EXPECT_EQ(document.path(), path);

    EXPECT_TRUE(files.save()) << "a named layout is saved without a question";
    EXPECT_EQ(chooser.asked().size(), 1);

    dashboard.pool().unbind(dashboard.pool().field(0));
    // A new layout drops the path, so the path found after opening must come from the open itself.
    EXPECT_TRUE(files.newLayout());
    EXPECT_TRUE(document.path().isEmpty());
    chooser.addAnswer(path);
    EXPECT_TRUE(files.open());
    EXPECT_EQ(document.path(), path);
    EXPECT_EQ(chooser.asked().back().kind, korv::ScriptedFileChooser::Kind::Open);
    EXPECT_EQ(dashboard.pool().field(0).meaningId, MeaningId::Coordinates);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(LayoutFileCommandsTest, CancelledDialogsDoNothing) {
    // No answer is queued, which the chooser treats as a cancelled dialog; both dialogs still
    // count as asked.
    EXPECT_FALSE(files.open());
    EXPECT_FALSE(files.saveAs());
    EXPECT_TRUE(document.path().isEmpty());
    EXPECT_EQ(chooser.asked().size(), 2);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(LayoutFileCommandsTest, ADamagedLayoutKeepsTheCurrentOne) {
    korvtest::writeFile(home.file("bad.fl"), "not a layout");
    // The dialog succeeds here, so the failure comes from reading the file and, unlike a cancel,
    // is reported to the user.
    chooser.addAnswer(home.path("bad.fl"));
    EXPECT_FALSE(files.open());
    EXPECT_FALSE(prompter.shown().isEmpty()) << "the layout file says why";
    EXPECT_EQ(dashboard.pool().field(0).meaningId, MeaningId::Coordinates);
}

} // namespace
