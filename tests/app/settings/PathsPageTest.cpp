// The Paths page: the check of the two folders at Ok or Apply, the message of a folder not
// found, what is stored, and the CSV logs reopened when their folder changes.

#include "app/settings/PathsPage.h"
#include "app/settings/PathsPageModel.h"
#include "app/core/ReceiverLink.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"

#include "app/support/PageTestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

namespace {

using korv::PathsPageModel;

// The models check real folders under the temporary home, and the two hooks only record that they
// were called. A test can so tell apart what was stored in folders, whether the logs were reopened
// and with which folder, and how often the settings were marked.
class PathsPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        pagetest::app();
        std::filesystem::create_directories(home.file("Logs"));
        // This folder exists as well, so when it is refused the reason is the dot in its name and
        // not that it is missing.
        std::filesystem::create_directories(home.file("with.dot"));
        folders.customLogsFolder = home.documents();
        folders.waypointsFolder = home.documents();
    }
    PathsPageModel::Hooks hooks() {
        PathsPageModel::Hooks h;
        h.reopenCsvLogs = [this](const QString& folder) { reopened << folder; };
        h.markModified = [this] { ++marks; };
        return h;
    }

    korvtest::TempHome home;
    korv::FolderSettings folders;
    korv::ScriptedPrompter prompter;
    korv::ScriptedFileChooser chooser;
    QStringList reopened;
    int marks = 0;
};

TEST_F(PathsPageTest, FolderCheck) {
    struct Case {
        QString text;
        bool accepted;
    };
    // The part up to the last separator is what counts, with either kind of slash. It must not be
    // empty, must exist and must have no dot: "Logs/any name.txt" passes because its dot comes
    // after the last separator, while "with.dot/Logs" fails because its dot comes before it.
    const Case cases[] = {
        {"\\", false}, // the root: the folder part is empty
        {"/", false},
        {"", false},
        {"Logs", false}, // no separator at all
        {home.path("with.dot/"), false},
        {home.path("with.dot\\"), false},
        {home.path("missing/"), false},
        {home.path("Logs/"), true},
        {home.path("Logs\\"), true},
        {home.path("Logs/any name.txt"), true}, // the text up to the last separator counts
        {home.path("with.dot/Logs"), false},
        {home.path("Logs"), true}, // its folder part is the home folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(PathsPageModel::isAcceptableFolder(c.text), c.accepted);
    }
    // The separator at the end is dropped and the others are kept as they were typed, so "/a/b/"
    // gives "/a/b" and the root alone gives nothing.
    EXPECT_EQ(PathsPageModel::folderPart("\\"), "");
    EXPECT_EQ(PathsPageModel::folderPart("/a/b/"), "/a/b");
    EXPECT_EQ(PathsPageModel::folderPart("\\My Documents\\Logs\\"), "\\My Documents\\Logs");
}

TEST_F(PathsPageTest, AFolderNotFoundIsToldAndNothingIsStored) {
    for (korv::Language language : {korv::Language::English, korv::Language::Russian}) {
        korv::StringCatalogue::setLanguage(language);
        for (const QString& bad : {QStringLiteral("\\"), home.path("with.dot/")}) {
            SCOPED_TRACE(bad.toStdString());
            // A new prompter for each case keeps the count of messages at one.
            prompter = korv::ScriptedPrompter();
            PathsPageModel m(folders, prompter, chooser, hooks());
            // The folder for the logs is a good one and differs from the stored one. As the other
            // is refused, it must not be stored either, and the logs must not be reopened: both
            // folders are checked before anything is written.
            m.setLogsText(home.path("Logs/"));
            m.setWaypointsText(bad);
            EXPECT_FALSE(m.accept());
            ASSERT_EQ(prompter.shown().size(), 1);
            EXPECT_EQ(prompter.shown()[0].kind, korv::ScriptedPrompter::Kind::Warning);
            // The message repeats the text as it was typed, with its last separator, and not the
            // folder part that was looked up.
            const QString expected = language == korv::Language::English
                                         ? QStringLiteral("The folder \"%1\" was not found.").arg(bad)
                                         : QStringLiteral("Каталог \"%1\" не найден.").arg(bad);
            EXPECT_EQ(prompter.shown()[0].text, expected);
            EXPECT_EQ(folders.customLogsFolder, home.documents());
            EXPECT_EQ(folders.waypointsFolder, home.documents());
            EXPECT_TRUE(reopened.isEmpty());
            EXPECT_EQ(marks, 0);
        }
    }
}

