// The file-chooser interface: the scripted stand-in the tests use, and the translation of the
// program's filter texts for the desktop's dialogs.

#include "platform/DialogFileChooser.h"
#include "platform/ScriptedFileChooser.h"

#include <gtest/gtest.h>

namespace {

using korv::DialogFileChooser;
using korv::FileRequest;
using korv::ScriptedFileChooser;

// One answer comes from the constructor and one from addAnswer, and both stand in the same queue
// whatever the kind of question. The third question finds the queue empty and gets an empty path,
// which means cancelled.
TEST(ScriptedFileChooserTest, AnswersInOrderThenCancels) {
    ScriptedFileChooser chooser({QStringLiteral("/a.set")});
    chooser.addAnswer(QStringLiteral("/b.fl"));
    // The order in the braces matters: the checks below read the second value back as
    // defaultExtension, the third as proposedPath and the fourth as confirmOverwrite.
    const FileRequest open{QStringLiteral("F(*.set)|*.set|"), QStringLiteral("set"),
                           QStringLiteral("/start.set"), false, QString()};
    const FileRequest save{QStringLiteral("G(*.fl)|*.fl|"), QStringLiteral("fl"),
                           QStringLiteral("/x.fl"), true, QString()};
    EXPECT_EQ(chooser.chooseOpen(open), QStringLiteral("/a.set"));
    EXPECT_EQ(chooser.chooseSave(save), QStringLiteral("/b.fl"));
    EXPECT_TRUE(chooser.chooseSave(save).isEmpty());
    // The cancelled question is recorded too, hence three entries for two answers. This has to be
    // an ASSERT, because the lines after it index the list.
    ASSERT_EQ(chooser.asked().size(), 3);
    EXPECT_EQ(chooser.asked()[0].kind, ScriptedFileChooser::Kind::Open);
    EXPECT_EQ(chooser.asked()[0].request.proposedPath, QStringLiteral("/start.set"));
    EXPECT_EQ(chooser.asked()[1].kind, ScriptedFileChooser::Kind::Save);
    EXPECT_TRUE(chooser.asked()[1].request.confirmOverwrite);
    EXPECT_EQ(chooser.asked()[2].request.defaultExtension, QStringLiteral("fl"));
}

TEST(DialogFileChooserTest, FilterTextsBecomeDialogFilters) {
    struct Case {
        const char* program;
        const char* dialog;
    };
    // The program's texts are label and pattern pairs split by "|", ending in one bar or two; the
    // dialog wants its filters joined by ";;". A label that already shows its pattern in
    // parentheses is taken as it is, while "Tracks" gets " (*.tr)" added.
    const Case cases[] = {
        {"Sys Settings Files(*.set)|*.set|", "Sys Settings Files(*.set)"},
        {"Sys Settings Files(*.set)|*.set|All Files (*.*)|*.*||",
         "Sys Settings Files(*.set);;All Files (*.*)"},
        {"UIM (*.uim)|*.uim||", "UIM (*.uim)"},
        {"Tracks|*.tr|", "Tracks (*.tr)"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(DialogFileChooser::dialogFilter(QString::fromUtf8(c.program)),
                  QString::fromUtf8(c.dialog));
    }
}

TEST(DialogFileChooserTest, DefaultExtensionOnlyForANameWithoutOne) {
    struct Case {
        const char* chosen;
        const char* result;
    };
    // Only the last part of the path is searched for an extension, so the dot in "/home/u.d" does
    // not count. An extension other than the default is kept, and an empty path stays empty
    // instead of becoming ".set".
    const Case cases[] = {
        {"/home/u/system", "/home/u/system.set"},
        {"/home/u/system.set", "/home/u/system.set"},
        {"/home/u/system.txt", "/home/u/system.txt"},
        {"/home/u.d/system", "/home/u.d/system.set"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // The extension is passed without its dot, and the dot is put in along with it.
        EXPECT_EQ(DialogFileChooser::withDefaultExtension(QString::fromUtf8(c.chosen),
                                                          QStringLiteral("set")),
                  QString::fromUtf8(c.result));
    }
}

} // namespace
