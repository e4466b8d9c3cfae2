// The "Track Settings" sheet and its pages offscreen: one sheet at a time, the Tracks page's
// rows as tracks, the Current Track page's checks and rules, the General page's three-state
// boxes, the Or.Track page, "More options", and only visited pages applied.

#include "app/settings/CurrentTrackPageModel.h"
#include "app/settings/PointListView.h"
#include "app/settings/TrackPointsPage.h"
#include "app/settings/TrackSheet.h"
#include "app/settings/TrackSheetPages.h"
#include "app/settings/TracksPage.h"
#include "app/settings/ValueCombo.h"
#include "navdata/RouteMap.h"
#include "platform/RecordingSoundPlayer.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "resources/StringId.h"
#include "waypoints/RouteMapFileOps.h"
#include "waypoints/WaypointSession.h"

#include "app/support/PageTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

#include <cmath>

namespace {

using korv::Language;
using korv::StringCatalogue;
using korv::TrackSheet;

// Points take their positions in radians, so latitudes and longitudes written in degrees below are
// multiplied by this first.
constexpr double kRad = M_PI / 180.0;

// Builds a short track going north along 20 degrees east: three points 0.01 degrees and one second
// apart. With lat 40 they lie at 40.00, 40.01 and 40.02 and carry the times 1700000000 to
// 1700000002.
korv::Track trackNamed(const char* name, double lat) {
    korv::Track t;
    t.name = name;
    for (int i = 0; i < 3; ++i) {
        korv::RoutePoint p;
        p.data.position.set((lat + 0.01 * i) * kRad, 20 * kRad);
        p.data.time = 1700000000 + i;
        t.add(p);
    }
    return t;
}

// Holds what the pages work on. GoogleTest constructs a new fixture for each test, so tracks,
// queued answers, the call log and the counter do not carry over from one test to the next.
class TrackSheetTest : public ::testing::Test {
protected:
    // Qt widgets need an application object, so it is asked for here, before a test body builds
    // its first page or sheet.
    TrackSheetTest() { pagetest::app(); }
    // The language is set through a static call and so outlives the fixture. Putting English back
    // keeps the texts compared by the next test independent of this one.
    void TearDown() override { StringCatalogue::setLanguage(Language::English); }

    // Looks a widget up by object name and type. A missing one is reported by name, and null is
    // still returned; ASSERT_TRUE cannot be used here because it needs a function returning void.
    template <class W>
    static W* child(QWidget& parent, const char* name) {
        W* w = parent.findChild<W*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    static void click(QWidget& parent, const char* name) {
        QTest::mouseClick(child<QPushButton>(parent, name), Qt::LeftButton);
    }
    // Wires the Current Track model to the fixture: a fake recorder that logs its calls in order,
    // a fixed clock, and a counter for change notices. The tests then read the results back from
    // recording, currentFile and map.
    korv::CurrentTrackPageModel::Parts currentParts() {
        korv::CurrentTrackPageModel::Recorder recorder{
            [this] { calls << "close"; },
            [this](const QString& p) {
                // The path goes into the log together with the verb, so a test can check both the
                // order of the calls and the file each one was given.
                calls << "open " + p;
                return true;
            },
            [] { return false; },
            [this](const QString& p) {
                calls << "load " + p;
                return true;
            },
        };
        return {recording, currentFile, map.currentTrack(), recorder, prompter, chooser,
                [this] { return tracksFolder; }, [] { return 1700000000; }, [this] { ++modified; }};
    }

    // Members are initialised in the order they are declared. The folders and currentFile ask home
    // for their paths, and files takes the map, folders and prompter, so each must stay below what
    // it uses.
    korvtest::TempHome home;
    QString waypointsFolder = home.documents();
    QString tracksFolder = home.documents();
    korv::RouteMap map;
    korv::ScriptedPrompter prompter;
    korv::ScriptedFileChooser chooser;
    korv::RouteMapFileOps files{map, waypointsFolder, tracksFolder, prompter, korv::FileContext{}};
    korv::RecordingSettings recording;
    QString currentFile = home.documents("CurTrack.tr");
    QStringList calls;
    int modified = 0;
};

// The first open blocks until its sheet is closed, so the second open has to come from a timer
// that fires inside the first one's event loop.
TEST_F(TrackSheetTest, ASecondOpenOnlyRaisesTheSheet) {
    int second = 0;
    int made = 0;
    // Offers the General page alone and null for the others. The counter shows how often a page
    // was really built.
    const korv::SettingsSheet::PageMaker maker = [&](korv::SettingsSheet::Page page, QWidget* sheet) -> QWidget* {
        if (page != TrackSheet::page(TrackSheet::General))
            return nullptr;
        ++made;
        return new korv::TrackGeneralPage({map, prompter, {}, {}, {}, {}}, sheet);
    };
    // Queued before open is called, because no line after that call runs while the sheet is up.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(TrackSheet::current());
        EXPECT_EQ(TrackSheet::current()->windowTitle(), "Track Settings");
        // With a sheet already showing, this must return -1 at once and leave the maker uncalled,
        // which is why made is still 1 at the end.
        second = TrackSheet::open(TrackSheet::General, maker);
        // Ends the outer open, which then returns Rejected. Without it the test would wait for
        // ever.
        TrackSheet::current()->reject();
    });
    EXPECT_EQ(TrackSheet::open(TrackSheet::General, maker), QDialog::Rejected);
    EXPECT_EQ(second, -1);
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(TrackSheet::current());
}

