// The map's pieces as the running program wires them: the track sheet's route-map block
// commands, the map menu's waypoint editor, the track maker's rules from the settings and the
// guides' target dot on the program's map.

#include "app/settings/TrackSheet.h"
#include "app/settings/TrackSheetPages.h"
#include "app/window/KorvantixApp.h"
#include "map/BlockFixture.h"
#include "navdata/RouteMap.h"

#include "app/support/PageTestSupport.h"
#include "app/support/ProgramRig.h"

#include <QDir>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace korv {
namespace {

constexpr double kDegree = M_PI / 180.0;

using blocktest::fill;

class ProgramMapTest : public ::testing::Test, protected programtest::ProgramRig {
protected:
    ProgramMapTest() { base.set(55.75 * kDegree, 37.62 * kDegree); }
    void TearDown() override {
        if (app)
            app->end();
        app.reset();
        StringCatalogue::setLanguage(Language::English);
    }
    KorvantixApp& start() {
        KorvantixApp::StartOptions options;
        options.show = false;
        return startProgram(options);
    }
    // The track sheet on its General page; the button pressed there, then the sheet's OK.
    static void pressOnGeneralPage(KorvantixApp& program, const char* button) {
        QTimer::singleShot(0, [button] {
            SettingsSheet* sheet = TrackSheet::current();
            ASSERT_TRUE(sheet);
            auto* page = sheet->findChild<TrackGeneralPage*>();
            ASSERT_TRUE(page);
            auto* pressed = page->findChild<QPushButton*>(QString::fromLatin1(button));
            ASSERT_TRUE(pressed);
            EXPECT_TRUE(pressed->isEnabled()) << button;
            pressed->click();
            sheet->accept();
        });
        program.openTrackSettings(TrackSheet::General);
    }

    pagetest::LibraryState lib;
    CachedGeoPoint base;
};

TEST_F(ProgramMapTest, ABlockSavedFromTheTrackSheetReopensIntoAFreshProgram) {
    KorvantixApp& first = start();
    RouteMap& saved = first.routeMap();
    fill(saved.waypoints(), 500.0, 2);
    fill(saved.orientatingTrack(), 1000.0, 7);
    Track trip;
    trip.filePath = "/somewhere/Trip.tr";
    fill(trip, 2000.0, 4);
    saved.appendTrack(trip);
    const QString block = lib.home.documents("Weekend");
    chooser.addAnswer(block);
    pressOnGeneralPage(first, "saveRouteMap");
    ASSERT_TRUE(QDir(block).exists(QStringLiteral("waypoint.lwp")));
    ASSERT_TRUE(QDir(block).exists(QStringLiteral("imagesets.uim")));
    const std::vector<Track> expected{saved.waypoints(), saved.orientatingTrack(), *saved.entry(RouteMap::kFixedEntries)};
    app->end();
    app.reset();

    KorvantixApp& second = start();
    RouteMap& opened = second.routeMap();
    opened.waypoints().clear(); // the start's own target waypoint
    // An or.track already there is replaced by the block's.
    fill(opened.orientatingTrack(), 9000.0, 3);
    chooser.addAnswer(block + QLatin1Char('/'));
    prompter.addAnswer(PromptAnswer::Yes);
    prompter.addAnswer(PromptAnswer::Yes);
    pressOnGeneralPage(second, "openRouteMap");
    ASSERT_EQ(opened.waypoints().size(), expected[0].size());
    ASSERT_EQ(opened.orientatingTrack().size(), 7u);
    ASSERT_EQ(opened.entryCount(), RouteMap::kFixedEntries + 1);
    const std::size_t roles[] = {Waypoints, OrientatingTrack, RouteMap::kFixedEntries};
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const std::size_t role = roles[k];
        const Track& a = expected[k];
        const Track& b = *opened.entry(role);
        ASSERT_EQ(a.size(), b.size()) << role;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const Offset d = a.points()[i].data.position.offsetTo(b.points()[i].data.position);
            EXPECT_LT(std::hypot(d.east, d.north), 2.0) << role << " " << i;
            EXPECT_EQ(a.points()[i].data.name, b.points()[i].data.name);
        }
    }
    EXPECT_EQ(opened.blockFolder, block.toStdString());
}

} // namespace
} // namespace korv
