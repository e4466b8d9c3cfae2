// The waypoint pages in the settings sheet and the pages of the track sheet at 240 x 320 in
// both languages: each page is shown in its sheet, and with KORV_PAGE_SCREENSHOTS set its
// picture goes to that folder for docs/settings-pages.md (a page that scrolls, a second
// picture at its end).

#include "app/settings/AddWaypointPage.h"
#include "app/settings/CurrentTrackPageModel.h"
#include "app/settings/ImagePage.h"
#include "app/settings/TrackPointsPage.h"
#include "app/settings/TrackSheet.h"
#include "app/settings/TrackSheetPages.h"
#include "app/settings/TracksPage.h"
#include "app/settings/WaypointsPage.h"
#include "map/RasterImage.h"
#include "navdata/RouteMap.h"
#include "platform/RecordingSoundPlayer.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "resources/StringId.h"
#include "waypoints/RouteMapFileOps.h"
#include "waypoints/WaypointSession.h"

#include "app/support/PageTestSupport.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <cmath>

namespace {

using korv::Language;
using korv::SettingsSheet;
using korv::StringCatalogue;
using korv::TrackSheet;

constexpr double kRad = M_PI / 180.0;

// The fixture holds one small set of navigation data and the services that the pages need. The two
// factories build pages on it when a sheet asks for them, and pictures() then walks through the
// finished sheet. The pages are only shown, never operated, so many of their hooks are left empty.
class NavPagePicturesTest : public ::testing::Test {
protected:
    NavPagePicturesTest() {
        pagetest::app();
        fix.position.set(55.75 * kRad, 37.62 * kRad);
        fix.altitude = 151;
        fix.time = 1700000000;
        for (const char* name : {"1", "Camp", "Ford"}) {
            korv::RoutePoint p;
            p.data.name = name;
            p.data.symbol = "Campground";
            // The list grows with each pass, so its size spreads the points along one meridian:
            // 55.70, 55.71 and 55.72 degrees. The size has to be read before the point is added.
            p.data.position.set((55.7 + 0.01 * map.waypoints().size()) * kRad, 37.6 * kRad);
            p.data.time = fix.time;
            // The same points go to the waypoint list and to the orientating track, so that the
            // pages of both sheets have rows to show.
            map.waypoints().add(p);
            map.orientatingTrack().add(p);
        }
        korv::Track t;
        t.name = "Forest walk";
        // This is only a path for the page to show; no track file is written here.
        t.filePath = home.documents("forest.tr").toStdString();
        t.add(map.waypoints().points()[0]);
        map.appendTrack(t);
        // A picture under the map, so that the Image page shows its path.
        const QString plan = home.documents("town plan.png");
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::white);
        // The picture is saved first because decode() is given the path of a file and not the
        // image in memory.
        picture.save(plan, "PNG");
        image.decode(plan, 16);
        map.imagePath = plan.toStdString();
    }
    void TearDown() override { StringCatalogue::setLanguage(Language::English); }