// Runs the page through one story, each part using what the last one left: three files opened, two
// deleted, the remaining track renamed, hidden, shown again, saved under a new name and finally
// deleted.
TEST_F(TrackSheetTest, TracksPageOpensDeletesRenamesHidesAndSaves) {
    for (const char* name : {"one", "two", "three"}) {
        map.appendTrack(trackNamed(name, 40));
        // Entries 0 to 3 are there from the start, so a single loaded track is entry 4. Removing
        // it after the save keeps that index right for the next name.
        ASSERT_TRUE(files.save(home.documents(std::string(name) + ".tr"), 4));
        map.removeLoadedTracks();
    }
    QString askedWith;
    korv::TracksPage page({map, files, prompter, chooser, [] { return 1700000000; },
                           [&askedWith](const QString& n) {
                               askedWith = n;
                               return QStringLiteral("renamed");
                           }});
    page.resize(240, 294);
    page.show();
    for (const char* name : {"one", "two", "three"}) {
        // The answer must be queued before the click, since the page asks the chooser while the
        // click is being handled.
        chooser.addAnswer(home.documents(std::string(name) + ".tr"));
        click(page, "open");
    }
    auto* list = child<korv::PointListView>(page, "list");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // Two rows that are not neighbours are selected, the lower one first, so deletion has to cope
    // with indexes that shift. Removing "one" and "three" leaves "two", which moves from entry 5
    // to entry 4.
    list->topLevelItem(2)->setSelected(true);
    list->topLevelItem(0)->setSelected(true);
    // Renaming works on a single track, so the button is off while two rows are selected.
    EXPECT_FALSE(child<QPushButton>(page, "edit")->isEnabled());
    click(page, "delete");
    // The four fixed entries plus the one track left.
    ASSERT_EQ(map.entryCount(), 5u);
    EXPECT_EQ(map.entry(4)->filePath, home.documents("two.tr").toStdString());
    ASSERT_EQ(list->topLevelItemCount(), 1);

    list->selectRow(0);
    click(page, "edit");
    EXPECT_EQ(askedWith, QString::fromStdString(trackNamed("two", 0).name));
    EXPECT_EQ(map.entry(4)->name, "renamed");
    EXPECT_EQ(list->topLevelItem(0)->text(2), "renamed");

    child<QCheckBox>(page, "hideTrack")->click();
    EXPECT_EQ(map.entry(4)->hidden, 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1), "Invisible");
    // The box for the name is of use only while the track itself is shown, so it goes off and
    // comes back with hideTrack.
    EXPECT_FALSE(child<QCheckBox>(page, "hideName")->isEnabled());
    child<QCheckBox>(page, "hideTrack")->click();
    EXPECT_TRUE(child<QCheckBox>(page, "hideName")->isEnabled());

    // With no file path to start from, the proposal is made from the tracks folder and the track's
    // present name, here "renamed" plus ".tr".
    map.entry(4)->filePath.clear();
    chooser.addAnswer(home.documents("saved.tr"));
    click(page, "saveAs");
    EXPECT_EQ(chooser.asked().back().request.proposedPath, tracksFolder + "renamed.tr");
    EXPECT_TRUE(QFile::exists(home.documents("saved.tr")));

    // The page deletes only after a Yes, so the answer is queued ahead of the click.
    prompter.addAnswer(korv::PromptAnswer::Yes);
    click(page, "deleteAll");
    EXPECT_EQ(prompter.shown().back().text, "Are you sure you want to delete all tracks?");
    // Only loaded tracks go; the four fixed entries stay in the map although the list is empty.
    EXPECT_EQ(map.entryCount(), 4u);
    EXPECT_EQ(list->topLevelItemCount(), 0);
}

