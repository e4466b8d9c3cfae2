// The program's own sheet with its real pages: a page that refuses leaves the values of every
// page as they were, whichever page's Ok or Apply was pressed; and on a fresh account without
// a documents folder, Ok passes with the default folders and makes the folder.

#include "app/files/FactoryDefaults.h"
#include "app/files/Registry.h"
#include "app/settings/DefaultsPage.h"
#include "app/settings/GeneralPage.h"
#include "app/settings/LayoutPage.h"
#include "app/settings/PathsPage.h"
#include "app/settings/SettingsSheet.h"
#include "app/window/KorvantixApp.h"
#include "app/window/MainWindow.h"
#include "dashboard/ManualDeviceClock.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedSaveChangesAsker.h"
#include "resources/StringCatalogue.h"

#include "app/support/PageTestSupport.h"
#include "app/support/ProgramRig.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

namespace korv {
namespace {

// Runs the real program from ProgramRig and works on the sheet that its settings command opens.
// The rig is a base class and lib a member, so lib is destroyed first; that is why TearDown()
// closes the program while its home folder is still there.
class SheetAllOrNothingTest : public ::testing::Test, protected programtest::ProgramRig {
protected:
    void TearDown() override {
        app.reset();
        StringCatalogue::setLanguage(Language::English);
    }
    // The main window stays hidden; the tests show only the sheet.
    KorvantixApp& start() {
        KorvantixApp::StartOptions options;
        options.show = false;
        return startProgram(options);
    }
    template <class Page>
    static Page* page(SettingsSheet& s) {
        return s.findChild<Page*>();
    }

    pagetest::LibraryState lib;
};

TEST_F(SheetAllOrNothingTest, ARefusingPathsPageLeavesEveryPageAsItWas) {
    // Six pages with two buttons each make twelve runs. Paths is among them, so a refusal is tried
    // both from another page and from the refusing page itself.
    const SettingsSheet::Page pressedOn[] = {SettingsSheet::General, SettingsSheet::Layout, SettingsSheet::Nmea,
                                             SettingsSheet::Paths, SettingsSheet::Defaults, SettingsSheet::About};
    for (bool ok : {true, false}) {
        for (SettingsSheet::Page pressed : pressedOn) {
            SCOPED_TRACE(testing::Message() << (ok ? "Ok" : "Apply") << " on page " << pressed);
            KorvantixApp& a = start();
            // The values are read from the fresh program before the sheet opens, so the test does
            // not depend on what the defaults are.
            const int32_t rest = a.meaningDefaults().restThreshold;
            const int32_t confirm = a.settings().general.confirmResets;
            const QString logs = a.settings().folders.customLogsFolder;
            bool ran = false;
            a.frame()->showSheet = [&](SettingsSheet& s) {
                s.resize(240, 294);
                s.show();
                // Pages before and after Paths in the order, each changed.
                s.selectPage(SettingsSheet::Defaults);
                pagetest::chooseEntry(page<DefaultsPage>(s)->findChild<QComboBox*>("restList"), 0);
                s.selectPage(SettingsSheet::Layout);
                pagetest::tap(page<LayoutPage>(s)->findChild<QCheckBox*>("confirmResetsBox"));
                s.selectPage(SettingsSheet::General);
                pagetest::tap(page<GeneralPage>(s)->findChild<QRadioButton*>("russian"));
                s.selectPage(SettingsSheet::Paths);
                auto* folder = page<PathsPage>(s)->findChild<QLineEdit*>("logsFolder");
                // No such folder is made in the test's home, so this is the one value that makes
                // the sheet refuse. The other three changes are all acceptable by themselves and
                // would be stored if pages were stored one by one.
                folder->setText(lib.home.path("missing/"));
                s.selectPage(pressed);
                // The button is taken from the page in front, so each run presses that page's own
                // Ok or Apply.
                auto* shown = qobject_cast<SettingsPage*>(s.findChild<QTabWidget*>()->currentWidget());
                ASSERT_NE(shown, nullptr);
                QTest::mouseClick(ok ? shown->okButton() : shown->applyButton(), Qt::LeftButton);
                EXPECT_TRUE(s.isVisible());
                EXPECT_EQ(s.currentPage(), SettingsSheet::Paths) << "the refusing page is shown";
                // Reached only if no ASSERT left this function early; the check after the command
                // stops the test otherwise.
                ran = true;
                // The refused sheet is still open and has to be closed for the command to end.
                // Rejecting it stores nothing, so the values checked below are those the refusal
                // left.
                s.reject();
            };
            a.frame()->runCommand(MainWindow::kSettings);
            ASSERT_TRUE(ran);
            EXPECT_EQ(a.meaningDefaults().restThreshold, rest);
            EXPECT_EQ(a.settings().general.confirmResets, confirm);
            // The Russian button was tapped on the General page, which comes before Paths, so a
            // page stored before the refusal would show here.
            EXPECT_EQ(StringCatalogue::language(), Language::English);
            EXPECT_EQ(a.settings().folders.customLogsFolder, logs);
            ASSERT_FALSE(prompter.shown().isEmpty());
            EXPECT_TRUE(prompter.shown().last().text.contains(QStringLiteral("missing")));
            // TearDown() runs once for the whole test, so each round closes its program and resets
            // the language itself before the next one starts.
            app.reset();
            StringCatalogue::setLanguage(Language::English);
        }
    }
}

TEST_F(SheetAllOrNothingTest, AFreshHomeWithoutDocumentsPassesOk) {
    const QString documents = FactoryDefaults::documentsFolder();
    // This has to stop the test and not just report: the next step deletes the folder with all its
    // contents, which must be the one in the test's own home.
    ASSERT_EQ(documents, lib.home.documents()) << "the test's own home";
    // Removed before the start, so the program comes up without the folder, as on a new account.
    std::filesystem::remove_all(documents.toStdString());
    KorvantixApp& a = start();
    bool accepted = false;
    a.frame()->showSheet = [&](SettingsSheet& s) {
        s.show();
        s.selectPage(SettingsSheet::Paths);
        QTest::mouseClick(page<PathsPage>(s)->okButton(), Qt::LeftButton);
        // A cancelled sheet is hidden too, so the result has to be Accepted as well.
        accepted = !s.isVisible() && s.result() == QDialog::Accepted;
    };
    a.frame()->runCommand(MainWindow::kSettings);
    EXPECT_TRUE(accepted);
    // The folder was deleted above and the test does not make it again, so the program must have
    // done so.
    EXPECT_TRUE(QFileInfo(documents).isDir());
    for (const auto& shown : prompter.shown())
        ADD_FAILURE() << "unexpected message: " << shown.text.toStdString();
}

} // namespace
} // namespace korv