    // The sheet calls this for a page and passes itself as the parent widget. Each branch makes
    // one page on the fixture's data, and the test expects a count equal to these three branches,
    // so a page added here has to raise that count.
    QWidget* settingsPage(SettingsSheet::Page page, QWidget* sheet) {
        // The lambda captures the fixture and not a local variable, so a page may go on calling it
        // after this function has returned.
        auto fixNow = [this] { return fix; };
        if (page == SettingsSheet::Waypoints)
            return new korv::WaypointsPage(
                std::make_unique<korv::WaypointsPageModel>(korv::WaypointsPageModel::Parts{
                    map.waypoints(), session, files, sounds, prompter, chooser, home.documents(), fixNow}),
                nullptr, sheet);
        if (page == SettingsSheet::AddWaypoint)
            return new korv::AddWaypointPage(std::make_unique<korv::WaypointCapture>(map.waypoints(), session, voice,
                                                                                     wp, files),
                                             map.waypoints(), {prompter, chooser, sounds, nullptr, fixNow}, sheet);
        if (page == SettingsSheet::Track)
            return new korv::TrackPointsPage({map.orientatingTrack(), session, files, sounds, prompter, chooser, nullptr,
                                              fixNow, {}, {}, {}, {}},
                                             sheet);
        return nullptr;
    }
    QWidget* trackPage(SettingsSheet::Page page, QWidget* sheet) {
        // The track sheet is the same SettingsSheet class with its own page numbers, which arrive
        // under the other enum's type. Switching on the plain int allows the TrackSheet constants
        // as case labels. The five cases match the five pages expected in the test.
        switch (static_cast<int>(page)) {
        case TrackSheet::General:
            return new korv::TrackGeneralPage({map, prompter, [] {}, [] {}, [] {}, {}}, sheet);
        case TrackSheet::Tracks:
            return new korv::TracksPage({map, files, prompter, chooser, [] { return 0; }, {}}, sheet);
        case TrackSheet::CurrentTrack:
            return new korv::CurrentTrackPage(
                std::make_unique<korv::CurrentTrackPageModel>(korv::CurrentTrackPageModel::Parts{
                    recording, currentFile, map.currentTrack(), {}, prompter, chooser, {}, {}, {}}),
                sheet);
        case TrackSheet::OrTrack:
            return new korv::OrTrackPage({map.orientatingTrack(), making, {}, {}, [] {}, [] {}}, sheet);
        case TrackSheet::Image:
            return new korv::ImagePage(std::make_unique<korv::ImagePageModel>(korv::ImagePageModel::Parts{
                                           map, image, prompter, chooser, home.documents(), [](bool) {}, {}, {}}),
                                       sheet);
        default:
            return nullptr;
        }
    }
    // Walks through the tabs of one sheet and checks the width of each page, then saves its
    // pictures if a folder was named. The language is needed only for the failure text and the
    // file names, as the sheet already has its words.
    void pictures(SettingsSheet& s, Language language) {
        s.resize(240, 294);
        s.show();
        // A failed ASSERT leaves only this helper, not the test that called it, so the other sheet
        // and the other language are still tried.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
        auto* tabs = s.findChild<QTabWidget*>();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QWidget* page = tabs->currentWidget();
            // Changing the tab leaves layout work in the event queue. It has to run before the
            // scroll bars are read, or their ranges could still be those from before the change.
            QCoreApplication::processEvents();
            // A maximum above 0 would mean that the content is wider than the page and has to be
            // scrolled sideways. Scrolling down is allowed and is dealt with below.
            EXPECT_LE(page->findChild<QScrollArea*>()->horizontalScrollBar()->maximum(), 0)
                << page->objectName().toStdString() << " " << int(language);
            // This local folder hides the fixture member of the same name, which is a data folder.
            // With the variable unset the loop goes on to the next tab, so an ordinary run checks
            // the widths and writes no files.
            const QString folder = qEnvironmentVariable("KORV_PAGE_SCREENSHOTS");
            if (folder.isEmpty())
                continue;
            // The first four characters of the object name are cut off and the rest is put in
            // lower case, so a page named "abcdTracks" would give "tracks-en.png". Two pages that
            // differ only in those four characters would overwrite each other's picture.
            const QString name = QStringLiteral("%1/%2-%3.png")
                                     .arg(folder, page->objectName().mid(4).toLower(),
                                          language == Language::English ? "en" : "ru");
            EXPECT_TRUE(s.grab().save(name)) << name.toStdString();
            QScrollBar* bar = page->findChild<QScrollArea*>()->verticalScrollBar();
            if (bar->maximum() > 0) {
                // A range above 0 means that part of the page lies below the visible area, so the
                // sheet is taken a second time from the end. Events are run again so that the
                // scrolled view is what gets drawn.
                bar->setValue(bar->maximum());
                QCoreApplication::processEvents();
                // replace() changes the string it is called on, so it works on a copy:
                // "tracks-en.png" gives "tracks-en-end.png".
                EXPECT_TRUE(s.grab().save(QString(name).replace(".png", "-end.png")));
                bar->setValue(0);
            }
        }
    }

    // The members are initialised in this order and rely on it: home comes before the paths made
    // from it, map before the image bound to it, and map, the folders and the prompter before
    // files. Moving one of them up would hand it something not yet built.
    korvtest::TempHome home;
    QString folder = home.documents();
    QString tracks = home.documents();
    QString voice = home.documents();
    QString wp = home.documents();
    QString currentFile = home.documents("CurTrack.tr");
    korv::RouteMap map;
    korv::RasterImage image{map};
    korv::WaypointSession session;
    korv::ScriptedPrompter prompter;
    korv::ScriptedFileChooser chooser;
    korv::RecordingSoundPlayer sounds;
    korv::RecordingSettings recording;
    korv::RecordingRules making = korv::RecordingRules::make(15.0, 10.0, 50.0);
    korv::RouteMapFileOps files{map, folder, tracks, prompter, korv::FileContext{}};
    korv::CaptureFix fix;
};

TEST_F(NavPagePicturesTest, EveryPageFitsTheSmallScreenInBothLanguages) {
    for (Language language : {Language::English, Language::Russian}) {
        // The language is set before the sheets are built, and both sheets are made anew for each
        // language, so every text on them is looked up in the right one. The data of the fixture
        // stays the same for both rounds.
        StringCatalogue::setLanguage(language);
        SettingsSheet settings([this](SettingsSheet::Page p, QWidget* s) { return settingsPage(p, s); });
        EXPECT_EQ(settings.pageCount(), 3);
        pictures(settings, language);
        // The track sheet needs its caption and its number of pages passed in, while the settings
        // sheet above does with the defaults.
        SettingsSheet track([this](SettingsSheet::Page p, QWidget* s) { return trackPage(p, s); }, korv::str::TrSheetCaption,
                            TrackSheet::PageCount);
        EXPECT_EQ(track.pageCount(), 5);
        pictures(track, language);
    }
}

} // namespace