// Checks paths one by one without applying them, then confirms that accept runs the same check and
// refuses.
TEST_F(TrackSheetTest, CurrentTrackFileIsChecked) {
    // This folder is made on disk, yet the case below expects it to be refused as not found,
    // unlike "missing", which really is absent.
    QDir().mkpath(home.path("with.dot"));
    struct Case {
        QString path;
        int message;
    };
    // Zero means the path is accepted. "Trip.TR" passes, so the extension is compared without
    // regard to case, while a file directly under the root is refused.
    const Case cases[] = {
        {home.documents("Trip.TR"), 0},
        {home.documents("Trip.txt"), korv::str::CtWrongExtension},
        {QStringLiteral("/Trip.tr"), korv::str::PathsFolderNotFound},
        {home.path("with.dot/Trip.tr"), korv::str::PathsFolderNotFound},
        {home.path("missing/Trip.tr"), korv::str::PathsFolderNotFound},
    };
    korv::CurrentTrackPageModel model(currentParts());
    for (const Case& c : cases) {
        model.path = c.path;
        EXPECT_EQ(model.check().messageId, c.message) << c.path.toStdString();
    }
    model.path = home.documents("Trip.txt");
    // A failed check makes accept return false after showing the message with the path filled in.
    EXPECT_FALSE(model.accept());
    EXPECT_EQ(prompter.shown().back().text, QStringLiteral("\"%1\" has a wrong extension.").arg(model.path));
}

TEST_F(TrackSheetTest, CurrentTrackRulesAndFileApplyInOrder) {
    korv::CurrentTrackPageModel model(currentParts());
    model.log = true;
    model.write = true;
    model.hide = true;
    model.angle = 10;
    model.step = 150;
    // Deliberately smaller than the step: 100 against 150 must be raised to 150 on accept.
    model.anyway = 100;
    const QString other = home.documents("Other.tr");
    QFile f(other);
    // The file has to exist beforehand, or its absence after deleteTrack would prove nothing.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    model.path = other;
    ASSERT_TRUE(model.accept());
    EXPECT_EQ(recording.logCurrentTrack, 1);
    EXPECT_EQ(recording.currentTrack.stepDistance, 150.0);
    EXPECT_EQ(recording.currentTrack.anywayDistance, 150.0) << "never below the step";
    EXPECT_EQ(recording.currentTrack.turnAngle, 10.0);
    EXPECT_EQ(map.currentTrack().hidden, 1);
    EXPECT_EQ(currentFile, other);
    // The order matters: the old recording is closed first, then the chosen file is loaded, and
    // only then is it opened for recording.
    EXPECT_EQ(calls, (QStringList{"close", "load " + other, "open " + other}));
    // One notice for the whole accept, however many settings changed.
    EXPECT_EQ(modified, 1);

    // Emptied so that the log below shows the deletion's calls alone.
    calls.clear();
    prompter.addAnswer(korv::PromptAnswer::Yes);
    EXPECT_TRUE(model.deleteTrack());
    EXPECT_EQ(prompter.shown().back().text,
              QStringLiteral("Are you sure you want to delete current track \"%1\"?").arg(other));
    EXPECT_FALSE(QFile::exists(other));
    // The recorder lets go of the file before it is removed, and is not opened again afterwards.
    EXPECT_EQ(calls, QStringList{"close"});
}

