// The image-set file: its fields, the colour depth and calibration rules of reading, and that
// a refused file leaves the picture and its calibration alone.

#include "app/files/ImageSetFile.h"

#include "app/files/ArchiveWriter.h"
#include "app/support/KnownSettings.h"
#include "app/support/SettingsTestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

using korv::ArchiveResult;
using korv::ImageSetFile;
using korv::RouteMap;
using Bytes = std::vector<uint8_t>;

// A body written by hand, so that the reader is not checked against its own writer only.
Bytes imageSet(std::string_view tag, int32_t depth, const korv::GeoPoint& first,
               const korv::GeoPoint& second) {
    // ArchiveWriter::write puts the header with the version in front; the function passed in adds
    // only the body.
    return korv::ArchiveWriter::write([&](korv::ArchiveWriter& out) {
        out.writeText(tag);
        out.writeText("/pictures/town.gif");
        out.writeInt32(depth);
        out.writePoint(first);
        out.writePoint(second);
        // Pixel places come after both points and not beside them: x and y of the first entry,
        // then x and y of the second.
        for (int32_t v : {10, 20, 610, 820})
            out.writeInt32(v);
    });
}

// Pins the order of the body against bytes put together call by call, including a path with
// non-ASCII letters. A swapped field would survive a round trip but fails here.
TEST(ImageSetFileTest, WrittenFieldsInOrder) {
    RouteMap map;
    korvtest::fillKnownRouteMap(map);
    const Bytes expected = korv::ArchiveWriter::write([&](korv::ArchiveWriter& out) {
        out.writeText("iD2");
        out.writeText("/data/карта.jpg");
        out.writeInt32(8);
        out.writePoint(map.calibration[0].position);
        out.writePoint(map.calibration[1].position);
        for (int32_t v : {12, 34, 412, 534})
            out.writeInt32(v);
    });
    EXPECT_EQ(ImageSetFile::write(map), expected);

    // With one entry left, the file still has places for two, so the writer must fill the second
    // without reading past the list.
    map.calibration.resize(1);
    const Bytes oneEntry = ImageSetFile::write(map);
    RouteMap back;
    ASSERT_EQ(ImageSetFile::read(oneEntry, back), ArchiveResult::Ok);
    ASSERT_EQ(back.calibration.size(), 1u); // the missing entry is an invalid point
    EXPECT_EQ(back.calibration[0].pixelX, 12);
}

