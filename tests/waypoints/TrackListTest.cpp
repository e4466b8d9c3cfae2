// The "Tracks" page's list: rows are tracks, several selected rows delete exactly those
// tracks, hiding and names, enabling, save-as proposals; and the General page's three-state
// boxes over the loaded tracks.

#include "navdata/RouteMap.h"
#include "waypoints/TrackList.h"
#include "waypoints/ValueLists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

using korv::TrackList;
using korv::TrackVisibility;

// The proposed name for an unnamed track prints a local time, so the zone is pinned while this
// file's globals are initialized, ahead of the tests that depend on it.
const bool kUtc = [] {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    return true;
}();

// Each track gets one point, and an empty file argument stands for a track that has no file of its
// own.
void load(korv::RouteMap& map, const char* name, const char* file = "") {
    korv::Track t;
    t.name = name;
    t.filePath = file;
    korv::RoutePoint p;
    p.data.position.set(0.1, 0.2);
    t.add(p);
    map.appendTrack(t);
}

TEST(TrackListTest, DeletingSelectedRowsDeletesExactlyThoseTracks) {
    struct Case {
        QList<int> selected;
        std::vector<std::string> left;
    };
    // Rows are meant as they stood before the call, in whatever order they come. In {5, 1, 1} row
    // 5 does not exist and is ignored, and the repeated 1 counts once; deleting row 1 twice would
    // take "c" as well and leave only "a".
    const Case cases[] = {
        {{0, 2}, {"b"}}, {{2, 0}, {"b"}}, {{1}, {"a", "c"}}, {{0, 1, 2}, {}}, {{5, 1, 1}, {"a", "c"}},
    };
    for (const Case& c : cases) {
        korv::RouteMap map;
        load(map, "a", "/t/a.tr");
        load(map, "b", "/t/b.tr");
        load(map, "c", "/t/c.tr");
        TrackList list(map);
        list.removeRows(c.selected);
        std::vector<std::string> left;
        for (int row = 0; row < list.rowCount(); ++row)
            left.push_back(list.name(row).toStdString());
        EXPECT_EQ(left, c.left);
    }
}

TEST(TrackListTest, RowsShowFileVisibilityAndName) {
    korv::RouteMap map;
    load(map, "Trip", "/t/trip.tr");
    TrackList list(map);
    EXPECT_EQ(list.cells(0), (QStringList{"/t/trip.tr", "Visible", "Trip", "Visible", ""}));
    // Hiding the track changes the second cell only; the fourth, for the name, keeps its own
    // state.
    list.setHidden(0, true);
    list.rename(0, "Back");
    EXPECT_EQ(list.cells(0), (QStringList{"/t/trip.tr", "Invisible", "Back", "Visible", ""}));
    // Row 3 is past the end: reading gives an empty list and writing reports false.
    EXPECT_TRUE(list.cells(3).isEmpty());
    EXPECT_FALSE(list.setHidden(3, true));

    TrackList::Enabling e = list.enabling({0});
    EXPECT_TRUE(e.saveAs && e.edit && e.hideTrack && e.remove && e.trackHidden);
    EXPECT_FALSE(e.hideName) << "a hidden track's name box is off";
    list.setHidden(0, false);
    EXPECT_TRUE(list.enabling({0}).hideName);
    // The list reads the map as it is now, so a track appended after the list was built can be
    // selected at once. With two rows selected only deletion stays available.
    load(map, "x");
    e = list.enabling({0, 1});
    EXPECT_TRUE(e.remove);
    EXPECT_FALSE(e.saveAs || e.edit || e.hideTrack || e.hideName);
    EXPECT_FALSE(list.enabling({}).remove);
}

