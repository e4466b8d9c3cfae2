/*
 * Tests RouteMap, which holds four fixed collections at indices 0 to 3 and the loaded tracks from
 * index 4 on. Much of it concerns what an operation must leave alone: fixed entries when loaded
 * tracks are removed or hidden, points on a reset, offsets stored under another key. The map's
 * bounding box is built from visible entries by recomputeBounds or includeEntry, and it becomes
 * invalid when loaded tracks are removed. The last tests derive metres per pixel from two
 * calibration entries.
 */
#include "navdata/RouteMap.h"

#include "NavTestPoints.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

using korv::RouteMap;
using korv::RoutePoint;
using korv::Track;
using korv::test::pointAt;
using korv::test::radians;

namespace {

// Takes latitude and longitude in degrees. The points go in through Track::add, which also widens
// the track's own box; the tests of the map's bounds depend on that.
Track trackWith(std::initializer_list<std::pair<double, double>> points, int32_t hidden = 0) {
    Track t;
    for (const auto& [lat, lon] : points)
        t.add(pointAt(lat, lon));
    t.hidden = hidden;
    return t;
}

} // namespace

TEST(RouteMapTest, ConstructionCreatesTheFourFixedEntries) {
    RouteMap map;
    ASSERT_EQ(map.entryCount(), 4u);
    // The index just past the end gives null, so callers can probe for an entry.
    EXPECT_EQ(map.entry(4), nullptr);
    const int32_t soundOn[] = {1, 0, 1, 0};
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_NE(map.entry(i), nullptr);
        EXPECT_EQ(map.entry(i)->soundRadius, 160.0) << i;
        EXPECT_EQ(map.entry(i)->soundEnabled, soundOn[i]) << i;
        EXPECT_TRUE(map.entry(i)->empty());
    }
    // Comparing addresses shows that the named accessors give the stored entries themselves, not
    // copies.
    EXPECT_EQ(&map.waypoints(), map.entry(korv::Waypoints));
    EXPECT_EQ(&map.currentTrack(), map.entry(korv::CurrentTrack));
    EXPECT_EQ(&map.orientatingTrack(), map.entry(korv::OrientatingTrack));
    EXPECT_EQ(&map.trackBack(), map.entry(korv::TrackBack));
    EXPECT_FALSE(map.isValid());
}

TEST(RouteMapTest, ResetRestoresTheStartUpVisibilityAndReleasesTheImage) {
    RouteMap map;
    int releases = 0;
    map.setImageReleaseHook([&] { ++releases; });
    // reset sets these fields to 0 or 1, so a 7 that is still there marks a field it did not
    // touch.
    for (std::size_t i = 0; i < 4; ++i) {
        map.entry(i)->hidden = 7;
        map.entry(i)->nameHidden = 7;
    }
    map.waypoints().filePath = "/w.lwp";
    map.currentTrack().add(pointAt(1, 1));
    map.accompaniment = 1;
    map.hideImage = 1;
    map.imagePath = "/pic.jpg";
    map.blockFolder = "/block";

    map.reset();

    struct Expected {
        int32_t hidden, nameHidden;
    };
    // nameHidden of the current track is left as it was.
    const Expected expected[] = {{0, 1}, {1, 7}, {0, 0}, {0, 1}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(map.entry(i)->hidden, expected[i].hidden) << i;
        EXPECT_EQ(map.entry(i)->nameHidden, expected[i].nameHidden) << i;
    }
    EXPECT_TRUE(map.waypoints().filePath.empty());
    EXPECT_EQ(map.accompaniment, 0);
    EXPECT_EQ(map.hideImage, 0);
    EXPECT_TRUE(map.imagePath.empty());
    EXPECT_TRUE(map.blockFolder.empty());
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(map.currentTrack().size(), 1u); // reset keeps the points
}

TEST(RouteMapTest, AppendTrackCopiesAttributesBoxAndOnlyValidPoints) {
    RouteMap map;
    Track source = trackWith({{10, 20}, {12, 22}});
    // The qualified call goes round Track::add, which refuses invalid points. The source therefore
    // holds three points, and the copy must drop one to end up with two.
    source.PointCollection::add(RoutePoint{}); // an invalid point slipped in past the box
    source.filePath = "/t.tr";
    source.hidden = 1;
    source.name = "Поход";
    source.nameHidden = 1;
    source.soundRadius = 5.0;
    source.soundEnabled = 0;

    Track* stored = map.appendTrack(source);
    ASSERT_EQ(map.entryCount(), 5u);
    ASSERT_EQ(stored, map.entry(4));
    EXPECT_EQ(stored->filePath, "/t.tr");
    EXPECT_EQ(stored->hidden, 1);
    EXPECT_EQ(stored->name, "Поход");
    EXPECT_EQ(stored->nameHidden, 1);
    EXPECT_EQ(stored->size(), 2u);
    // The sound settings are not taken from the source: its 5.0 and 0 give way to the values of a
    // new entry.
    EXPECT_EQ(stored->soundRadius, 160.0);
    EXPECT_EQ(stored->soundEnabled, 1);
    // Pairs are latitude first, so the west edge is the smaller longitude, 20, and the north edge
    // the larger latitude, 12.
    EXPECT_EQ(stored->west().value, radians(20));
    EXPECT_EQ(stored->north().value, radians(12));

    source.clear();
    EXPECT_EQ(stored->size(), 2u); // the entry owns its own copies
}