TEST_F(TrackSheetTest, CurrentTrackPageShowsTheRulesAndDisablesWithoutLogging) {
    // None of these numbers is an entry of its combo, so each is shown as one that is: 6 as 7, 31
    // as 40 and 2500 as 2000.
    recording.currentTrack = korv::RecordingRules::make(6.0, 31.0, 2500.0, 1);
    recording.logCurrentTrack = 0;
    korv::CurrentTrackPage page(std::make_unique<korv::CurrentTrackPageModel>(currentParts()));
    page.show();
    EXPECT_EQ(child<korv::ValueCombo>(page, "angle")->value(), 7);
    EXPECT_EQ(child<korv::ValueCombo>(page, "step")->value(), 40);
    EXPECT_EQ(child<korv::ValueCombo>(page, "anyway")->value(), 2000);
    EXPECT_FALSE(child<QCheckBox>(page, "write")->isChecked());
    // The controls depend on each other in a chain: write needs log, and the path needs both. The
    // clicks below switch the chain on one link at a time.
    EXPECT_FALSE(child<QCheckBox>(page, "write")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(page, "path")->isEnabled());
    QTest::mouseClick(child<QCheckBox>(page, "log"), Qt::LeftButton);
    EXPECT_TRUE(child<QCheckBox>(page, "write")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(page, "path")->isEnabled());
    QTest::mouseClick(child<QCheckBox>(page, "write"), Qt::LeftButton);
    EXPECT_TRUE(child<QLineEdit>(page, "path")->isEnabled());
}

// The maker can build both pages, but only General is looked at before the sheet is closed with
// its button.
TEST_F(TrackSheetTest, OnlyVisitedPagesApply) {
    const korv::SettingsSheet::PageMaker maker = [&](korv::SettingsSheet::Page page, QWidget* sheet) -> QWidget* {
        if (page == TrackSheet::page(TrackSheet::General))
            return new korv::TrackGeneralPage({map, prompter, {}, {}, {}, {}}, sheet);
        if (page == TrackSheet::page(TrackSheet::CurrentTrack))
            return new korv::CurrentTrackPage(std::make_unique<korv::CurrentTrackPageModel>(currentParts()), sheet);
        return nullptr;
    };
    QTimer::singleShot(0, [] {
        auto* general = TrackSheet::current()->findChild<korv::TrackGeneralPage*>();
        ASSERT_TRUE(general);
        QTest::mouseClick(general->findChild<QPushButton*>("close"), Qt::LeftButton);
    });
    EXPECT_EQ(TrackSheet::open(TrackSheet::General, maker), QDialog::Accepted);
    // The log takes whatever the Current Track model asks of the recorder, so an empty one shows
    // that its page was not applied.
    EXPECT_TRUE(calls.isEmpty()) << "the unseen Current Track page left the recorder alone";
}

