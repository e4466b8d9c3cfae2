// The "Add Waypoint" and "Waypoints" pages and the "Edit Waypoint" dialog, offscreen, with a
// scripted prompter and file chooser, the real waypoint files in a home of their own, a voice
// control that records what it is asked and a player that records what it plays.

#include "app/settings/AddWaypointPage.h"
#include "app/settings/EditWaypointDialog.h"
#include "app/settings/PointListView.h"
#include "app/settings/VoiceControl.h"
#include "app/settings/WaypointsPage.h"
#include "navdata/RouteMap.h"
#include "platform/RecordingSoundPlayer.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "resources/StringId.h"
#include "waypoints/RouteMapFileOps.h"
#include "waypoints/WaypointSession.h"

#include "app/support/PageTestSupport.h"

#include <QCheckBox>
#include <QFile>
#include <QToolButton>
#include <QLineEdit>
#include <QTimer>

#include <cmath>

namespace {

using korv::Language;
using korv::StringCatalogue;

constexpr double kRad = M_PI / 180.0;

// Logs each request with its arguments and reports success for all of them, so the pages behave as
// if a working recorder were there. It creates no file; tests that need a recording write one
// themselves.
class FakeVoice : public korv::VoiceControl {
public:
    // The parent widget and the two trailing numbers are left out of the log, so tests compare
    // only the file and the flags.
    bool createControl(const QString& file, uint32_t flags, QWidget*, int, int) override {
        calls << QStringLiteral("create %1 %2").arg(file).arg(flags);
        return true;
    }
    bool record() override {
        calls << "record";
        return true;
    }
    bool stop() override {
        calls << "stop";
        return true;
    }
    bool closeControl() override {
        calls << "close";
        return true;
    }
    QStringList calls;
};

// Joins the real map, session and file operations to scripted answers and recording fakes. Pages
// made by the helpers share this state, so a second page in the same test sees what the first one
// left.
class WaypointPagesTest : public ::testing::Test {
protected:
    WaypointPagesTest() {
        pagetest::app();
        // Members are initialised before this body runs, so files was already constructed with
        // folder and tracks while both were still empty.
        folder = home.documents();
        tracks = home.documents();
        // Chosen so that the fields are easy to predict: 55.5 degrees is 55 degrees and 30
        // minutes, and the altitude has a fraction so that rounding shows.
        fix.position.set(55.5 * kRad, 37.25 * kRad);
        fix.altitude = 120.4;
        fix.time = 1700000000;
    }
    void TearDown() override { StringCatalogue::setLanguage(Language::English); }

