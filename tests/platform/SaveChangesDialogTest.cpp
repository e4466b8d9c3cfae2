#include "platform/SaveChangesDialog.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace korv {
namespace {

class SaveChangesDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "SaveChangesDialogTest";
        static char* argv[] = {name, nullptr};
        static QApplication app(argc, argv);
    }

    // When the dialog shows: notes its button texts and line, then clicks the button with the
    // given text, or closes the dialog when there is none.
    void clickWhenShown(const QString& text) {
        QTimer::singleShot(0, [this, text] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            buttons.clear();
            if (auto* label = dialog->findChild<QLabel*>())
                line = label->text();
            QPushButton* target = nullptr;
            for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
                buttons << b->text();
                if (b->text() == text)
                    target = b;
            }
            if (target)
                target->click();
            else
                dialog->close();
        });
    }

    QStringList buttons;
    QString line;
};

// Each button gives its answer and closing gives No; the texts are taken when the dialog shows,
// so a language switched after the dialog object was made is the one on its buttons.
TEST_F(SaveChangesDialogTest, ButtonsAnswerInTheLanguageOfTheMomentTheyShow) {
    SaveChangesDialog::Buttons texts{"Yes", "No", "Save As..."};
    SaveChangesDialog dialog([&texts] { return texts; });
    const struct {
        const char* click;
        SaveChangesAnswer answer;
    } cases[] = {{"Yes", SaveChangesAnswer::Yes},
                 {"No", SaveChangesAnswer::No},
                 {"Save As...", SaveChangesAnswer::SaveAs},
                 {"(closed)", SaveChangesAnswer::No}};
    for (const auto& c : cases) {
        clickWhenShown(QString::fromLatin1(c.click));
        EXPECT_EQ(dialog.ask("", "Save changes to \"a.set\""), c.answer) << c.click;
        EXPECT_EQ(buttons, (QStringList{"Yes", "No", "Save As..."})) << c.click;
        EXPECT_EQ(line, "Save changes to \"a.set\"");
    }

    texts = {QString::fromUtf8("Да"), QString::fromUtf8("Нет"), QString::fromUtf8("Сохранить как...")};
    clickWhenShown(QString::fromUtf8("Сохранить как..."));
    EXPECT_EQ(dialog.ask("", QString::fromUtf8("Сохранить изменения в \"a.set\"")), SaveChangesAnswer::SaveAs);
    EXPECT_EQ(buttons, (QStringList{texts.yes, texts.no, texts.saveAs}));
}

} // namespace
} // namespace korv