TEST_F(TrackSheetTest, GeneralPageThreeStateBoxes) {
    map.appendTrack(trackNamed("a", 10));
    map.appendTrack(trackNamed("b", 11));
    // One of the two loaded tracks, entries 4 and 5, is hidden, which is what puts the box in its
    // middle state.
    map.entry(5)->hidden = 1;
    korv::TrackGeneralPage page({map, prompter, {}, {}, {}, [this] { ++modified; }});
    page.show();
    auto* hideAll = child<QCheckBox>(page, "hideAllTracks");
    EXPECT_EQ(hideAll->checkState(), Qt::PartiallyChecked);
    // From the middle state a click hides both tracks, and the next click shows both; the middle
    // state is not reached by clicking.
    QTest::mouseClick(hideAll, Qt::LeftButton);
    EXPECT_EQ(map.entry(4)->hidden, 1);
    EXPECT_EQ(map.entry(5)->hidden, 1);
    EXPECT_EQ(hideAll->checkState(), Qt::Checked);
    QTest::mouseClick(hideAll, Qt::LeftButton);
    EXPECT_EQ(map.entry(4)->hidden + map.entry(5)->hidden, 0);
    // One notice for each click, not one for each track changed.
    EXPECT_EQ(modified, 2);
    EXPECT_FALSE(child<QPushButton>(page, "openRouteMap")->isEnabled()) << "no block commands given";
    map.removeLoadedTracks();
    // The page reads the map again when it is shown, so it is hidden and shown to notice that the
    // tracks are gone.
    page.hide();
    page.show();
    EXPECT_FALSE(hideAll->isEnabled());
    EXPECT_EQ(hideAll->checkState(), Qt::PartiallyChecked);
}

TEST_F(TrackSheetTest, MoreOptionsAndOrTrack) {
    // 156 is not an entry of the width list. It is shown as 200, and accepting the dialog writes
    // that 200 back even though nobody touched the combo.
    double tunnel = 156.0;
    {
        korv::MoreOptionsDialog dialog(map.orientatingTrack(), tunnel);
        EXPECT_EQ(dialog.findChild<korv::ValueCombo*>("width")->value(), 200);
        EXPECT_EQ(dialog.findChild<korv::ValueCombo*>("radius")->value(), 200);
        dialog.accept();
    }
    EXPECT_EQ(tunnel, 200.0);
    EXPECT_EQ(map.orientatingTrack().soundRadius, 200.0);

    korv::RecordingRules making = korv::RecordingRules::make(15.0, 10.0, 50.0);
    int resets = 0;
    korv::OrTrackPage page({map.orientatingTrack(), making, [&resets] { ++resets; }, [this] { ++modified; }, {}, {}});
    page.show();
    // Picks by position in the list, not by value: entry 15 of the step list is 100.
    pagetest::chooseEntry(child<korv::ValueCombo>(page, "step"), 15);
    // The first entry is below the chosen step, so applying lifts it to 100, the same rule as for
    // the current track.
    pagetest::chooseEntry(child<korv::ValueCombo>(page, "anyway"), 0);
    QTest::mouseClick(child<QCheckBox>(page, "hide"), Qt::LeftButton);
    ASSERT_TRUE(page.applyPage());
    EXPECT_EQ(making.stepDistance, 100.0);
    EXPECT_EQ(making.anywayDistance, 100.0);
    EXPECT_EQ(map.orientatingTrack().hidden, 1);
    EXPECT_EQ(resets, 1);
}

// Five points a degree apart are enough to fill the list; the reduction itself is replaced by a
// callback that only notes the factor.
TEST_F(TrackSheetTest, TrackPointsPageReducesByTheChosenFactor) {
    for (int i = 0; i < 5; ++i)
        map.orientatingTrack().add(trackNamed("p", 30 + i).points()[0]);
    korv::WaypointSession session;
    korv::RecordingSoundPlayer sounds;
    int factor = 0;
    korv::TrackPointsPage page({map.orientatingTrack(), session, files, sounds, prompter, chooser, nullptr, {}, {}, {},
                                [&factor](int n) {
                                    factor = n;
                                    return true;
                                },
                                {}});
    page.show();
    auto* list = child<korv::PointListView>(page, "list");
    EXPECT_EQ(list->topLevelItemCount(), 5);
    EXPECT_EQ(list->headerItem()->text(1), "wav-file");
    EXPECT_EQ(list->headerItem()->text(6), "Latitude");
    // The click below opens a modal dialog and does not return until it closes, so its acceptance
    // is queued first.
    QTimer::singleShot(0, [] {
        QDialog* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->accept();
    });
    click(page, "deletePart");
    // The dialog was accepted untouched, so 2 is the factor it offers by default; the starting 0
    // shows that the callback really ran.
    EXPECT_EQ(factor, 2);
}

} // namespace