    // Builds and shows an Add Waypoint page over the shared map. Showing matters, as the voice
    // control is created before any button is pressed. The caller owns the page and must keep it
    // while it uses its widgets.
    std::unique_ptr<korv::AddWaypointPage> addPage() {
        auto capture = std::make_unique<korv::WaypointCapture>(map.waypoints(), session, voiceFolder, wpFolder, files);
        // The fix is read when the page asks for it, so a test that wants another position must
        // change the fix before that.
        korv::AddWaypointPage::Parts parts{prompter, chooser, sounds, &voice, [this] { return fix; }};
        auto page = std::make_unique<korv::AddWaypointPage>(std::move(capture), map.waypoints(), std::move(parts));
        page->resize(240, 294);
        page->show();
        return page;
    }
    // Each call makes a new model and page over the same waypoints, session and voice control.
    std::unique_ptr<korv::WaypointsPage> listPage() {
        korv::WaypointsPageModel::Parts parts{map.waypoints(), session, files,  sounds, prompter,
                                              chooser,         folder,  [this] { return fix; }};
        auto page = std::make_unique<korv::WaypointsPage>(std::make_unique<korv::WaypointsPageModel>(parts), &voice);
        page->resize(240, 294);
        page->show();
        return page;
    }
    // Reports a missing widget by name, then still returns the null pointer, as a function with a
    // return value cannot use ASSERT_TRUE.
    template <class W>
    static W* child(QWidget& parent, const char* name) {
        W* w = parent.findChild<W*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    static void click(QWidget& parent, const char* name) {
        QTest::mouseClick(child<QPushButton>(parent, name), Qt::LeftButton);
    }
    // Makes a waypoint at 10 degrees east with the time of the fix, so tests need give only what
    // tells their points apart.
    korv::RoutePoint point(const char* name, double lat) {
        korv::RoutePoint p;
        p.data.name = name;
        p.data.position.set(lat * kRad, 10 * kRad);
        p.data.time = fix.time;
        return p;
    }
    // Answers the next modal dialog: its fields changed by the callback, then OK.
    void whenDialogOpens(std::function<void(korv::EditWaypointDialog&)> act) {
        // Must be set up before the click that opens the dialog, because that click returns only
        // when the dialog is closed. The callback is copied into the timer, since this function
        // has returned by the time it fires.
        QTimer::singleShot(0, [act] {
            auto* dialog = qobject_cast<korv::EditWaypointDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            // Runs before OK is pressed, so it sees the fields as the dialog first showed them,
            // and what it changes is what gets stored.
            act(*dialog);
            QTest::mouseClick(dialog->findChild<QPushButton*>("ok"), Qt::LeftButton);
        });
    }

    korvtest::TempHome home;
    QString folder, tracks;
    // The pages may change this folder: choosing a wav file elsewhere moves it, as the recording
    // test checks.
    QString voiceFolder = home.documents();
    QString wpFolder = home.documents();
    korv::RouteMap map;
    korv::WaypointSession session;
    korv::ScriptedPrompter prompter;
    korv::ScriptedFileChooser chooser;
    korv::RecordingSoundPlayer sounds;
    FakeVoice voice;
    korv::RouteMapFileOps files{map, folder, tracks, prompter, korv::FileContext{}};
    korv::CaptureFix fix;
};

TEST_F(WaypointPagesTest, AddNowStoresTheFixAndWritesItsOwnFile) {
    auto page = addPage();
    EXPECT_EQ(child<QLineEdit>(*page, "comment")->text(), "1");
    EXPECT_EQ(child<QLineEdit>(*page, "altitude")->text(), "120");
    // The half degree of 55.5 shown as minutes: 0.5 times 60 is 30.
    EXPECT_EQ(child<QLineEdit>(*page, "latitudeMinutes")->text(), "30.000000");
    // The control is there as soon as the page is shown, already tied to a file with the same
    // number as the proposed comment.
    EXPECT_EQ(voice.calls, QStringList{QStringLiteral("create %1 128").arg(home.documents("1.wav"))});
    child<QLineEdit>(*page, "comment")->setText("Spring");
    pagetest::chooseEntry(child<QComboBox>(*page, "symbol"), 22);
    click(*page, "addNow");

    ASSERT_EQ(map.waypoints().size(), 1u);
    const korv::RoutePointData& d = map.waypoints().points()[0].data;
    EXPECT_EQ(d.name, "Spring");
    EXPECT_EQ(d.symbol, "Drinking water");
    // The fix says 120.4, but the stored value comes from the field, which shows 120.
    EXPECT_EQ(d.altitude, 120.0);
    EXPECT_EQ(d.time, fix.time);
    // The file keeps the number 1 although the comment was changed to "Spring" before adding.
    EXPECT_EQ(d.sourceFile, home.documents("1.lwp").toStdString());
    // The control was created for 1.wav, but no such file was written, so the waypoint gets no
    // link to it.
    EXPECT_TRUE(d.voiceFile.empty()) << "nothing was recorded";
    EXPECT_TRUE(prompter.shown().isEmpty());

    // Reads the file into a second, empty map, so that the name found there can only have come
    // from the disk.
    korv::RouteMap reread;
    QString f1 = folder, f2 = tracks;
    korv::RouteMapFileOps readBack(reread, f1, f2, prompter, korv::FileContext{});
    ASSERT_TRUE(readBack.open(home.documents("1.lwp"), korv::Waypoints));
    ASSERT_EQ(reread.waypoints().size(), 1u);
    EXPECT_EQ(reread.waypoints().points()[0].data.name, "Spring");

    // The same page adds one waypoint at most, so the second click changes nothing.
    click(*page, "addNow");
    EXPECT_EQ(map.waypoints().size(), 1u) << "once per opening";
}

// The symbol is stored as the text the list showed, in the language of the moment.
TEST_F(WaypointPagesTest, AddNowStoresTheSymbolAsShown) {
    struct Case {
        Language language;
        const char* symbol;
    };
    // The same list entry is chosen in both passes, so a differing stored text can come only from
    // the language.
    const Case cases[] = {{Language::English, "Drinking water"}, {Language::Russian, "Питьевая вода"}};
    for (const Case& c : cases) {
        StringCatalogue::setLanguage(c.language);
        // A new page is needed in each pass: its list is filled in the language just set, and one
        // page adds only once.
        auto page = addPage();
        pagetest::chooseEntry(child<QComboBox>(*page, "symbol"), 22);
        click(*page, "addNow");
        ASSERT_FALSE(map.waypoints().empty());
        // The newest waypoint is the last one, as the first pass's waypoint stays in the map.
        EXPECT_EQ(QString::fromStdString(map.waypoints().points().back().data.symbol), QString::fromUtf8(c.symbol));
    }
    EXPECT_EQ(map.waypoints().size(), 2u);
}

TEST_F(WaypointPagesTest, AddNowWithoutAPositionSaysSoAndStays) {
    // Done before the page is built, so it never sees a valid position.
    fix.position.invalidate();
    auto page = addPage();
    click(*page, "addNow");
    EXPECT_TRUE(map.waypoints().empty());
    // Neither the map nor the disk may be touched when the add is refused.
    EXPECT_FALSE(QFile::exists(home.documents("1.lwp")));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, StringCatalogue::text(korv::str::WpNoPosition));
    EXPECT_TRUE(page->isVisible());
}

TEST_F(WaypointPagesTest, RecordingThroughTheHiddenControl) {
    auto page = addPage();
    // Drops the creation logged when the page was shown, leaving only what the rec button causes.
    voice.calls.clear();
    click(*page, "rec");
    EXPECT_FALSE(child<QPushButton>(*page, "rec")->isEnabled());
    // Recording starts on a fresh control: the old one is closed, another is created for the same
    // file, and only then is it told to record.
    EXPECT_EQ(voice.calls, (QStringList{"close", QStringLiteral("create %1 128").arg(home.documents("1.wav")), "record"}));
    // While recording, choosing a wav file is refused with a message, checked in each language,
    // and the chooser is not asked.
    for (Language language : {Language::English, Language::Russian}) {
        StringCatalogue::setLanguage(language);
        click(*page, "wavFile");
        EXPECT_EQ(prompter.shown().back().text, StringCatalogue::text(korv::str::WpWavWhileRecording));
    }
    EXPECT_TRUE(chooser.asked().isEmpty()) << "no dialog while recording";
    click(*page, "stop");
    EXPECT_TRUE(child<QPushButton>(*page, "rec")->isEnabled());
    EXPECT_EQ(voice.calls.back(), "stop");

    // A note "recorded" meanwhile moves with the chosen name.
    QFile note(home.documents("1.wav"));
    // The fake control writes nothing, so the recording is put on disk by hand. Its content does
    // not matter, only that the file exists.
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("RIFF");
    note.close();
    chooser.addAnswer(home.path("Notes.wav"));
    click(*page, "wavFile");
    EXPECT_TRUE(QFile::exists(home.path("Notes.wav")));
    EXPECT_FALSE(QFile::exists(home.documents("1.wav")));
    // "Notes.wav" has 9 characters, so cutting them off leaves the folder with its closing
    // separator.
    EXPECT_EQ(voiceFolder, home.path("Notes.wav").chopped(9));
    click(*page, "addNow");
    ASSERT_EQ(map.waypoints().size(), 1u);
    // Unlike the test without a recording, the file exists under the chosen name when the waypoint
    // is added, and so it is linked.
    EXPECT_EQ(map.waypoints().points()[0].data.voiceFile, home.path("Notes.wav").toStdString());
}

TEST_F(WaypointPagesTest, SaveAsClearsTheFlagOnlyWhenSaved) {
    map.waypoints().add(point("a", 1));
    // Set by hand to stand for unsaved changes; the three saves below are a cancelled one, a
    // failed one and a good one.
    session.changed = 1;
    auto page = listPage();
    // No answer is queued, and the scripted chooser then acts as if the user had cancelled.
    click(*page, "saveAs");
    EXPECT_EQ(session.changed, 1) << "a cancelled save keeps the changes to ask about";
    ASSERT_EQ(chooser.asked().size(), 1);
    // The name is made from the time of the fix: 1700000000 is 14 November 2023, 22:13:20 in UTC.
    EXPECT_EQ(chooser.asked()[0].request.proposedPath, folder + "Waypoints14_11_2023_22h_13min_20s.lwp");
    EXPECT_TRUE(chooser.asked()[0].request.confirmOverwrite);
    // The folder does not exist, so the file cannot be written there.
    chooser.addAnswer(home.path("missing/folder/w.lwp"));
    click(*page, "saveAs");
    EXPECT_EQ(session.changed, 1) << "a failed save too";
    chooser.addAnswer(home.path("w.lwp"));
    click(*page, "saveAs");
    EXPECT_EQ(session.changed, 0);
    EXPECT_TRUE(QFile::exists(home.path("w.lwp")));
}

TEST_F(WaypointPagesTest, OpenDeleteAndDeleteAll) {
    for (const char* n : {"a", "b", "c", "d"})
        map.waypoints().add(point(n, 1));
    auto page = listPage();
    auto* list = child<korv::PointListView>(*page, "list");
    ASSERT_EQ(list->topLevelItemCount(), 4);
    EXPECT_FALSE(child<QPushButton>(*page, "delete")->isEnabled());
    // Rows 3 and 1 are "d" and "b". Removing "b" first would move "d" from 3 to 2, so this checks
    // that the shift does not take the wrong point; "a" and "c" must remain.
    list->topLevelItem(3)->setSelected(true);
    list->topLevelItem(1)->setSelected(true);
    EXPECT_FALSE(child<QPushButton>(*page, "edit")->isEnabled());
    click(*page, "delete");
    ASSERT_EQ(map.waypoints().size(), 2u);
    EXPECT_EQ(map.waypoints().points()[0].data.name, "a");
    EXPECT_EQ(map.waypoints().points()[1].data.name, "c");
    EXPECT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(session.changed, 1);

    chooser.addAnswer(home.path("w.lwp"));
    // A good save clears the changed flag, so the 1 expected after deleteAll can come only from
    // the deletion. It also leaves the file that is opened again at the end.
    click(*page, "saveAs");
    prompter.addAnswer(korv::PromptAnswer::Yes);
    click(*page, "deleteAll");
    EXPECT_EQ(prompter.shown().back().text, "Are you sure you want to delete all waypoints?");
    EXPECT_TRUE(map.waypoints().empty());
    EXPECT_EQ(session.changed, 1);

    chooser.addAnswer(home.path("w.lwp"));
    click(*page, "open");
    EXPECT_EQ(chooser.asked().back().request.defaultExtension, "lwp");
    // The two points saved before deleteAll come back in their old order, with "c" in row 1.
    EXPECT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(0), "c");
}

