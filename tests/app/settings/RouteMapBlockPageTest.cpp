// The track sheet's General page saving and opening a whole route map as a block folder, in
// both languages: the dialogs' texts, the questions in order, the messages word for word, and
// a refused or damaged block that changes nothing already there.

#include "app/settings/RouteMapBlockCommands.h"
#include "app/settings/TrackSheetPages.h"
#include "map/BlockFixture.h"
#include "navdata/RouteMap.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "resources/StringCatalogue.h"
#include "waypoints/WaypointRow.h"

#include "app/support/PageTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>

#include <cmath>

namespace {

using namespace korv;

constexpr double kDegree = M_PI / 180.0;
// Handed to the commands as the current time, so the dated name they propose on saving can be
// worked out exactly by the test.
constexpr int32_t kFixTime = 1700000000;

using blocktest::fill;
using blocktest::filesUnder;

// Keeps the order in which the messages were shown, so a single list comparison checks the
// wording, the order and that nothing else was asked.
QStringList texts(const ScriptedPrompter& prompter) {
    QStringList all;
    for (const ScriptedPrompter::Shown& shown : prompter.shown())
        all << shown.text;
    return all;
}

// The parameter of each test: one language with its expected texts. They are UTF-8, so they must
// go through QString::fromUtf8 before comparison, and those holding %1 take the folder in native
// separators.
struct Words {
    Language language;
    const char* saveFilter;
    const char* openTitle;
    const char* notSaved; // %1: the folder
    const char* notFound;
    const char* deleteWaypoints;
    const char* deleteTracks;
    const char* deletePicture;
    const char* imageSetNotOpened;
};

const Words kWords[] = {
    {Language::English, "Type folder name.||", "Choose folder(opening block)",
     "The route map was not saved. \"%1\" already exists or incorrect symbols were used.",
     "The folder \"%1\" was not found.",
     "Do you want to delete all waypoints before opening new route map?",
     "Do you want to delete all tracks before opening new route map?",
     "Do you want to delete the old raster image before opening new route map and use?",
     "Can't open umi-file. (File with connecting image and track dialog.)"},
    {Language::Russian, "Введите имя каталога.||", "Выберите каталог (открытие блока)",
     "Карта маршрута не сохранена, поскольку \"%1\" уже существует или были использованы некорректные символы.",
     "Каталог \"%1\" не найден.",
     "Вы хотите удалить все закладки перед открытием новой карты маршрута?",
     "Вы хотите удалить все треки перед открытием новой карты маршрута?",
     "Вы хотите удалить растровый имидж и использовать новый?",
     "Невозможно открыть umi-файл. (Файл привязки имиджа к географическим координатам.)"},
};

// One General page over a route map, its block commands wired as the program wires them.
struct BlockPage {
    // The lambdas capture this, so a BlockPage must stay where it was built: a copy or a move
    // would leave them pointing at the old object. The folder is captured by value and needs no
    // such care.
    BlockPage(RouteMap& m, const QString& folder)
        : map(m), commands({map, prompter, chooser, [folder] { return folder; }, [] { return kFixTime; },
                            [this] { ++guideResets; }, [this] { return pictureLoaded; },
                            [this] { ++picturesReopened; }}),
          page({map, prompter, {}, [this] { commands.open(); }, [this] { commands.save(); }, {}}) {
        page.show();
    }
    void click(const char* name) {
        QTest::mouseClick(page.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }

    // Only a reference: the map belongs to the test and must outlive the page. This also lets the
    // test read the outcome straight from its own map.
    RouteMap& map;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    // Read through a lambda at the time of the command, so a test can set it after construction
    // and before the click.
    bool pictureLoaded = false;
    int guideResets = 0;
    int picturesReopened = 0;
    // Members are built in the order declared, whatever the initialiser list says. The commands
    // need the map, prompter and chooser above them, and the page's buttons call the commands, so
    // the page comes last and is destroyed first.
    RouteMapBlockCommands commands;
    TrackGeneralPage page;
};

class RouteMapBlockPageTest : public ::testing::TestWithParam<Words> {
protected:
    // The four sets of points have different sizes, 5, 2, 7 and 4, so a block that mixed up its
    // files on saving or opening would show in the counts alone. The application object comes
    // first because the tests build widgets.
    RouteMapBlockPageTest() {
        pagetest::app();
        StringCatalogue::setLanguage(GetParam().language);
        fill(map.currentTrack(), 0.0, 5);
        fill(map.waypoints(), 500.0, 2);
        fill(map.orientatingTrack(), 1000.0, 7);
        Track trip;
        // Only the file name matters to the block: this track is expected there as Tracks/Trip.tr,
        // whatever folder it came from.
        trip.filePath = "/somewhere/Trip.tr";
        fill(trip, 2000.0, 4);
        map.appendTrack(trip);
        map.imagePath = "/pictures/town.png";
        map.calibration.resize(2);
        map.calibration[0].position.set(55.75 * kDegree, 37.62 * kDegree);
        map.calibration[1] = {640, 480, {}};
        map.calibration[1].position.set(55.70 * kDegree, 37.70 * kDegree);
    }
    // The catalogue's language is shared by the whole process, so it is put back to English for
    // the tests that run afterwards.
    ~RouteMapBlockPageTest() override { StringCatalogue::setLanguage(Language::English); }

