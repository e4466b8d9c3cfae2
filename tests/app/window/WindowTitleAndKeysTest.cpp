// The main window as a desktop user meets it: the title names the layout file and marks
// unsaved changes, the keys reach the commands (also in full screen, where the command bar is
// hidden), and the questions at exit name the files they would save.

#include "app/dashboardview/DashboardView.h"
#include "app/files/Registry.h"
#include "app/files/SystemSettingsFile.h"
#include "app/settings/SettingsSheet.h"
#include "app/support/PageTestSupport.h"
#include "app/support/ProgramRig.h"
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

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <memory>

namespace korv {
namespace {

// The rig base supplies app, dir and the scripted chooser, prompter and asker, which the tests use
// by bare name. A test must call make() before anything that goes through app.
class WindowTitleAndKeysTest : public ::testing::Test, protected programtest::ProgramRig {
protected:
    void SetUp() override {
        pagetest::app();
        // The language is set for the whole process and the expected texts are English, so it is
        // fixed before a test and put back after one, as the title test switches to Russian.
        StringCatalogue::setLanguage(Language::English);
    }
    void TearDown() override {
        // The program goes first, by hand: home is a member of this class and is destroyed before
        // the rig base, so an app left to the base would outlive its documents folder.
        app.reset();
        StringCatalogue::setLanguage(Language::English);
    }
    // The window stays hidden unless asked for; the key test passes true because it needs an
    // active window.
    KorvantixApp& make(bool show = false) {
        KorvantixApp::StartOptions options;
        options.show = show;
        return startProgram(options);
    }
    // Marks the document by hand, so the star in the title does not depend on the pool reporting
    // the changed field.
    void changeTheLayout() {
        FieldPool& pool = app->view()->model().pool();
        pool.changeMeaning(pool.field(0), MeaningId::Speed);
        app->document()->setModified();
    }

    korvtest::TempHome home; // the documents folder of the questions
};

TEST_F(WindowTitleAndKeysTest, TheTitleNamesTheLayoutAndMarksUnsavedChanges) {
    KorvantixApp& a = make();
    MainWindow& frame = *a.frame();
    EXPECT_EQ(frame.windowTitle(), "untitled.fl - Korvantix");
    changeTheLayout();
    EXPECT_EQ(frame.windowTitle(), "untitled.fl* - Korvantix");
    const QString car = dir.filePath(QStringLiteral("car.fl"));
    ASSERT_TRUE(a.document()->save(car));
    EXPECT_EQ(frame.windowTitle(), "car.fl - Korvantix");
    changeTheLayout();
    EXPECT_EQ(frame.windowTitle(), "car.fl* - Korvantix");
    // Opening drops the unsaved change made above: no answer is queued, and the star must be gone.
    ASSERT_TRUE(a.document()->open(car));
    EXPECT_EQ(frame.windowTitle(), "car.fl - Korvantix");
    StringCatalogue::setLanguage(Language::Russian);
    // The title must come through the language switch unchanged, file name included.
    frame.applyLanguage();
    EXPECT_EQ(frame.windowTitle(), "car.fl - Korvantix");
    ASSERT_TRUE(a.document()->newDocument());
    EXPECT_EQ(frame.windowTitle(), "untitled.fl - Korvantix");
}

// An unsaved layout is "untitled.fl" in the question, and its save dialog starts there; the
// settings question names the file "Yes" would write, also before any was saved.
TEST_F(WindowTitleAndKeysTest, TheQuestionsAtExitNameTheFilesTheyWouldSave) {
    KorvantixApp& a = make();
    changeTheLayout();
    a.settingsFile()->setModified();
    ASSERT_TRUE(a.settingsFile()->currentPath().isEmpty());
    // Both answers are queued before the exit, since the questions come up inside exitRequested():
    // Yes to the first leads on to the save dialog, which then takes the path.
    prompter.addAnswer(PromptAnswer::Yes);
    const QString saved = dir.filePath(QStringLiteral("mine.fl"));
    chooser.addAnswer(saved);
    EXPECT_TRUE(a.exitRequested());
    // One question so far, though the settings are modified too; theirs goes through the asker.
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, "Save changes to untitled.fl?");
    ASSERT_EQ(chooser.asked().size(), 1);
    // The folder is left open, but the slash makes the whole file name count: "/untitled.fl"
    // passes, "/my-untitled.fl" does not.
    EXPECT_TRUE(chooser.asked()[0].request.proposedPath.endsWith(QStringLiteral("/untitled.fl")))
        << chooser.asked()[0].request.proposedPath.toStdString();
    EXPECT_TRUE(QFileInfo::exists(saved));

    a.end();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Comparing the whole list also proves that the settings were asked about once. The path is
    // still empty here, so the name has to come from the default place.
    EXPECT_EQ(asker.texts(), QStringList{QStringLiteral("Save changes to \"%1/system.set\"").arg(documents)});
    for (const QString& text : asker.texts())
        EXPECT_FALSE(text.contains(QStringLiteral("\"\""))) << text.toStdString();
}

// The keys, pressed on the shown window, also while full screen hides the command bar; each
// tooltip with a key names it.
TEST_F(WindowTitleAndKeysTest, KeysReachTheCommands) {
    KorvantixApp& a = make(true);
    MainWindow& frame = *a.frame();
    frame.activateWindow();
    // Qt runs window shortcuts in the active window, so without this wait the key presses below
    // could go nowhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    int sheets = 0;
    // Counts the sheets in place of showing them. The counter is a local captured by reference, so
    // no sheet may be asked for after the test body returns.
    frame.showSheet = [&](SettingsSheet&) { ++sheets; };

    const bool startsFull = a.view()->fullScreen().isOn();
    QTest::keyClick(&frame, Qt::Key_F11);
    EXPECT_NE(a.view()->fullScreen().isOn(), startsFull);
    // F11 toggles and the starting state is not assumed: from off, one press gives on; from on,
    // the first gives off and this second one on again.
    if (!a.view()->fullScreen().isOn())
        QTest::keyClick(&frame, Qt::Key_F11);
    ASSERT_TRUE(a.view()->fullScreen().isOn());
    QTest::keyClick(&frame, Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(sheets, 1) << "Ctrl+, in full screen";
    QTest::keyClick(&frame, Qt::Key_Escape);
    EXPECT_FALSE(a.view()->fullScreen().isOn()) << "Esc leaves full screen";
    // A second Esc tells leaving apart from toggling, which would bring full screen back.
    QTest::keyClick(&frame, Qt::Key_Escape);
    EXPECT_FALSE(a.view()->fullScreen().isOn()) << "and only leaves it";

    QTest::keyClick(&frame, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    // The dialogs are recorded in the order of the keys. Ctrl+S and Ctrl+Shift+S both show up as
    // Save here, as the layout has no file yet.
    ASSERT_EQ(chooser.asked().size(), 3);
    EXPECT_EQ(chooser.asked()[0].kind, ScriptedFileChooser::Kind::Open);
    EXPECT_EQ(chooser.asked()[1].kind, ScriptedFileChooser::Kind::Save) << "Save of a layout never saved asks";
    EXPECT_EQ(chooser.asked()[2].kind, ScriptedFileChooser::Kind::Save);

    EXPECT_EQ(frame.action(MainWindow::kSettings)->toolTip(), "Settings (Ctrl+,)");
    EXPECT_EQ(frame.action(MainWindow::kExit)->toolTip(), "Exit (Ctrl+Q)");
    // Kept for last, as the window takes no more keys after it.
    QTest::keyClick(&frame, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(frame.isVisible()) << "Ctrl+Q ends the program";
}

} // namespace
} // namespace korv