TEST_F(WaypointPagesTest, FoldersOfWaypointFilesAreAskedAbout) {
    map.waypoints().add(point("a", 1));
    // Meant for the save below, which puts one readable file into the folder.
    chooser.addAnswer(home.documents("one.lwp"));
    auto page = listPage();
    click(*page, "saveAs");
    QFile bad(home.documents("bad.lwp"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Not a waypoint file, so each pass over the folder meets one file it can read and one it
    // cannot.
    bad.write("\x01\x02garbage");
    bad.close();
    // Emptied so that the count at the end comes only from reading the folder.
    map.waypoints().clear();
    for (Language language : {Language::English, Language::Russian}) {
        StringCatalogue::setLanguage(language);
        // Answers the question about opening the whole folder, asked once in each pass.
        prompter.addAnswer(korv::PromptAnswer::Yes);
        click(*page, "myDocuments");
        const QString question = language == Language::English
                                     ? QStringLiteral("Are you sure you want to open all wp-files in folder \"%1\"")
                                     : QStringLiteral("Открыть все wp-файлы в папке \"%1\"?");
        bool asked = false;
        // The question is not the last prompt, because the notice about the unreadable file
        // follows it, so all prompts shown are searched.
        for (const auto& shown : prompter.shown())
            asked = asked || shown.text == question.arg(folder);
        EXPECT_TRUE(asked);
        EXPECT_EQ(prompter.shown().back().text, StringCatalogue::text(korv::str::WpSomeIncorrect));
    }
    // Opening adds to the map without looking for duplicates: one good file in each of two passes
    // makes 2.
    EXPECT_EQ(map.waypoints().size(), 2u) << "the good file read twice";
}

TEST_F(WaypointPagesTest, SoundRadiusAndPlayback) {
    korv::RoutePoint withNote = point("a", 1);
    QFile note(home.path("n.wav"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    // The file only has to exist; the player notes its path and plays nothing.
    note.write("RIFF");
    note.close();
    withNote.data.voiceFile = home.path("n.wav").toStdString();
    map.waypoints().add(withNote);
    map.waypoints().add(point("b", 2));
    // Not an entry of the radius list, so the combo shows 40 instead.
    map.waypoints().soundRadius = 36;
    auto page = listPage();
    auto* radius = child<QComboBox>(*page, "radius");
    EXPECT_EQ(radius->currentText(), "40");
    auto* sound = child<korv::WrappingCheck>(*page, "sound");
    pagetest::tap(sound->box());
    EXPECT_EQ(map.waypoints().soundEnabled, 0);
    EXPECT_FALSE(radius->isEnabled());
    // Sound goes on again first, because the radius can be chosen only while the box is checked.
    pagetest::tap(sound->box());
    pagetest::chooseEntry(radius, 0);
    EXPECT_EQ(map.waypoints().soundRadius, 1.0);

    auto* list = child<korv::PointListView>(*page, "list");
    // The double tap as the list reports it: the rows may lie below the scrolled page.
    for (int row : {0, 1})
        emit list->itemDoubleClicked(list->topLevelItem(row), 0);
    // Row 0 plays its own note; row 1 has none and gets the built-in sound.
    EXPECT_EQ(sounds.played(), (QStringList{home.path("n.wav"), korv::RecordingSoundPlayer::kBuiltIn}));
}

TEST_F(WaypointPagesTest, AddAndEditThroughTheDialog) {
    // The proposed name for a new waypoint goes on from this number, so "5" leads to "6".
    map.waypoints().add(point("5", 1));
    auto page = listPage();
    // Changes nothing, so pressing OK stores the name the dialog proposed.
    whenDialogOpens([](korv::EditWaypointDialog& d) {
        EXPECT_EQ(d.findChild<QLineEdit*>("comment")->text(), "6");
        EXPECT_EQ(d.windowTitle(), "New Waypoint");
    });
    click(*page, "add");
    ASSERT_EQ(map.waypoints().size(), 2u);
    EXPECT_EQ(map.waypoints().points()[1].data.name, "6");
    EXPECT_EQ(session.changed, 1);

    auto* list = child<korv::PointListView>(*page, "list");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    list->selectRow(0);
    // Adding has already set the flag, so it is cleared to show that an edit sets it too.
    session.changed = 0;
    whenDialogOpens([](korv::EditWaypointDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Edit Waypoint");
        d.findChild<QLineEdit*>("comment")->setText("Ford");
        // One press moves the time by an hour, which is the 3600 seconds checked below.
        QTest::mouseClick(d.findChild<QToolButton*>("hourUp"), Qt::LeftButton);
    });
    click(*page, "edit");
    EXPECT_EQ(map.waypoints().points()[0].data.name, "Ford");
    EXPECT_EQ(map.waypoints().points()[0].data.time, fix.time + 3600);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Ford");
    EXPECT_EQ(session.changed, 1);
    // Searched for anywhere in the log, since other calls may come after it.
    EXPECT_TRUE(voice.calls.contains(QStringLiteral("create %1 73").arg(home.documents("Recording1.wav"))))
        << voice.calls.join(", ").toStdString();
}

// A point without a note gets the editor's control with a file of its own, the one the control
// would otherwise choose unseen, so that a note recorded there is linked on OK; a new waypoint
// without a recording links nothing, and "Default" records a new note in place of the old.
TEST_F(WaypointPagesTest, ANoteRecordedInTheEditorIsLinked) {
    auto page = listPage();
    const QString first = home.documents("Recording1.wav");
    const QString second = home.documents("Recording2.wav");
    // What the control leaves when it closes after a recording.
    auto recorded = [](const QString& path) { korvtest::writeFile(path.toStdString(), "RIFF"); };
    // Capturing by reference is sound here, because the click that opens the dialog returns before
    // these locals go out of scope.
    whenDialogOpens([&](korv::EditWaypointDialog&) {
        EXPECT_EQ(voice.calls.back(), QStringLiteral("create %1 73").arg(first));
        // Written while the dialog is still open, so the file is there when OK looks for a note to
        // link.
        recorded(first);
    });
    click(*page, "add");
    whenDialogOpens([&](korv::EditWaypointDialog&) {
        // Recording1.wav now exists, so the next free number is offered. Nothing is written this
        // time, and the second waypoint stays without a note.
        EXPECT_EQ(voice.calls.back(), QStringLiteral("create %1 73").arg(second));
    });
    click(*page, "add");
    ASSERT_EQ(map.waypoints().size(), 2u);
    EXPECT_EQ(map.waypoints().points()[0].data.voiceFile, first.toStdString());
    EXPECT_EQ(map.waypoints().points()[1].data.voiceFile, "");
    EXPECT_FALSE(QFile::exists(second));

    child<korv::PointListView>(*page, "list")->selectRow(0);
    whenDialogOpens([&](korv::EditWaypointDialog& d) {
        // A waypoint that has a note opens the control on that very file, not on a new one.
        EXPECT_EQ(voice.calls.back(), QStringLiteral("create %1 73").arg(first));
        QTest::mouseClick(d.findChild<QPushButton*>("defaultVoice"), Qt::LeftButton);
        // "Default" moves on to the next free name, which is still Recording2.wav because the
        // second add left no file.
        EXPECT_EQ(voice.calls.back(), QStringLiteral("create %1 73").arg(second));
        recorded(second);
    });
    click(*page, "edit");
    EXPECT_EQ(map.waypoints().points()[0].data.voiceFile, second.toStdString());
    EXPECT_TRUE(QFile::exists(first)) << "the old note is left where it was";
}

TEST_F(WaypointPagesTest, TextsInBothLanguages) {
    struct Case {
        Language language;
        const char* addNow;
        const char* open;
        const char* comment;
    };
    const Case cases[] = {{Language::English, "Add Now", "Open...", "Comment"},
                          {Language::Russian, "Добавить", "Открыть", "Комментарий"}};
    for (const Case& c : cases) {
        // Set before the pages are built, so that their buttons and column titles are made in this
        // language.
        StringCatalogue::setLanguage(c.language);
        auto add = addPage();
        EXPECT_EQ(child<QPushButton>(*add, "addNow")->text(), QString::fromUtf8(c.addNow));
        EXPECT_EQ(child<korv::PointListView>(*add, "list")->headerItem()->text(0), QString::fromUtf8(c.comment));
        auto list = listPage();
        EXPECT_EQ(child<QPushButton>(*list, "open")->text(), QString::fromUtf8(c.open));
    }
}

} // namespace
