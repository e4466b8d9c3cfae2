/*
 * Calls the library's exported functions with no sound server in reach and checks their return
 * values against the widgets and message boxes that result. The fixture loads the library and
 * opens a dialog; create() puts a control into it, and control() and controlCount() find it again
 * by class name. The requests take no handle: they act on the one control that exists, and
 * creating another replaces it. A control left over would therefore leak into later tests, which
 * is why TearDown() sends ok() first.
 */
#include "ControlWindows.h"
#include "QtApplicationEnvironment.h"
#include "SonimurLibrary.h"

#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace korv {
namespace {

// Must stay above environment, whose initializer reads the path: objects of one source file are
// initialized in the order they are written.
QTemporaryDir home;
const auto* const environment =
    ::testing::AddGlobalTestEnvironment(test::applicationWithoutSound(home.path()));

// The library as the program drives it, with no sound server reachable: requests still act on
// the control, and recording says that there is no input device.
class SonimurExportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        ASSERT_TRUE(lib_.load()) << lib_.library.errorString().toStdString();
        StringCatalogue::setLanguage(Language::English);
        dialog_ = new QDialog;
        dialog_->resize(240, 300);
        edit_ = new QLineEdit(dialog_);
        dialog_->show();
        QApplication::setActiveWindow(dialog_);
        // Gives the focus a known owner, so that a test can tell whether the control took it.
        edit_->setFocus();
    }

    void TearDown() override {
        // TearDown() also runs after a failed SetUp(), when the pointer may still be null.
        if (lib_.ok)
            lib_.ok();
        test::closeMessageBoxes();
        // A test may have deleted the dialog already; the QPointer is null then and the delete
        // does nothing.
        delete dialog_;
        StringCatalogue::setLanguage(Language::English);
    }

    QWidget* control() const { return test::voiceControlIn(dialog_); }

    // Looks at all descendants of the dialog and at top-level windows, so a control that ended up
    // outside its dialog is counted too. The dialog must still exist.
    int controlCount() const {
        int count = 0;
        for (QWidget* child : dialog_->findChildren<QWidget*>())
            count += test::isVoiceControl(child);
        for (QWidget* top : QApplication::topLevelWidgets())
            count += test::isVoiceControl(top);
        return count;
    }

    // The text must match exactly, so it depends on the language in force when the control was
    // made.
    static QToolButton* button(QWidget* control, const QString& text) {
        for (QToolButton* b : control->findChildren<QToolButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }

    // Every request of the library, for the cases where all of them must answer alike.
    struct Request {
        const char* name;
        SonimurRequestFunction call;
    };
    // Copies the pointers as they are now, so it is of use only after load().
    std::vector<Request> requests() const {
        return {{"rec", lib_.rec}, {"play", lib_.play}, {"stop", lib_.stop}, {"ok", lib_.ok}};
    }

    int create(uint32_t flags, const QByteArray& name, int x = 5, int y = 7) {
        // A null QByteArray goes in as a null pointer, an empty one as a pointer to an empty
        // string; the library has to cope with both.
        return lib_.create(dialog_, flags, x, y, name.isNull() ? nullptr : name.constData());
    }

    QByteArray note(const char* file = "note.wav") const { return temp_.filePath(file).toUtf8(); }

    QTemporaryDir temp_;
    test::SonimurLibrary lib_;
    QPointer<QDialog> dialog_;
    QLineEdit* edit_ = nullptr;
};

TEST_F(SonimurExportsTest, OnlyTheFiveFunctionsAreExported) {
    // These are mangled C++ names. resolve() looks up the exact symbol and gives null when the
    // library does not export it.
    for (const char* internal : {"_ZN4korv17VoiceControlState8instanceEv",
                                 "_ZN4korv15StringCatalogue4textEi", "_ZN4korv9WavWriter6finishEv"}) {
        SCOPED_TRACE(internal);
        EXPECT_EQ(lib_.library.resolve(internal), nullptr);
    }
}