TEST(RouteMapTest, RemoveEntryLeavesTheFixedEntriesAlone) {
    RouteMap map;
    for (const char* name : {"a", "b", "c"}) {
        Track t;
        t.name = name;
        map.appendTrack(t);
    }
    for (std::size_t fixed = 0; fixed < 4; ++fixed)
        EXPECT_FALSE(map.removeEntry(fixed));
    // Entries run from 0 to 6 here, so 7 is the first index out of range.
    EXPECT_FALSE(map.removeEntry(7));
    // Removes "b". The entries behind it move down, so "c" goes from index 6 to 5, and an index
    // kept from before no longer fits.
    EXPECT_TRUE(map.removeEntry(5));
    ASSERT_EQ(map.entryCount(), 6u);
    EXPECT_EQ(map.entry(4)->name, "a");
    EXPECT_EQ(map.entry(5)->name, "c");
}

TEST(RouteMapTest, RemoveLoadedTracksKeepsFourAndInvalidatesTheBox) {
    RouteMap map;
    map.waypoints().add(pointAt(1, 1));
    map.appendTrack(trackWith({{5, 5}}));
    map.appendTrack(trackWith({{6, 6}}));
    map.recomputeBounds();
    ASSERT_TRUE(map.isValid());

    map.removeLoadedTracks();
    EXPECT_EQ(map.entryCount(), 4u);
    // The whole box goes, although the waypoint left behind still has an extent. recomputeBounds
    // has to be called before the box is used again.
    EXPECT_FALSE(map.isValid());
    EXPECT_EQ(map.waypoints().size(), 1u);

    map.recomputeBounds();
    map.removeLoadedTracks(); // only the fixed entries: just the box goes
    EXPECT_EQ(map.entryCount(), 4u);
    EXPECT_FALSE(map.isValid());
}

TEST(RouteMapTest, LoadedTrackSwitchesTouchOnlyLoadedTracks) {
    RouteMap map;
    map.appendTrack(Track{});
    map.appendTrack(Track{});
    // The switches set the flags even on tracks without points.
    map.setLoadedTracksHidden(true);
    map.setLoadedTrackNamesHidden(true);
    for (std::size_t i = 4; i < 6; ++i) {
        EXPECT_EQ(map.entry(i)->hidden, 1);
        EXPECT_EQ(map.entry(i)->nameHidden, 1);
    }
    EXPECT_EQ(map.waypoints().hidden, 0);
    EXPECT_EQ(map.orientatingTrack().nameHidden, 0);
    map.setLoadedTracksHidden(false);
    EXPECT_EQ(map.entry(5)->hidden, 0);
}

TEST(RouteMapTest, RecomputeBoundsIsTheUnionOfVisibleEntries) {
    RouteMap map;
    map.waypoints().add(pointAt(10, 10));
    // Its longitude of 50 would move the east edge, which stays at 12, the longitude of the
    // orientating track's point.
    map.currentTrack().add(pointAt(50, 50)); // hidden after reset
    map.orientatingTrack().add(pointAt(-5, 12));
    map.appendTrack(trackWith({{20, -30}}));
    map.appendTrack(trackWith({{80, 80}}, 1));

    map.recomputeBounds();
    ASSERT_TRUE(map.isValid());
    EXPECT_EQ(map.west().value, radians(-30));
    EXPECT_EQ(map.east().value, radians(12));
    EXPECT_EQ(map.south().value, radians(-5));
    EXPECT_EQ(map.north().value, radians(20));

    map.includeEntry(5); // hidden: not included
    EXPECT_EQ(map.north().value, radians(20));
    map.includeEntry(9); // no such entry
    map.currentTrack().hidden = 0;
    // Widens the box already there by one entry, now that it is visible: north goes from 20 to 50
    // without a full recompute.
    map.includeEntry(1);
    EXPECT_EQ(map.north().value, radians(50));
}

