// The checked-in settings, layout and image-set files guard the formats: they were written
// from the known values below, they read back field by field, and reading and writing them
// again gives them byte for byte. Run with KORV_WRITE_FIXTURES=1 to write them anew after a
// deliberate change of format.

#include "app/files/ImageSetFile.h"
#include "app/files/LayoutFile.h"
#include "app/files/SystemSettingsArchive.h"

#include "app/support/KnownSettings.h"
#include "app/support/LayoutTestSupport.h"
#include "app/support/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using korv::ArchiveResult;
using Bytes = std::vector<uint8_t>;

// The path leads into the source tree and not the build folder, so writing a fixture changes the
// checked-in file itself.
std::string fixture(const char* name) {
    return std::string(KORV_SOURCE_DIR) + "/tests/app/fixtures/" + name;
}

// A file that cannot be opened gives an empty vector and no error, so callers have to tell a
// missing fixture by its emptiness. Binary mode keeps the bytes as they are on every platform.
Bytes readFixture(const char* name) {
    std::ifstream in(fixture(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Compares with the fixture, or writes it when asked to.
void expectFixture(const char* name, const Bytes& written) {
    // Only the presence of the variable counts: any value, even 0, rewrites the fixtures.
    if (std::getenv("KORV_WRITE_FIXTURES")) {
        // The stream lives only in this block, so it is flushed and closed before the file is read
        // back below.
        std::ofstream out(fixture(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));
    }
    const Bytes stored = readFixture(name);
    // Stops on a missing fixture, and after a failed rewrite of a new one. A failed ASSERT leaves
    // only this helper; the calling test carries on.
    ASSERT_FALSE(stored.empty()) << fixture(name);
    EXPECT_EQ(written, stored) << name;
}

// A new temporary home is made for each test, so nothing one test leaves there reaches the next.
class GoldenFilesTest : public ::testing::Test {
protected:
    korvtest::TempHome home;
};

// Checks both directions separately: known values must give the stored bytes, and the stored bytes
// must give the known values in fresh owners. An error made alike in writer and reader would pass
// a plain round trip but not the comparison with the fixture.
TEST_F(GoldenFilesTest, SettingsFile) {
    korvtest::SettingsOwners known;
    korvtest::fillKnownValues(known);
    expectFixture("system.set", korv::SystemSettingsArchive::write(known.targets()));
    // The language is held by the static StringCatalogue and not by the owners, so fresh owners do
    // not bring their own. Setting it after the write and before the read fixes the state that
    // reading starts from.
    korv::StringCatalogue::setLanguage(korv::Language::English);

    const Bytes stored = readFixture("system.set");
    korvtest::SettingsOwners read;
    korv::SettingsTargets targets = read.targets();
    ASSERT_EQ(korv::SystemSettingsArchive::read(stored, targets), ArchiveResult::Ok);
    korvtest::expectKnownValues(read);
    // Writing the result again also catches a stored value that the field-by-field comparison does
    // not look at.
    EXPECT_EQ(korv::SystemSettingsArchive::write(read.targets()), stored);
}

TEST_F(GoldenFilesTest, LayoutFile) {
    korvtest::Dashboard known{korvtest::kTallGrid};
    korvtest::buildTallLayout(known);
    expectFixture("fields.fl", korv::LayoutFile::write(known.pool, korvtest::kTallGrid));

    const Bytes stored = readFixture("fields.fl");
    korvtest::Dashboard read{korvtest::kTallGrid};
    ASSERT_EQ(korv::LayoutFile::read(stored, read.pool, korvtest::kTallGrid), ArchiveResult::Ok);
    // Both pools use the same grid, so every field must come back under its own index and with its
    // own rectangle. For a spare field only the spareness is compared here.
    for (std::size_t i = 0; i < known.pool.size(); ++i) {
        SCOPED_TRACE(i);
        const korv::Field& want = known.pool.field(i);
        ASSERT_EQ(read.pool.field(i).isSpare(), want.isSpare());
        if (!want.isSpare())
            korvtest::expectSameField(read.pool.field(i), want, want.cellRect);
    }
    EXPECT_EQ(korv::LayoutFile::write(read.pool, korvtest::kTallGrid), stored);
}

TEST_F(GoldenFilesTest, ImageSetFile) {
    korv::RouteMap known;
    korvtest::fillKnownRouteMap(known);
    expectFixture("imageset.uim", korv::ImageSetFile::write(known));

    const Bytes stored = readFixture("imageset.uim");
    korv::RouteMap read;
    ASSERT_EQ(korv::ImageSetFile::read(stored, read), ArchiveResult::Ok);
    EXPECT_EQ(read.imagePath, known.imagePath);
    EXPECT_EQ(read.colourDepth, known.colourDepth);
    // An ASSERT, because the loop below indexes two entries and would run past the end of a
    // shorter list.
    ASSERT_EQ(read.calibration.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read.calibration[i].pixelX, known.calibration[i].pixelX);
        EXPECT_EQ(read.calibration[i].pixelY, known.calibration[i].pixelY);
        korvtest::expectSamePoint(read.calibration[i].position, known.calibration[i].position);
    }
    // The file holds no scale, only points and pixels, so reading has to work the metres per pixel
    // out again. The comparison is exact.
    EXPECT_EQ(read.metresPerPixelX, known.metresPerPixelX);
    EXPECT_EQ(read.metresPerPixelY, known.metresPerPixelY);
    EXPECT_EQ(korv::ImageSetFile::write(read), stored);
}

} // namespace
