/*
 * Runs the setup launcher against scripted prompts, an INI settings file in a temporary folder and
 * a starter that records instead of launching, then checks the warning shown, the command passed
 * on and the exit code. A test first puts the stored installer command and Korvantix.ini into the
 * state it needs, then calls run(), which must come before a look at the prompter or the starter.
 * The last tests leave the launcher aside: they check how a stored setting becomes a command, and
 * start a real detached process to see its arguments arrive whole.
 */
#include "platform/ScriptedPrompter.h"
#include "resources/StringCatalogue.h"
#include "setup/DetachedProcessStarter.h"
#include "setup/InstallerCommand.h"
#include "setup/SetupLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace korv {
namespace {

using Kind = ScriptedPrompter::Kind;
using A = PromptAnswer;

// The expected messages are spelled out here instead of being fetched from the string catalogue,
// so a changed catalogue text makes the tests fail.
const QString Caption112 = QStringLiteral("Tarnwhelm Korvantix. Setup error.");
const QString Text110 = QStringLiteral(
    "Setup error. Perhaps, the reason is that ActiveSync has not installed (or worked "
    "incorrectly). Tarnwhelm Korvantix was not installed. Files on discs were not changed. Would "
    "you try to install (reinstall) ActiveSync and launch the setup.exe again. \n\nThank you for "
    "your interest to Tarnwhelm Korvantix.");
const QString Text114 = QStringLiteral(
    "Unknown setup error. Tarnwhelm Korvantix was not installed. Files on discs were not changed. "
    "\n\nThank you for your interest to Tarnwhelm Korvantix.");
// Goes in front of the INI path and the next constant behind it. The two closing blanks and the
// leading full stop of the other part belong to the expected message.
const QString Text113 = QStringLiteral("Setup error. Could not find the ini-file  ");
const QString Text115 = QStringLiteral(
    ". Tarnwhelm Korvantix was not installed. Files on discs were not changed. \n\nThank you for "
    "your interest to Tarnwhelm Korvantix.");

// Stands in for the real starter: it keeps the last program and arguments and answers with
// succeeds, so a test can play a failed start without launching anything.
class RecordingStarter : public ProcessStarter {
public:
    bool startDetached(const QString& program, const QStringList& arguments) override {
        ++calls;
        // The parameters hide the fields of the same name, hence this->.
        this->program = program;
        this->arguments = arguments;
        return succeeds;
    }

    bool succeeds = true;
    // Adds up over the runs of one test, since nothing sets it back to zero.
    int calls = 0;
    QString program;
    QStringList arguments;
};

// A launcher folder in a temporary place and system-wide settings in a file of their own, so
// that no real setting is read.
class SetupLauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected texts are English, and the catalogue's language is shared by the whole
        // process, so it is set before each test.
        StringCatalogue::setLanguage(Language::English);
        ASSERT_TRUE(temp_.isValid());
        // The blank in the folder name is deliberate test data: an INI path split at blanks would
        // no longer match the expected single argument.
        folder_ = temp_.filePath("launcher dir");
        ASSERT_TRUE(QDir().mkpath(folder_));
        // This is just a path. Until a test stores something there, the launcher finds no settings
        // file.
        settingsFile_ = temp_.filePath("system.conf");
    }

    QString iniPath() const { return QDir(folder_).filePath("Korvantix.ini"); }

    void createIni() {
        QFile ini(iniPath());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[CEAppManager]\n");
    }

    // The local QSettings writes its changes out when it is destroyed, so the value is in the file
    // by the time run() opens it. A second call replaces the value.
    void storeInstaller(const QString& value) {
        QSettings settings(settingsFile_, QSettings::IniFormat);
        settings.setValue(SetupLauncher::InstallerKey, value);
    }

    // Makes a new prompter for each run, so prompter_ holds the prompts of the latest run, while
    // starter_ carries on from run to run. Leaving out the folder means folder_; an empty string
    // is a value of its own and reaches the launcher as an empty folder.
    int run(QList<PromptAnswer> answers, std::optional<QString> folder = std::nullopt) {
        prompter_ = std::make_unique<ScriptedPrompter>(answers);
        QSettings settings(settingsFile_, QSettings::IniFormat);
        SetupLauncher launcher(*prompter_, settings, starter_, folder.value_or(folder_));
        return launcher.run();
    }

    QList<ScriptedPrompter::Shown> warnings() const {
        QList<ScriptedPrompter::Shown> found;
        for (const auto& shown : prompter_->shown())
            if (shown.kind == Kind::Warning)
                found << shown;
        return found;
    }

    // The size is asserted before found[0] is touched. A failed ASSERT leaves just this helper,
    // and the calling test goes on.
    void expectOneWarning(const QString& text) {
        const auto found = warnings();
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found[0].caption, Caption112);
        EXPECT_EQ(found[0].text, text);
    }

    QTemporaryDir temp_;
    QString folder_;
    QString settingsFile_;
    RecordingStarter starter_;
    std::unique_ptr<ScriptedPrompter> prompter_;
};