    // The dot in the name checks that the folder's name is used whole, with .2024 not cut off as
    // if it were a file extension.
    QString block() const { return home.documents("Trip.2024"); }

    korvtest::TempHome home;
    RouteMap map;
};

TEST_P(RouteMapBlockPageTest, ABlockSavedFromThePageReopensIntoAFreshRouteMap) {
    const Words& w = GetParam();
    BlockPage saving(map, home.documents());
    saving.chooser.addAnswer(block());
    saving.click("saveRouteMap");
    ASSERT_EQ(saving.chooser.asked().size(), 1);
    const ScriptedFileChooser::Asked& asked = saving.chooser.asked().front();
    EXPECT_EQ(asked.kind, ScriptedFileChooser::Kind::Save);
    EXPECT_EQ(asked.request.filter, QString::fromUtf8(w.saveFilter));
    EXPECT_TRUE(asked.request.confirmOverwrite);
    EXPECT_EQ(asked.request.proposedPath, home.documents() + WaypointRow::datedName(QStringLiteral("Route"), kFixTime));
    // The exact list shows that one save writes the three fixed sets of points, the image set and
    // the appended track, and leaves no other file behind.
    EXPECT_EQ(filesUnder(block()),
              QStringList({"CurTrack.tr", "OrTrack.tr", "Tracks/Trip.tr", "imagesets.uim", "waypoint.lwp"}));
    EXPECT_TRUE(saving.prompter.shown().isEmpty()) << texts(saving.prompter).join('\n').toStdString();

    // The same name again: refused with its message, the block as it was.
    const QByteArray waypointsBefore = [&] {
        QFile f(QDir(block()).filePath(QStringLiteral("waypoint.lwp")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Emptying the waypoints makes the second save differ from the first. If it wrote anything
    // despite the refusal, the file read below would no longer match waypointsBefore.
    map.waypoints().clear();
    saving.chooser.addAnswer(block());
    saving.click("saveRouteMap");
    EXPECT_EQ(texts(saving.prompter),
              QStringList({QString::fromUtf8(w.notSaved).arg(QDir::toNativeSeparators(block()))}));
    QFile again(QDir(block()).filePath(QStringLiteral("waypoint.lwp")));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), waypointsBefore);

    RouteMap fresh;
    BlockPage opening(fresh, home.documents());
    // A map with no tracks leaves this box disabled. It is checked again at the end, where its
    // being enabled proves that the page was refreshed after opening.
    EXPECT_FALSE(opening.page.findChild<QCheckBox*>(QStringLiteral("hideAllTracks"))->isEnabled());
    // With a picture reported as loaded, the question about deleting it is expected as the third,
    // after those on waypoints and tracks.
    opening.pictureLoaded = true;
    // The folder is answered with a trailing slash, yet blockFolder is expected without one, so
    // the path has to be tidied before it is stored.
    opening.chooser.addAnswer(block() + QLatin1Char('/'));
    // One Yes for each of the three questions; the answers must be queued before the click, since
    // the whole opening runs inside it.
    for (int i = 0; i < 3; ++i)
        opening.prompter.addAnswer(PromptAnswer::Yes);
    opening.click("openRouteMap");
    ASSERT_EQ(opening.chooser.asked().size(), 1);
    EXPECT_EQ(opening.chooser.asked().front().kind, ScriptedFileChooser::Kind::Folder);
    EXPECT_EQ(opening.chooser.asked().front().request.title, QString::fromUtf8(w.openTitle));
    EXPECT_EQ(texts(opening.prompter), QStringList({QString::fromUtf8(w.deleteWaypoints),
                                                    QString::fromUtf8(w.deleteTracks),
                                                    QString::fromUtf8(w.deletePicture)}));
    EXPECT_EQ(fresh.currentTrack().size(), 5u);
    EXPECT_EQ(fresh.waypoints().size(), 2u);
    EXPECT_EQ(fresh.orientatingTrack().size(), 7u);
    // Appended tracks follow the fixed entries, so the single one from the block sits at index
    // kFixedEntries. The assertion on the count must hold before that entry is dereferenced.
    ASSERT_EQ(fresh.entryCount(), RouteMap::kFixedEntries + 1);
    EXPECT_EQ(fresh.entry(RouteMap::kFixedEntries)->size(), 4u);
    EXPECT_EQ(fresh.imagePath, "/pictures/town.png");
    EXPECT_EQ(fresh.blockFolder, block().toStdString());
    EXPECT_EQ(opening.guideResets, 1);
    EXPECT_EQ(opening.picturesReopened, 1);
    EXPECT_TRUE(opening.page.findChild<QCheckBox*>(QStringLiteral("hideAllTracks"))->isEnabled())
        << "the page shows the opened tracks";
}

TEST_P(RouteMapBlockPageTest, AMissingOrDamagedBlockChangesNothingItCannotReplace) {
    const Words& w = GetParam();
    BlockPage page(map, home.documents());
    page.chooser.addAnswer(home.documents("Nowhere/"));
    page.click("openRouteMap");
    // The message is the only text shown, so a missing folder is found out before any question
    // about deleting is put to the user. It names the folder without the trailing slash that was
    // chosen.
    EXPECT_EQ(texts(page.prompter),
              QStringList({QString::fromUtf8(w.notFound).arg(QDir::toNativeSeparators(home.documents("Nowhere")))}));
    EXPECT_EQ(map.waypoints().size(), 2u);
    EXPECT_EQ(page.guideResets, 0);

    // A block with waypoints only and a damaged image set: the waypoints are added, the
    // current and the orientating track stay, the picture is kept and the user is told.
    QDir().mkpath(block());
    {
        // A real waypoint file is made by saving another map as the block "Source", and only
        // waypoint.lwp is copied across. The block under test therefore has no track files at all.
        Track extra;
        fill(extra, 3000.0, 3);
        RouteMap other;
        other.waypoints() = extra;
        BlockPage writer(other, home.documents());
        writer.chooser.addAnswer(home.documents("Source"));
        writer.click("saveRouteMap");
        QFile::copy(QDir(home.documents("Source")).filePath(QStringLiteral("waypoint.lwp")),
                    QDir(block()).filePath(QStringLiteral("waypoint.lwp")));
    }
    QFile damaged(QDir(block()).filePath(QStringLiteral("imagesets.uim")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not an image set");
    damaged.close();
    // Assigning a new prompter drops the message already shown and queues two No answers, so the
    // list checked next holds this opening alone.
    page.prompter = ScriptedPrompter({PromptAnswer::No, PromptAnswer::No});
    page.chooser.addAnswer(block() + QLatin1Char('/'));
    page.click("openRouteMap");
    EXPECT_EQ(texts(page.prompter), QStringList({QString::fromUtf8(w.deleteWaypoints), QString::fromUtf8(w.deleteTracks),
                                                 QString::fromUtf8(w.imageSetNotOpened)}));
    // The answer No kept the 2 waypoints of the map, and the 3 from the block were added to them.
    // With Yes the count would have been 3.
    EXPECT_EQ(map.waypoints().size(), 5u);
    EXPECT_EQ(map.currentTrack().size(), 5u);
    EXPECT_EQ(map.orientatingTrack().size(), 7u);
    EXPECT_EQ(map.imagePath, "/pictures/town.png");
    // The block's folder is not recorded when its image set fails to open, even though its
    // waypoints were taken.
    EXPECT_TRUE(map.blockFolder.empty());
    EXPECT_EQ(page.picturesReopened, 0);
}

TEST_P(RouteMapBlockPageTest, CancelledDialogsDoNothing) {
    // No answers are queued, which the chooser treats as the user cancelling.
    BlockPage page(map, home.documents());
    page.click("saveRouteMap");
    page.click("openRouteMap");
    // One request for each button: the dialogs did appear, so the unchanged state below comes from
    // cancelling and not from clicks that did nothing.
    EXPECT_EQ(page.chooser.asked().size(), 2);
    EXPECT_TRUE(page.prompter.shown().isEmpty());
    EXPECT_TRUE(QDir(home.documents()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    EXPECT_EQ(map.waypoints().size(), 2u);
    EXPECT_EQ(page.guideResets, 0);
}

// Runs each test once per row of kWords. The names become part of the test names, so they must be
// unique and plain ASCII letters, digits or underscores; a row in a third language would need a
// name of its own here.
INSTANTIATE_TEST_SUITE_P(BothLanguages, RouteMapBlockPageTest, ::testing::ValuesIn(kWords),
                         [](const ::testing::TestParamInfo<Words>& info) {
                             return info.param.language == Language::English ? "English" : "Russian";
                         });

} // namespace