TEST_F(SonimurExportsTest, RequestsWithoutAControlReturnZero) {
    for (const Request& c : requests()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), 0);
    }
    EXPECT_EQ(controlCount(), 0);
}

TEST_F(SonimurExportsTest, OkTwiceClosesOnceAndThenHasNothingToClose) {
    ASSERT_EQ(create(128, note()), 1);
    QPointer<QWidget> made = control();
    ASSERT_TRUE(made);
    EXPECT_EQ(lib_.ok(), 1);
    // The event loop has not run since ok(), so the control must have been deleted within the
    // call.
    EXPECT_FALSE(made) << "the control outlived OK";
    EXPECT_EQ(lib_.ok(), 0);
    EXPECT_EQ(lib_.rec(), 0);
}

TEST_F(SonimurExportsTest, PlayOnlyWithoutAFileNameCreatesNothing) {
    for (const QByteArray& name : {QByteArray(), QByteArray("")}) {
        SCOPED_TRACE(name.isNull());
        EXPECT_EQ(create(0x20, name), 0);
        // 0x20 | 0x80 = 160 asks for a hidden play-only control; being hidden does not lift the
        // need for a name.
        EXPECT_EQ(create(0x20 | 0x80, name), 0);
        EXPECT_EQ(controlCount(), 0);
        EXPECT_EQ(lib_.play(), 0);
    }
}

TEST_F(SonimurExportsTest, HiddenControlRecordsAndStopsThroughTheExports) {
    ASSERT_EQ(create(128, note(), 12, 34), 1);
    QWidget* made = control();
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->isVisible());
    // isVisible() is also false under a hidden parent, while isHidden() speaks of the control
    // itself.
    EXPECT_TRUE(made->isHidden()) << "it must stay hidden when its dialog is shown again";
    EXPECT_EQ(made->pos(), QPoint(12, 34));

    // The 1 means that a control took the request, not that recording began.
    EXPECT_EQ(lib_.rec(), 1);
    EXPECT_EQ(test::messageBoxTexts(), QStringList{StringCatalogue::text(str::VoiceNoInputDevice)});
    EXPECT_EQ(lib_.stop(), 1);
    EXPECT_EQ(lib_.ok(), 1);
    EXPECT_TRUE(QDir(temp_.path()).isEmpty()) << "nothing was recorded, so nothing is kept";
}

TEST_F(SonimurExportsTest, EditDialogControlIsShownInPlaceAndLeavesTheFocus) {
    // 73 is 0x49, without the 0x80 bit that hides the control.
    ASSERT_EQ(create(73, note(), 3, 150), 1);
    QWidget* made = control();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isVisible());
    EXPECT_EQ(made->pos(), QPoint(3, 150));
    for (const char* shown : {"Record", "Play", "Stop"}) {
        SCOPED_TRACE(shown);
        QToolButton* b = button(made, shown);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    }
    ASSERT_NE(button(made, "OK"), nullptr);
    EXPECT_FALSE(button(made, "OK")->isVisible());

    EXPECT_EQ(QApplication::focusWidget(), edit_);
    // A press on a button of the control leaves the focus where the user put it.
    QToolButton* record = button(made, "Record");
    // Only the press is sent, without a release, so no click is completed and no recording starts.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), record->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(record, &press);
    EXPECT_EQ(QApplication::focusWidget(), edit_);
    EXPECT_EQ(QApplication::activeWindow(), dialog_.data());
}

TEST_F(SonimurExportsTest, PlayOnlyControlHasNoRecordButton) {
    ASSERT_EQ(create(0x20, note()), 1);
    QWidget* made = control();
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(button(made, "Record")->isVisible());
    EXPECT_TRUE(button(made, "Play")->isVisible());
    EXPECT_EQ(lib_.play(), 1);
    EXPECT_EQ(test::messageBoxTexts().size(), 1) << "no file to play";
}

