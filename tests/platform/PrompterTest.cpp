/*
 * Puts questions and messages through two prompters: one answers from a list and records what it
 * was asked, the other opens real message boxes. A box keeps its caller waiting until it is
 * closed, so the box tests queue the button press first and ask afterwards. The queued press runs
 * inside the box's own event loop, copies caption, text and icon into the fixture and then closes
 * the box. The test compares those copies once the call has returned. These tests share one
 * QApplication, made before the first of them.
 */
#include "platform/MessageBoxPrompter.h"
#include "platform/ScriptedPrompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace korv {
namespace {

using Kind = ScriptedPrompter::Kind;

TEST(ScriptedPrompterTest, AnswersInOrderAndRecordsEverything) {
    // Only questions use up answers: No goes to the first and Yes to the second, while the warning
    // between them takes none. That leaves 0 unused at the end.
    ScriptedPrompter prompter({PromptAnswer::No, PromptAnswer::Yes});
    EXPECT_EQ(prompter.askYesNoCancel("A", "first"), PromptAnswer::No);
    prompter.warn("W", "careful");
    EXPECT_EQ(prompter.askYesNo("B", "second"), PromptAnswer::Yes);
    prompter.inform("I", "done");

    ASSERT_EQ(prompter.shown().size(), 4);
    // Questions and messages share one record in the order of the calls, so the warning stands
    // between the two questions.
    const struct {
        Kind kind;
        const char* caption;
        const char* text;
    } expected[] = {{Kind::YesNoCancel, "A", "first"},
                    {Kind::Warning, "W", "careful"},
                    {Kind::YesNo, "B", "second"},
                    {Kind::Information, "I", "done"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(prompter.shown()[i].kind, expected[i].kind);
        EXPECT_EQ(prompter.shown()[i].caption, QString(expected[i].caption));
        EXPECT_EQ(prompter.shown()[i].text, QString(expected[i].text));
    }
    EXPECT_EQ(prompter.unusedAnswers(), 0);
}

// A question nobody scripted is answered the way closing the box answers it.
TEST(ScriptedPrompterTest, UnscriptedQuestionsAreDeclined) {
    ScriptedPrompter prompter;
    EXPECT_EQ(prompter.askYesNoCancel("c", "t"), PromptAnswer::Cancel);
    EXPECT_EQ(prompter.askYesNo("c", "t"), PromptAnswer::No);
    // A yes/no question has no Cancel to give back, so a scripted Cancel comes out as No.
    ScriptedPrompter cancelling({PromptAnswer::Cancel});
    EXPECT_EQ(cancelling.askYesNo("c", "t"), PromptAnswer::No);
}

class MessageBoxPrompterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so these
        // are static like the application itself.
        static int argc = 1;
        static char name[] = "PrompterTest";
        static char* argv[] = {name, nullptr};
        static QApplication app(argc, argv);
    }

    // Presses the given button of the box that opens next, and remembers what it showed.
    void pressWhenShown(QMessageBox::StandardButton button) {
        // A zero timer fires as soon as an event loop runs, and here that is the loop of the box
        // opened by the next call.
        QTimer::singleShot(0, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            caption_ = box->windowTitle();
            text_ = box->text();
            icon_ = box->icon();
            // Escape stands for dismissing the box without a button, so no button is looked up for
            // it; reject() closes the box as the Escape key would.
            if (button == QMessageBox::Escape)
                box->reject();
            else
                box->button(button)->click();
        });
    }

    // Each box overwrites these three, so they describe the last one shown and have to be checked
    // before the next press is queued.
    QString caption_;
    QString text_;
    QMessageBox::Icon icon_ = QMessageBox::NoIcon;
};

TEST_F(MessageBoxPrompterTest, YesNoCancelButtonsGiveTheirAnswers) {
    const struct {
        QMessageBox::StandardButton press;
        PromptAnswer expected;
    } cases[] = {{QMessageBox::Yes, PromptAnswer::Yes},
                 {QMessageBox::No, PromptAnswer::No},
                 {QMessageBox::Cancel, PromptAnswer::Cancel},
                 {QMessageBox::Escape, PromptAnswer::Cancel}};
    MessageBoxPrompter prompter;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.press));
        // This has to come before the question: askYesNoCancel does not return while the box is
        // open, and nothing else would close it.
        pressWhenShown(c.press);
        EXPECT_EQ(prompter.askYesNoCancel("Caption", "Question?"), c.expected);
        EXPECT_EQ(caption_, QStringLiteral("Caption"));
        EXPECT_EQ(text_, QStringLiteral("Question?"));
        EXPECT_EQ(icon_, QMessageBox::Question);
    }
}

TEST_F(MessageBoxPrompterTest, YesNoQuestionAndMessages) {
    MessageBoxPrompter prompter;
    pressWhenShown(QMessageBox::No);
    EXPECT_EQ(prompter.askYesNo("c", "q"), PromptAnswer::No);
    pressWhenShown(QMessageBox::Yes);
    EXPECT_EQ(prompter.askYesNo("c", "q"), PromptAnswer::Yes);

    // A message gives no answer, so its box is judged by what the fixture noted. The Ok press is
    // still needed for warn to return.
    pressWhenShown(QMessageBox::Ok);
    prompter.warn("Warn caption", "Something failed");
    EXPECT_EQ(icon_, QMessageBox::Warning);
    EXPECT_EQ(text_, QStringLiteral("Something failed"));

    pressWhenShown(QMessageBox::Ok);
    prompter.inform("Info caption", "All is well");
    EXPECT_EQ(icon_, QMessageBox::Information);
    EXPECT_EQ(caption_, QStringLiteral("Info caption"));
}

} // namespace
} // namespace korv