TEST_F(SetupLauncherTest, DecliningEitherQuestionEndsSilently) {
    storeInstaller("/opt/appmgr/ceappmgr");
    // Installer and INI file are both in place, so a launcher that went on after a No or Cancel
    // would reach the starter and raise calls.
    createIni();
    const struct {
        QList<PromptAnswer> answers;
        int questions;
    } cases[] = {{{A::No}, 1}, {{A::Cancel}, 1}, {{A::Yes, A::No}, 2}, {{A::Yes, A::Cancel}, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.questions);
        EXPECT_EQ(run(c.answers), 0);
        EXPECT_EQ(prompter_->shown().size(), c.questions);
        EXPECT_TRUE(warnings().isEmpty());
        EXPECT_EQ(starter_.calls, 0);
    }
}

TEST_F(SetupLauncherTest, AsksBothQuestionsWithTheirTexts) {
    // The No to the second question ends the run, so this test needs neither a stored installer
    // nor an INI file.
    run({A::Yes, A::No});
    ASSERT_EQ(prompter_->shown().size(), 2);
    const auto& first = prompter_->shown()[0];
    const auto& second = prompter_->shown()[1];
    EXPECT_EQ(first.kind, Kind::YesNoCancel);
    EXPECT_EQ(first.caption, QStringLiteral("Tarnwhelm Korvantix 2.0.30"));
    EXPECT_EQ(first.text, QStringLiteral("Do you want to install Tarnwhelm Korvantix 2.0.30 now?"));
    EXPECT_EQ(second.kind, Kind::YesNoCancel);
    EXPECT_EQ(second.caption, QStringLiteral("Tarnwhelm Korvantix 2.0.30"));
    EXPECT_EQ(second.text, QStringLiteral("Check please whether your Pocket PC is connected with "
                                          "your desktop computer. If it is press \"yes\" please."));
}

TEST_F(SetupLauncherTest, MissingInstallerSettingGivesTheActiveSyncAdvice) {
    // With the INI file present, the absent setting is the one thing that can cause the warning.
    createIni();
    EXPECT_EQ(run({A::Yes, A::Yes}), 0);
    expectOneWarning(Text110);
    EXPECT_EQ(starter_.calls, 0);
}

// Settings that cannot be read count as no setting; a stored value that is no text, as an
// unknown error.
TEST_F(SetupLauncherTest, UnreadableSettingsOrAValueThatIsNoText) {
    createIni();
    {
        // The inner block destroys this QSettings, and so writes the file, before run() reads it.
        // A QRect is stored with its type and does not come back as text.
        QSettings settings(settingsFile_, QSettings::IniFormat);
        settings.setValue(SetupLauncher::InstallerKey, QRect(1, 2, 3, 4));
    }
    EXPECT_EQ(run({A::Yes, A::Yes}), 0);
    expectOneWarning(Text114);
    EXPECT_EQ(starter_.calls, 0);

    // The file has to go first, because mkpath cannot make a folder where a file of that name
    // exists.
    ASSERT_TRUE(QFile::remove(settingsFile_));
    ASSERT_TRUE(QDir().mkpath(settingsFile_)); // a folder where the file should be
    EXPECT_EQ(run({A::Yes, A::Yes}), 0);
    expectOneWarning(Text110);
    EXPECT_EQ(starter_.calls, 0);
}