// Depths 4, 8 and 16 are kept and the others tried, 24 and 0, become 4. A point that is not valid
// drops its whole entry, pixels included.
TEST(ImageSetFileTest, ReadingTakesDepthAndValidEntries) {
    const korv::GeoPoint a = korvtest::pointAt(0.9, 0.5);
    const korv::GeoPoint b = korvtest::pointAt(0.91, 0.52);
    const korv::GeoPoint none;
    struct Case {
        int32_t depth;
        korv::GeoPoint first, second;
        int32_t depthAfter;
        std::vector<int32_t> pixelXs;
    };
    // In the row {16, none, b} only the second entry survives, and it moves to index 0 with its
    // own pixel 610, not the first entry's 10.
    const Case cases[] = {
        {16, a, b, 16, {10, 610}}, {8, a, b, 8, {10, 610}},   {4, a, b, 4, {10, 610}},
        {24, a, b, 4, {10, 610}},  {0, a, none, 4, {10}},     {16, none, b, 16, {610}},
        {16, none, none, 16, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        RouteMap map;
        int released = 0;
        // The hook counts how often the map lets go of its old picture; a successful read must do
        // so exactly once.
        map.setImageReleaseHook([&] { ++released; });
        ASSERT_EQ(ImageSetFile::read(imageSet("iD2", c.depth, c.first, c.second), map),
                  ArchiveResult::Ok);
        EXPECT_EQ(released, 1);
        EXPECT_EQ(map.imagePath, "/pictures/town.gif");
        EXPECT_EQ(map.colourDepth, c.depthAfter);
        std::vector<int32_t> xs;
        for (const korv::CalibrationEntry& e : map.calibration)
            xs.push_back(e.pixelX);
        EXPECT_EQ(xs, c.pixelXs);
        // A scale takes two points. With one or none of them valid, the metres per pixel must not
        // be above zero.
        EXPECT_EQ(map.metresPerPixelX > 0.0, c.pixelXs.size() == 2);
    }
}

TEST(ImageSetFileTest, RefusedFileKeepsThePicture) {
    const Bytes good = imageSet("iD2", 16, korvtest::pointAt(0.9, 0.5), korvtest::pointAt(0.91, 0.52));
    Bytes old = good;
    // The version sits after the first 4 + 66 bytes, low byte first, so this is its third byte.
    // Turning 0x03 into 0x02 takes 65536 off.
    old[4 + 66 + 2] = 0x02; // version 200030 -> 134494
    std::vector<std::pair<const char*, Bytes>> damaged = {
        {"wrong tag", imageSet("iD3", 16, korvtest::pointAt(0.9, 0.5), {})},
        {"old version", old},
    };
    // Tries every proper beginning of a good file, from no bytes at all to one byte short.
    for (std::size_t length = 0; length < good.size(); ++length)
        damaged.emplace_back("cut", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)));
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        RouteMap map;
        korvtest::fillKnownRouteMap(map);
        int released = 0;
        // Set after the map is filled, so a release caused by the filling is not counted.
        map.setImageReleaseHook([&] { ++released; });
        const Bytes before = ImageSetFile::write(map);
        // Only success is ruled out, since the list mixes files that are damaged with one that is
        // too old.
        EXPECT_NE(ImageSetFile::read(bytes, map), ArchiveResult::Ok);
        // The old picture may not be released until the whole file has proved good; otherwise a
        // refusal would leave a map without its picture.
        EXPECT_EQ(released, 0);
        EXPECT_EQ(ImageSetFile::write(map), before);
    }
}

TEST(ImageSetFileTest, SavedFileLoadsBack) {
    korvtest::TempHome home;
    RouteMap map;
    korvtest::fillKnownRouteMap(map);
    const QString path = home.path("imagesets.uim");
    ASSERT_TRUE(ImageSetFile::save(path, map));
    RouteMap back;
    EXPECT_EQ(ImageSetFile::load(path, back), ArchiveResult::Ok);
    EXPECT_EQ(ImageSetFile::write(back), ImageSetFile::write(map));
    // A missing file gives the same result as a damaged one.
    EXPECT_EQ(ImageSetFile::load(home.path("none.uim"), back), ArchiveResult::Refused);
}

// A set that names its picture without a folder finds it beside itself; full paths and the
// handheld's own are taken as they are.
TEST(ImageSetFileTest, ARelativePictureLiesBesideTheSet) {
    korvtest::TempHome home;
    const struct {
        const char* stored;
        std::string loaded;
    } cases[] = {
        {"town.png", home.path("sets/town.png").toStdString()},
        {"maps/town.png", home.path("sets/maps/town.png").toStdString()},
        {"/pictures/town.png", "/pictures/town.png"},
        {"\\My Documents\\town.jpg", "\\My Documents\\town.jpg"},
        {"", ""},
    };
    // The folder is made first, because the sets are saved into it.
    QDir().mkpath(home.path("sets"));
    for (const auto& c : cases) {
        RouteMap map;
        korvtest::fillKnownRouteMap(map);
        map.imagePath = c.stored;
        // Goes through save and load, not write and read: the set's own folder is known only from
        // the path, and read gets nothing but bytes.
        const QString path = home.path("sets/town.uim");
        ASSERT_TRUE(ImageSetFile::save(path, map));
        RouteMap back;
        ASSERT_EQ(ImageSetFile::load(path, back), ArchiveResult::Ok);
        EXPECT_EQ(back.imagePath, c.loaded) << c.stored;
    }
}

} // namespace