TEST(RouteMapTest, RecomputeBoundsWithoutAnyVisiblePointIsInvalid) {
    RouteMap map;
    for (std::size_t i = 0; i < 4; ++i) {
        // Each entry has a valid point, so only the hidden flag can keep the box invalid.
        map.entry(i)->add(pointAt(1.0 + i, 1.0));
        map.entry(i)->hidden = 1;
    }
    map.recomputeBounds();
    EXPECT_FALSE(map.isValid());

    // Visible but empty collections have no extent either.
    RouteMap empty;
    empty.recomputeBounds();
    EXPECT_FALSE(empty.isValid());
}

TEST(RouteMapTest, InvalidateOffsetsClearsOnlyTheGivenKey) {
    RouteMap map;
    map.waypoints().add(pointAt(1, 1));
    map.waypoints().add(pointAt(2, 2));
    map.appendTrack(trackWith({{3, 3}}));
    korv::GeoPoint ref;
    ref.set(0.0, 0.0);
    // The two waypoints get offsets under different keys, so clearing has to look at the points
    // one by one and cannot empty a whole collection.
    map.waypoints().points()[0].computeOffsetFrom(ref, RoutePoint::kCurrentFixKey);
    map.waypoints().points()[1].computeOffsetFrom(ref, RoutePoint::kMapCentreKey);
    map.entry(4)->points()[0].computeOffsetFrom(ref, RoutePoint::kCurrentFixKey);

    map.invalidateOffsets(RoutePoint::kCurrentFixKey);
    EXPECT_FALSE(map.waypoints().points()[0].hasOffset(RoutePoint::kCurrentFixKey));
    EXPECT_TRUE(map.waypoints().points()[1].hasOffset(RoutePoint::kMapCentreKey));
    EXPECT_FALSE(map.entry(4)->points()[0].hasOffset(RoutePoint::kCurrentFixKey));
}

TEST(RouteMapTest, ClearCurrentTrack) {
    RouteMap map;
    map.currentTrack().add(pointAt(1, 1));
    map.waypoints().add(pointAt(1, 1));
    map.clearCurrentTrack();
    EXPECT_TRUE(map.currentTrack().empty());
    // The track's own box must go with its points, or an empty track would still claim an extent.
    EXPECT_FALSE(map.currentTrack().isValid());
    EXPECT_EQ(map.waypoints().size(), 1u);
}

struct ScaleCase {
    const char* name;
    int32_t x1, y1, x2, y2;
    double east, north; // metres from point 1 to point 2
    double expectedX, expectedY;
};

// Shows the case by its name in GoogleTest's messages instead of as raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class ComputeScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ComputeScaleTest, MetresPerPixel) {
    const ScaleCase& c = GetParam();
    RouteMap map;
    korv::CalibrationEntry a, b;
    a.pixelX = c.x1;
    a.pixelY = c.y1;
    a.position.set(radians(55.0), radians(37.0));
    b.pixelX = c.x2;
    b.pixelY = c.y2;
    // Places the second point by distance, so the expected scale is simply metres over pixels.
    // Going through angles and back rounds a little, hence the tolerance below.
    ASSERT_TRUE(b.position.moveBy(a.position, c.east, c.north));
    map.calibration = {a, b};
    map.computeScale();
    EXPECT_NEAR(map.metresPerPixelX, c.expectedX, 1e-6);
    EXPECT_NEAR(map.metresPerPixelY, c.expectedY, 1e-6);
}

// "diagonal" gives 100 / 10 = 10 and 400 / 20 = 20. When the pixels share a column or a row, the
// axis without a pixel difference takes the scale of the other, 100 / 10 = 10. A shared pixel
// gives 0 for both. In "mirrored" the column falls by 10 while the ground goes 100 m east; the -10
// this would give becomes 0, and the other axis keeps its 20. The names become part of the test
// names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputeScaleTest,
    ::testing::Values(ScaleCase{"diagonal", 0, 0, 10, 20, 100.0, -400.0, 10.0, 20.0},
                      ScaleCase{"sameColumn", 5, 0, 5, 10, 0.0, -100.0, 10.0, 10.0},
                      ScaleCase{"sameRow", 0, 7, 10, 7, 100.0, 0.0, 10.0, 10.0},
                      ScaleCase{"samePixel", 3, 3, 3, 3, 100.0, 100.0, 0.0, 0.0},
                      ScaleCase{"mirrored", 10, 0, 0, 20, 100.0, -400.0, 0.0, 20.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RouteMapTest, ComputeScaleNeedsTwoEntries) {
    RouteMap map;
    // Set beforehand so that the zeros show an old scale being cleared, not merely left unset.
    map.metresPerPixelX = map.metresPerPixelY = 3.0;
    map.calibration.resize(1);
    map.computeScale();
    EXPECT_EQ(map.metresPerPixelX, 0.0);
    EXPECT_EQ(map.metresPerPixelY, 0.0);
}