// Names are counted in characters, not bytes; a name that does not fit is refused whole
// instead of being cut into another name, and the control that exists stays.
TEST_F(SonimurExportsTest, OverlongOrDamagedFileNamesAreRefused) {
    const QString folder = temp_.path() + "/";
    // Pads the path to exactly length characters. With a folder of 20, slash included, 259 gives
    // 20 + 235 + 4.
    auto named = [&](int length, QChar fill) {
        return (folder + QString(length - folder.size() - 4, fill) + ".wav").toUtf8();
    };
    // The limit lies between 259 and 260 characters. The Cyrillic letter takes two bytes, so that
    // name is far longer than 259 bytes and must still pass. Of the damaged names, ED A0 80 would
    // decode to U+D800 and C0 AF to 2F, a plain slash written in two bytes.
    const struct {
        const char* what;
        QByteArray name;
        int result;
    } cases[] = {
        {"259 characters", named(259, 'a'), 1},
        {"259 Cyrillic characters", named(259, QChar(0x0416)), 1},
        {"260 characters", named(260, 'a'), 0},
        {"400 characters", named(400, 'b'), 0},
        {"invalid UTF-8", QByteArray(note().constData()) + "\xff\xfe.wav", 0},
        {"cut in the middle of a sequence", QByteArray(note().constData()) + "ok\xc3", 0},
        {"a surrogate in UTF-8", QByteArray(note().constData()) + "\xed\xa0\x80.wav", 0},
        {"an overlong slash", QByteArray(note().constData()) + "\xc0\xaf.wav", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(create(128, note("kept.wav")), 1);
        QPointer<QWidget> kept = control();
        EXPECT_EQ(create(128, c.name), c.result);
        // An accepted name replaces the kept control, which clears the pointer; a refused one must
        // leave it alive. Either way one control remains for ok() to close before the next case.
        EXPECT_EQ(bool(kept), c.result == 0);
        EXPECT_EQ(controlCount(), 1);
        EXPECT_EQ(lib_.ok(), 1);
    }
}

TEST_F(SonimurExportsTest, CreatingAgainClosesTheEarlierControl) {
    ASSERT_EQ(create(128, note("first.wav")), 1);
    QPointer<QWidget> first = control();
    ASSERT_EQ(create(73, note("second.wav")), 1);
    EXPECT_FALSE(first);
    EXPECT_EQ(controlCount(), 1);
    EXPECT_TRUE(control()->isVisible());
}

TEST_F(SonimurExportsTest, ControlGoesWithItsDialog) {
    ASSERT_EQ(create(128, note()), 1);
    // Deleting the dialog deletes its child control without any call into the library, which must
    // notice and answer 0 instead of using the dead widget.
    delete dialog_;
    for (const Request& c : requests()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), 0);
    }
}

// The library has its own copy of the texts; it follows the language the program chose.
TEST_F(SonimurExportsTest, ControlSpeaksTheProgramsLanguage) {
    // Set before the control is made. The expected texts are spelled out rather than taken from
    // the catalogue, so the wording itself is checked.
    StringCatalogue::setLanguage(Language::Russian);
    ASSERT_EQ(create(73, note()), 1);
    EXPECT_NE(button(control(), QStringLiteral("Запись")), nullptr);
    EXPECT_EQ(lib_.rec(), 1);
    EXPECT_EQ(test::messageBoxTexts(),
              QStringList{QStringLiteral("Не найдено устройство записи звука. Голосовую заметку "
                                         "записать нельзя.")});
}

TEST_F(SonimurExportsTest, NoParentGivesAWindowOfItsOwn) {
    ASSERT_EQ(lib_.create(nullptr, 0x49, 40, 50, note().constData()), 1);
    // control() searches only the dialog, so a control without a parent has to be found among the
    // top-level windows.
    QWidget* own = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (test::isVoiceControl(top))
            own = top;
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isVisible());
    EXPECT_TRUE(own->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    // No dialog owns this window, so ok() has to close it.
    EXPECT_EQ(lib_.ok(), 1);
}

} // namespace
} // namespace korv