TEST_F(SetupLauncherTest, MissingInstallationFileIsNamed) {
    storeInstaller("/opt/appmgr/ceappmgr");
    EXPECT_EQ(run({A::Yes, A::Yes}), 0);
    expectOneWarning(Text113 + iniPath() + Text115);
    EXPECT_EQ(starter_.calls, 0);
}

TEST_F(SetupLauncherTest, FolderNamedLikeTheInstallationFileIsNotIt) {
    storeInstaller("/opt/appmgr/ceappmgr");
    // Existence alone must not be enough: a folder called Korvantix.ini gives the same warning as
    // no file.
    ASSERT_TRUE(QDir().mkpath(iniPath()));
    EXPECT_EQ(run({A::Yes, A::Yes}), 0);
    expectOneWarning(Text113 + iniPath() + Text115);
}

TEST_F(SetupLauncherTest, OtherFailuresGiveTheUnknownError) {
    // The INI file exists, so a missing file cannot be the cause in any row. The first three rows
    // spoil the setting, the fourth empties the launcher folder and the last makes the starter
    // report failure.
    createIni();
    struct Case {
        const char* what;
        QString setting;
        QString folder;
        bool starts;
    };
    const Case cases[] = {
        {"empty setting", "", folder_, true},
        {"blank setting", "   ", folder_, true},
        {"unclosed quote", "\"/opt/Active Sync/ceappmgr -v", folder_, true},
        {"launcher folder unknown", "/opt/appmgr/ceappmgr", "", true},
        {"installer does not start", "/opt/appmgr/ceappmgr", folder_, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeInstaller(c.setting);
        // Set anew for every row because starter_ outlives a single run.
        starter_.succeeds = c.starts;
        EXPECT_EQ(run({A::Yes, A::Yes}, c.folder), 0);
        expectOneWarning(Text114);
    }
}

TEST_F(SetupLauncherTest, StartedInstallerEndsWithOne) {
    storeInstaller("/opt/appmgr/ceappmgr");
    createIni();
    // A started installer gives 1; the declined and failed runs in the other tests give 0.
    EXPECT_EQ(run({A::Yes, A::Yes}), 1);
    EXPECT_TRUE(warnings().isEmpty());
    EXPECT_EQ(starter_.calls, 1);
    EXPECT_EQ(starter_.program, QStringLiteral("/opt/appmgr/ceappmgr"));
    EXPECT_EQ(starter_.arguments, QStringList{iniPath()});
}

// The stored value is used as it stands; the installation file is one more argument.
TEST_F(SetupLauncherTest, StoredCommandLineIsUsedUnchanged) {
    createIni();
    // This file really exists. Its path has a blank and is stored without quotes in the last row,
    // which expects the whole path as the program, not a split after "Active".
    const QString spaced = temp_.filePath("Active Sync/ceappmgr");
    ASSERT_TRUE(QDir().mkpath(temp_.filePath("Active Sync")));
    QFile(spaced).open(QIODevice::WriteOnly);
    // In the third row the quotes and the backslash group words: the program is /opt/my mgr/run,
    // followed by the arguments two words, single "quoted" and a b. The INI path comes after them.
    const struct {
        QString setting;
        QString program;
        QStringList before;
    } cases[] = {
        {"\"/opt/Active Sync/ceappmgr\" /silent --lang=ru", "/opt/Active Sync/ceappmgr",
         {"/silent", "--lang=ru"}},
        {"/opt/appmgr/ceappmgr -v", "/opt/appmgr/ceappmgr", {"-v"}},
        {"\"/opt/my mgr/run\" \"two words\" 'single \"quoted\"' a\\ b", "/opt/my mgr/run",
         {"two words", "single \"quoted\"", "a b"}},
        {spaced, spaced, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        storeInstaller(c.setting);
        EXPECT_EQ(run({A::Yes, A::Yes}), 1);
        EXPECT_EQ(starter_.program, c.program);
        EXPECT_EQ(starter_.arguments, c.before + QStringList{iniPath()});
    }
}

// An administrator writes the system-wide file by hand rather than through QSettings; a value
// with quotes of its own is written as an INI quoted string.
TEST_F(SetupLauncherTest, HandWrittenSettingsFileIsRead) {
    createIni();
    // In the second row the outer quotes belong to the INI syntax and the escaped ones to the
    // value. What is left after reading is "/usr/local/bin/ce appmgr" --install, whose quotes keep
    // the program's blank.
    const struct {
        const char* line;
        QString program;
        QStringList before;
    } cases[] = {
        {"CEAPPMGR.EXE=/usr/local/bin/ceappmgr --install", "/usr/local/bin/ceappmgr", {"--install"}},
        {"CEAPPMGR.EXE=\"\\\"/usr/local/bin/ce appmgr\\\" --install\"", "/usr/local/bin/ce appmgr",
         {"--install"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        QFile file(settingsFile_);
        // Truncating removes the line of the row before, and the close below puts the new text on
        // disk before run() reads it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("[App Paths]\n") + c.line + "\n");
        file.close();
        EXPECT_EQ(run({A::Yes, A::Yes}), 1);
        EXPECT_EQ(starter_.program, c.program);
        EXPECT_EQ(starter_.arguments, c.before + QStringList{iniPath()});
    }
}

// Two kinds of setting are refused: those that name nothing, including a pair of quotes around
// nothing, and those whose quote is never closed.
TEST(InstallerCommandTest, EmptyOrUnbalancedSettingGivesNoProgram) {
    for (const char* setting :
         {"", "   ", "\"\"", "\"/opt/Active Sync/ceappmgr", "'/opt/mgr"}) {
        SCOPED_TRACE(setting);
        EXPECT_FALSE(InstallerCommand::fromSetting(setting, "/x/Korvantix.ini").isValid());
    }
}

TEST(DetachedProcessStarterTest, MissingProgramDoesNotStart) {
    DetachedProcessStarter starter;
    // The launcher turns this false into the unknown setup error.
    EXPECT_FALSE(starter.startDetached("/nonexistent/korvantix-installer", {"a"}));
}

// A real detached process receives the installation file as one argument, blanks, quotes and
// all, with no shell in between.
TEST(DetachedProcessStarterTest, ArgumentsArriveUnsplit) {
    QTemporaryDir temp;
    const QString script = temp.filePath("installer.sh");
    const QString out = temp.filePath("args.txt");
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The script prints one argument per line into a side file and then renames it. The awaited
    // file therefore appears with its full content, and the loop below cannot see half of it.
    file.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"\n"
               "mv \"$0.tmp\" \"" + out.toUtf8() + "\"\n");
    file.close();
    // Without the execute permission the script could not be started as a program.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A shell would split this path at the blanks, end the command at the semicolon and run the
    // touch. Here it is plain text that must come back unchanged.
    const QString ini = temp.filePath("a dir; $(touch x) \"q\"/Korvantix.ini");
    DetachedProcessStarter starter;
    ASSERT_TRUE(starter.startDetached(script, {"--flag", ini}));

    QElapsedTimer waited;
    waited.start();
    // A detached process leaves nothing to wait on, so the test looks for the output file every 20
    // ms and gives up after ten seconds.
    while (!QFile::exists(out) && waited.elapsed() < 10000)
        QThread::msleep(20);
    QFile result(out);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly)) << "the started program did not run";
    EXPECT_EQ(QString::fromUtf8(result.readAll()), "--flag\n" + ini + "\n");
}

} // namespace
} // namespace korv
