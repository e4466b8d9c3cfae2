/*
 * Checks how a VoiceBridge finds its library from a list of candidate paths, and what its control
 * operations answer once a library is loaded, absent, lacking the functions or released. Each test
 * builds its own bridge, loads it, and then creates, records, stops and closes a control inside
 * the fixture's dialog. Results are read from three places: the returned booleans, the warnings
 * held by the scripted prompter, and the control widget looked up in the dialog. A control can be
 * made only after a successful load, and record, stop and close answer true only while one exists.
 */
#include "app/window/VoiceBridge.h"
#include "platform/ScriptedPrompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"
#include "voicebridge/loaded/ControlWindows.h"
#include "voicebridge/loaded/QtApplicationEnvironment.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace korv {
namespace {

// Must stay above the environment below: statics of one file are initialized in order, and that
// initializer already reads this path.
QTemporaryDir home;
// Registered during static initialization, so it is in place before the tests run. GoogleTest owns
// the object; the pointer exists only to give the call a place at namespace scope.
const auto* const environment =
    ::testing::AddGlobalTestEnvironment(test::applicationWithoutSound(home.path()));

// The path has no "lib" prefix or ".so" suffix, although the warning to the user names
// libsonimur.so.
const QString BuiltLibrary = QStringLiteral(KORV_BIN_DIR "/sonimur");

class VoiceBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        // The language is shared by the whole process and MessageFollowsTheLanguage leaves it
        // Russian, so each test sets it again here.
        StringCatalogue::setLanguage(Language::English);
        dialog_ = std::make_unique<QDialog>();
        // A child widget counts as visible only when its parents are shown; the edit dialog test's
        // isVisible() check depends on this.
        dialog_->show();
    }

    void TearDown() override {
        test::closeMessageBoxes();
        // The test's own bridge, a local of its body, is already gone. Deleting the dialog also
        // deletes any control that a failed test left in it.
        dialog_.reset();
    }

    QString missing() const { return temp_.filePath("sonimur"); }

    // Searched anew on each call, so it gives null once the control has been closed.
    QWidget* control() const { return test::voiceControlIn(dialog_.get()); }

    QTemporaryDir temp_;
    std::unique_ptr<QDialog> dialog_;
    ScriptedPrompter prompter_;
};

TEST_F(VoiceBridgeTest, LibraryIsLookedForInTheProgramFolderFirst) {
    const QStringList candidates = VoiceBridge::defaultCandidates();
    // Fatal, because the lines below index the list up to 2.
    ASSERT_EQ(candidates.size(), 3);
    const QDir programFolder(QCoreApplication::applicationDirPath());
    EXPECT_EQ(candidates[0], programFolder.filePath("sonimur"));
    // An installed program keeps the library in the program's own folder under the library
    // folder beside its bin folder.
    EXPECT_TRUE(QDir::isAbsolutePath(candidates[1])) << candidates[1].toStdString();
    EXPECT_TRUE(candidates[1].endsWith(QStringLiteral("/korvantix/sonimur"))) << candidates[1].toStdString();
    EXPECT_FALSE(candidates[1].contains(QStringLiteral("/../"))) << candidates[1].toStdString();
    EXPECT_EQ(candidates[2], QStringLiteral("sonimur"));
}

TEST_F(VoiceBridgeTest, MissingLibraryIsToldOnceAndVoiceDoesNothing) {
    VoiceBridge bridge({missing()});
    EXPECT_FALSE(bridge.load(prompter_));
    // The second try fails like the first but adds no second warning.
    EXPECT_FALSE(bridge.load(prompter_));
    ASSERT_EQ(prompter_.shown().size(), 1);
    EXPECT_EQ(prompter_.shown()[0].kind, ScriptedPrompter::Kind::Warning);
    EXPECT_EQ(prompter_.shown()[0].caption, QStringLiteral("Korvantix"));
    EXPECT_EQ(prompter_.shown()[0].text,
              QStringLiteral("Cannot find libsonimur.so. Put it to the folder where korvantix is."));

    EXPECT_FALSE(bridge.createControl(temp_.filePath("note.wav"), VoiceBridge::HiddenControl,
                                      dialog_.get(), 0, 0));
    EXPECT_FALSE(bridge.record());
    EXPECT_FALSE(bridge.stop());
    EXPECT_FALSE(bridge.closeControl());
    EXPECT_EQ(control(), nullptr);
    EXPECT_EQ(prompter_.shown().size(), 1);
}

// For a start-up that tells the user itself.
TEST_F(VoiceBridgeTest, PlainLoadSaysNothing) {
    VoiceBridge missingBridge({missing()});
    EXPECT_FALSE(missingBridge.load());
    VoiceBridge builtBridge({missing(), BuiltLibrary});
    EXPECT_TRUE(builtBridge.load());
    EXPECT_TRUE(builtBridge.isLoaded());
    EXPECT_TRUE(prompter_.shown().isEmpty());
}