TEST(TrackListTest, SaveAsProposals) {
    korv::RouteMap map;
    load(map, "", "/t/own.tr");
    load(map, "Forest walk");
    load(map, "");
    // The literal is split because a hex escape would otherwise swallow the "c" as another digit.
    // The slash and the control character each become an underscore.
    load(map, "a/b\x01" "c");
    load(map, std::string(300, 'x').c_str());
    load(map, (std::string(126, 'x') + "жжж").c_str());
    TrackList list(map);
    const QString folder = "/home/u/Tracks/";
    // A track's own file comes first, then its name, and only a track with neither gets a name
    // built from the time.
    EXPECT_EQ(list.proposedSavePath(0, folder, 0), "/t/own.tr");
    EXPECT_EQ(list.proposedSavePath(1, folder, 0), folder + "Forest walk.tr");
    EXPECT_EQ(list.proposedSavePath(2, folder, 1700000000), folder + "Track14_11_2023_22h_13min_20s.tr");
    EXPECT_EQ(list.proposedSavePath(3, folder, 0), folder + "a_b_c.tr");
    // 252 letters and the three bytes of ".tr" make 255, the usual limit for one file name.
    EXPECT_EQ(list.proposedSavePath(4, folder, 0), folder + QString(252, 'x') + ".tr");
    // The 3 keeps room for the extension, leaving 252 bytes. After 251 letters the first Cyrillic
    // one, two bytes long, would end at 253, so it is dropped whole.
    const QString cut = TrackList::safeFileName(QString::fromUtf8(std::string(251, 'x') + "жжж"), 3);
    EXPECT_EQ(cut.toUtf8().size(), 251) << "never half a character";
}

TEST(TrackListTest, ThreeStateBoxesOverTheLoadedTracks) {
    korv::RouteMap map;
    EXPECT_EQ(TrackVisibility::tracksHidden(map), TrackVisibility::State::Mixed) << "no loaded track";
    load(map, "a");
    load(map, "b");
    EXPECT_EQ(TrackVisibility::tracksHidden(map), TrackVisibility::State::Unchecked);
    // This is an index into the map's entries, not a list row: with two tracks loaded, entry 4 is
    // one of them. Hiding one of two makes the box mixed.
    map.entry(4)->hidden = 1;
    EXPECT_EQ(TrackVisibility::tracksHidden(map), TrackVisibility::State::Mixed);
    EXPECT_EQ(TrackVisibility::clicked(TrackVisibility::State::Mixed), TrackVisibility::State::Checked);
    map.setLoadedTracksHidden(true);
    EXPECT_EQ(TrackVisibility::tracksHidden(map), TrackVisibility::State::Checked);
    EXPECT_EQ(TrackVisibility::clicked(TrackVisibility::State::Checked), TrackVisibility::State::Unchecked);
    // Hiding the tracks leaves the box for their names alone.
    EXPECT_EQ(TrackVisibility::namesHidden(map), TrackVisibility::State::Unchecked);
}

TEST(ValueListsTest, ListsAndTheEntryShownForASetting) {
    EXPECT_EQ(korv::ValueLists::waypointRadius().size(), 75u);
    EXPECT_EQ(korv::ValueLists::moreOptionsDistance().size(), 33u);
    EXPECT_EQ(korv::ValueLists::decreaseFactor().size(), 16u);
    struct Case {
        std::span<const int> values;
        double setting;
        int value;
    };
    // The rows fit rounding to a whole number and then taking the first entry not below it: 10.4
    // becomes 10, while 10.5 becomes 11 and shows 12. Past the end the last entry, 10000, is
    // shown.
    const Case cases[] = {
        {korv::ValueLists::waypointRadius(), 160.0, 160},
        {korv::ValueLists::waypointRadius(), 36.0, 40},
        {korv::ValueLists::waypointRadius(), 10.4, 10},
        {korv::ValueLists::waypointRadius(), 10.5, 12},
        {korv::ValueLists::waypointRadius(), 1e9, 10000},
        {korv::ValueLists::moreOptionsDistance(), 156.0, 200},
        {korv::ValueLists::currentTrackAnyway(), 200.0, 200},
        {korv::ValueLists::orTrackStep(), 0.0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.values[korv::ValueLists::indexFor(c.values, c.setting)], c.value) << c.setting;
}

} // namespace
