// The "Units" switch of the General page in the running program: Ok sets every field of the
// dashboard at once, marks the layout changed, and the page shows the system the fields are
// in; a field's own menu still changes that field alone, and the page then shows "As set per
// field".

#include "app/dashboardview/DashboardView.h"
#include "app/files/Registry.h"
#include "app/settings/GeneralPage.h"
#include "app/settings/SettingsSheet.h"
#include "app/window/KorvantixApp.h"
#include "app/window/LayoutDocument.h"
#include "app/window/MainWindow.h"
#include "dashboard/FieldPool.h"
#include "dashboard/ManualDeviceClock.h"
#include "dashboard/MeaningId.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedSaveChangesAsker.h"
#include "resources/StringCatalogue.h"

#include "app/support/PageTestSupport.h"
#include "app/support/ProgramRig.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace korv {
namespace {

class UnitsSwitchTest : public ::testing::Test, protected programtest::ProgramRig {
protected:
    void SetUp() override { pagetest::app(); }
    void TearDown() override {
        app.reset();
        StringCatalogue::setLanguage(Language::English);
    }
    KorvantixApp& start() {
        KorvantixApp::StartOptions options;
        options.show = false;
        return startProgram(options);
    }
    // Opens the sheet, picks the entry of the "Units" list (unless negative) and presses Ok;
    // the entry the page showed first.
    int chooseUnits(int entry) {
        int shown = -1;
        app->frame()->showSheet = [&](SettingsSheet& s) {
            s.show();
            auto* general = s.findChild<GeneralPage*>();
            auto* units = general->findChild<QComboBox*>(QStringLiteral("units"));
            shown = units->currentIndex();
            EXPECT_EQ(units->count(), 4);
            if (entry >= 0)
                pagetest::chooseEntry(units, entry);
            QTest::mouseClick(general->okButton(), Qt::LeftButton);
        };
        app->frame()->runCommand(MainWindow::kSettings);
        return shown;
    }
    const Field& speedField() { return *app->view()->model().pool().fieldsOf(MeaningId::Speed).front(); }

    korvtest::TempHome home;
};

TEST_F(UnitsSwitchTest, OkOnTheGeneralPageSetsEveryField) {
    KorvantixApp& a = start();
    EXPECT_EQ(chooseUnits(-1), 1) << "a first start is metric";
    EXPECT_FALSE(a.document()->isModified()) << "Ok without a new choice changes no field";

    EXPECT_EQ(chooseUnits(2), 1);
    EXPECT_EQ(speedField().state.unitLabelEnglish, "mi\n h");
    FieldPool& pool = a.view()->model().pool();
    EXPECT_EQ(pool.fieldsOf(MeaningId::Altitude).front()->state.unitLabelEnglish, "ft");
    EXPECT_EQ(pool.fieldsOf(MeaningId::Odometer).front()->state.unitLabelEnglish, "mi");
    EXPECT_EQ(pool.fieldsOf(MeaningId::Waypoint).front()->state.unitLabelEnglish, "mi");
    EXPECT_TRUE(a.document()->isModified());
    EXPECT_TRUE(a.frame()->windowTitle().contains(QStringLiteral("*")));
    EXPECT_EQ(a.meaningDefaults().speed.labelEnglish, "mi\n h") << "fields bound later follow";

    EXPECT_EQ(chooseUnits(3), 2) << "the page shows the system the fields are in";
    EXPECT_EQ(speedField().state.unitLabelEnglish, "kn");

    // A field's own menu: the fields differ now, and the page says so.
    Field& speed = *pool.fieldsOf(MeaningId::Speed).front();
    ASSERT_TRUE(pool.handleCommand(speed, 32821)); // km/h
    EXPECT_EQ(chooseUnits(-1), 0);
    EXPECT_EQ(speedField().state.unitLabelEnglish, "k\n h") << "As set per field keeps the field's own unit";
    EXPECT_EQ(pool.fieldsOf(MeaningId::Odometer).front()->state.unitLabelEnglish, "nm");
}

} // namespace
} // namespace korv