TEST_F(VoiceBridgeTest, MessageFollowsTheLanguage) {
    StringCatalogue::setLanguage(Language::Russian);
    VoiceBridge bridge({missing()});
    EXPECT_FALSE(bridge.load(prompter_));
    ASSERT_EQ(prompter_.shown().size(), 1);
    EXPECT_EQ(prompter_.shown()[0].text,
              QStringLiteral("Файл libsonimur.so не найден. Скопируйте его в папку с программой."));
}

// A library of that name without the functions: loading works, and every operation does
// nothing.
TEST_F(VoiceBridgeTest, LibraryWithoutTheFunctionsDoesNothing) {
    VoiceBridge bridge({QStringLiteral(KORV_BIN_DIR "/sentrel2")});
    // A successful load therefore does not promise that createControl will work.
    ASSERT_TRUE(bridge.load(prompter_));
    EXPECT_TRUE(prompter_.shown().isEmpty());
    EXPECT_FALSE(bridge.createControl(temp_.filePath("note.wav"), VoiceBridge::HiddenControl,
                                      dialog_.get(), 0, 0));
    EXPECT_FALSE(bridge.record());
    EXPECT_FALSE(bridge.stop());
    EXPECT_FALSE(bridge.closeControl());
}

TEST_F(VoiceBridgeTest, BuiltLibraryDrivesTheHiddenControl) {
    VoiceBridge bridge({missing(), BuiltLibrary});
    ASSERT_TRUE(bridge.load(prompter_));
    EXPECT_TRUE(prompter_.shown().isEmpty()) << "the next candidate had it";

    ASSERT_TRUE(bridge.createControl(temp_.filePath("note.wav"), VoiceBridge::HiddenControl,
                                     dialog_.get(), 12, 34));
    // A QPointer turns null when its widget is deleted, so the check after closeControl proves
    // that the control is destroyed before that call returns.
    QPointer<QWidget> made = control();
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->isHidden());
    EXPECT_EQ(made->pos(), QPoint(12, 34));
    EXPECT_TRUE(bridge.record());
    EXPECT_TRUE(bridge.stop());
    EXPECT_TRUE(bridge.closeControl());
    EXPECT_FALSE(made) << "close leaves the control alive";

    EXPECT_FALSE(bridge.closeControl());
    EXPECT_FALSE(bridge.record());
    EXPECT_TRUE(QDir(temp_.path()).isEmpty()) << "nothing was recorded, so nothing is kept";
}

TEST_F(VoiceBridgeTest, BuiltLibraryShowsTheEditDialogControl) {
    VoiceBridge bridge({BuiltLibrary});
    ASSERT_TRUE(bridge.load(prompter_));
    ASSERT_TRUE(bridge.createControl(temp_.filePath("note.wav"), VoiceBridge::EditDialogControl,
                                     dialog_.get(), 3, 150));
    ASSERT_NE(control(), nullptr);
    EXPECT_TRUE(control()->isVisible());
    EXPECT_EQ(control()->pos(), QPoint(3, 150));
    EXPECT_TRUE(bridge.closeControl());
    EXPECT_EQ(control(), nullptr);
}

// The library's answers reach the caller: a name too long for it is refused, and an empty name
// lets the control choose one of its own.
TEST_F(VoiceBridgeTest, LibraryAnswersReachTheCaller) {
    VoiceBridge bridge({BuiltLibrary});
    ASSERT_TRUE(bridge.load(prompter_));
    // The file name alone is 300 + 4 = 304 characters, before the folder is added.
    const QString longName = temp_.filePath(QString(300, u'n') + ".wav");
    EXPECT_FALSE(bridge.createControl(longName, VoiceBridge::HiddenControl, dialog_.get(), 0, 0));
    EXPECT_EQ(control(), nullptr);

    ASSERT_TRUE(bridge.createControl(QString(), VoiceBridge::HiddenControl, dialog_.get(), 0, 0));
    EXPECT_TRUE(bridge.closeControl());
}

TEST_F(VoiceBridgeTest, ReleasedLibraryIsNotUsedAgain) {
    VoiceBridge bridge({BuiltLibrary});
    ASSERT_TRUE(bridge.load(prompter_));
    bridge.release();
    EXPECT_FALSE(bridge.isLoaded());
    // The library file is still at its path, so this also shows that createControl does not load
    // it again by itself.
    EXPECT_FALSE(bridge.createControl(temp_.filePath("note.wav"), VoiceBridge::HiddenControl,
                                      dialog_.get(), 0, 0));
    EXPECT_EQ(control(), nullptr);
    EXPECT_FALSE(bridge.record());
}

} // namespace
} // namespace korv