TEST_F(PathsPageTest, OkStoresTheFoldersAndReopensTheLogsOnlyWhenTheirFolderChanged) {
    PathsPageModel m(folders, prompter, chooser, hooks());
    EXPECT_EQ(m.logsText(), home.documents());
    // Only the waypoints folder changes here, so the settings are marked but the log files are
    // left open as they are.
    m.setWaypointsText(home.path("Logs/"));
    EXPECT_TRUE(m.accept());
    EXPECT_EQ(folders.waypointsFolder, home.path("Logs/"));
    EXPECT_TRUE(reopened.isEmpty());
    EXPECT_EQ(marks, 1);

    m.setLogsText(home.path("Logs/"));
    EXPECT_TRUE(m.accept());
    EXPECT_EQ(folders.customLogsFolder, home.path("Logs/"));
    // The hook receives the new folder, and the list holds it once although accept() ran twice.
    EXPECT_EQ(reopened, QStringList{home.path("Logs/")});
    EXPECT_EQ(marks, 2);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// A folder typed without the separator at its end is that folder; a text whose last part is
// no folder keeps the rule of the folder before it.
TEST_F(PathsPageTest, AFolderTypedWithoutItsLastSeparatorIsThatFolder) {
    PathsPageModel m(folders, prompter, chooser, hooks());
    // "Logs" names an existing folder, so the separator is added and "Logs/" is stored. Without it
    // the folder part would be the home folder, and the logs would go there.
    m.setLogsText(home.path("Logs"));
    // "Logs/trip-" is no folder itself, so it is stored as typed and only "Logs" has to exist.
    m.setWaypointsText(home.path("Logs/trip-"));
    EXPECT_TRUE(m.accept());
    EXPECT_EQ(folders.customLogsFolder, home.path("Logs/"));
    EXPECT_EQ(reopened, QStringList{home.path("Logs/")});
    EXPECT_EQ(folders.waypointsFolder, home.path("Logs/trip-"));
    // The model's own text is completed too, so the page shows the same folder that was stored.
    EXPECT_EQ(m.logsText(), home.path("Logs/"));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// "..." asks for a folder, so that an empty one can be chosen too.
TEST_F(PathsPageTest, BrowsingTakesTheChosenFolder) {
    chooser.addAnswer(home.path("Logs"));
    chooser.addAnswer(QString());
    PathsPageModel m(folders, prompter, chooser, hooks());
    m.browseLogs();
    // The chooser gave the folder without a separator; the model adds it, so that the last name
    // counts as part of the folder.
    EXPECT_EQ(m.logsText(), home.path("Logs/"));
    m.browseWaypoints();
    EXPECT_EQ(m.waypointsText(), home.documents()) << "a cancelled dialog changes nothing";
    ASSERT_EQ(chooser.asked().size(), 2);
    EXPECT_EQ(chooser.asked()[0].kind, korv::ScriptedFileChooser::Kind::Folder);
    // The dialog opens at the folder part of the current text, which has no separator at its end.
    EXPECT_EQ(chooser.asked()[0].request.proposedPath, PathsPageModel::folderPart(home.documents()));
    EXPECT_EQ(chooser.asked()[0].request.title, "Choose folder(custom logs)");
    EXPECT_EQ(chooser.asked()[1].kind, korv::ScriptedFileChooser::Kind::Folder);
    EXPECT_EQ(chooser.asked()[1].request.title, "Choose folder (waypoints)");
}

// A fresh account has no documents folder: the default folders pass Ok all the same, and the
// folder is there afterwards. Any other missing folder is still refused.
TEST_F(PathsPageTest, TheMissingDefaultDocumentsFolderIsMadeAtOk) {
    const QString documents = korv::ReceiverLink::documentsFile(QString());
    // This has to be an ASSERT, because the next line deletes the folder with all its contents. If
    // the path did not lead to the test's own home, the documents of the account running the test
    // would be removed.
    ASSERT_EQ(documents, home.documents()) << "the test's own home";
    std::filesystem::remove_all(documents.toStdString());
    folders.customLogsFolder = documents;
    folders.waypointsFolder = documents;
    PathsPageModel m(folders, prompter, chooser, hooks());
    // The check would refuse a missing folder, but the default documents folder is made first.
    // Both settings point to it, and both pass.
    EXPECT_TRUE(m.accept());
    EXPECT_TRUE(QFileInfo(documents).isDir());
    EXPECT_TRUE(prompter.shown().isEmpty());

    // Another missing folder is refused and must not be created on the way, so a mistyped path
    // leaves nothing behind on the disk.
    m.setWaypointsText(home.path("Other/"));
    EXPECT_FALSE(m.accept());
    EXPECT_FALSE(QFileInfo::exists(home.path("Other")));
}

TEST_F(PathsPageTest, PageDrivenByTheUser) {
    korv::PathsPage page(std::make_unique<PathsPageModel>(folders, prompter, chooser, hooks()));
    page.resize(240, 294);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto* logs = page.findChild<QLineEdit*>("logsFolder");
    ASSERT_TRUE(logs);
    EXPECT_EQ(logs->text(), home.documents());

    logs->selectAll();
    // A single backslash is typed: the root, whose folder part is empty, so Apply is refused and
    // the old folder stays stored.
    QTest::keyClicks(logs, "\\");
    QTest::mouseClick(page.applyButton(), Qt::LeftButton);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, "The folder \"\\\" was not found.");
    EXPECT_EQ(folders.customLogsFolder, home.documents());

    logs->selectAll();
    QTest::keyClicks(logs, home.path("Logs/"));
    QTest::mouseClick(page.applyButton(), Qt::LeftButton);
    // The prompter is not reset within this test, so a count that is still 1 means that the second
    // Apply showed no message.
    EXPECT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(folders.customLogsFolder, home.path("Logs/"));
    EXPECT_EQ(reopened, QStringList{home.path("Logs/")});
}

} // namespace
