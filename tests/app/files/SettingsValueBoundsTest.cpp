// Numbers of a settings file that no receiver or page could have produced: not a number,
// infinite, far out of range, or one byte of a good file changed. Each becomes its default on
// load, and the next save writes the default back.

#include "app/files/SystemSettingsArchive.h"

#include "app/support/KnownSettings.h"
#include "app/support/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using korv::ArchiveResult;
using korv::SystemSettingsArchive;
using korvtest::SettingsOwners;
using Bytes = std::vector<uint8_t>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One double of what a settings file holds, and what it must become when it is unusable.
struct Slot {
    const char* name;
    // Returning a reference lets one accessor both plant a bad number in one set of owners and
    // read the loaded number from another. A lambda given here needs its written-out return type
    // double&, because a deduced one would be a plain double, a copy.
    std::function<double&(SettingsOwners&)> at;
    // Not zero everywhere: the two minimum times fall back to -1.0, since 0.0 is a usable value
    // for them and has to stay distinguishable.
    double fallback;
};

// Two tests walk this table: one bends each slot in turn, the other checks each slot after a
// flipped bit. A number added here is therefore covered by both, provided its fallback is the
// value a load puts in place of an unusable one.
std::vector<Slot> numberSlots() {
    return {
        {"minTravelTime", [](SettingsOwners& o) -> double& { return o.gps.minTravelTime; }, -1.0},
        {"minAccelTime", [](SettingsOwners& o) -> double& { return o.gps.minAccelTime; }, -1.0},
        {"speedKnots", [](SettingsOwners& o) -> double& { return o.gps.speedKnots; }, 0.0},
        {"course", [](SettingsOwners& o) -> double& { return o.gps.course; }, 0.0},
        {"altitude", [](SettingsOwners& o) -> double& { return o.gps.altitude; }, 0.0},
        {"altitudePgrmz", [](SettingsOwners& o) -> double& { return o.gps.altitudePgrmz; }, 0.0},
        {"verticalSpeed", [](SettingsOwners& o) -> double& { return o.gps.verticalSpeed; }, 0.0},
        {"hdop", [](SettingsOwners& o) -> double& { return o.gps.hdop; }, 0.0},
        {"vdop", [](SettingsOwners& o) -> double& { return o.gps.vdop; }, 0.0},
        {"pdop", [](SettingsOwners& o) -> double& { return o.gps.pdop; }, 0.0},
        {"spare1", [](SettingsOwners& o) -> double& { return o.gps.spare1; }, 0.0},
        {"spare4", [](SettingsOwners& o) -> double& { return o.gps.spare4; }, 0.0},
        {"accelTarget",
         [](SettingsOwners& o) -> double& { return o.meaningDefaults.accelTarget; }, 54.0},
        {"travelTarget",
         [](SettingsOwners& o) -> double& { return o.meaningDefaults.travelTarget; }, 0.21708},
        {"tunnelWidth",
         [](SettingsOwners& o) -> double& { return o.settings.general.tunnelWidth; }, 156.0},
    };
}

class SettingsValueBoundsTest : public ::testing::Test {
  protected:
    void SetUp() override { korvtest::fillKnownValues(source); }

    // The targets refer to the owner's own objects, so what the read stores through t is found in
    // into afterwards. That is why into has to outlive the call while t may be a local.
    ArchiveResult load(const Bytes& bytes, SettingsOwners& into) {
        korv::SettingsTargets t = into.targets();
        return SystemSettingsArchive::read(bytes, t);
    }

    korvtest::TempHome home;
    SettingsOwners source;
};

TEST_F(SettingsValueBoundsTest, UnusableNumbersBecomeTheirDefaults) {
    for (const Slot& slot : numberSlots()) {
        // 1e308 and -1e300 are finite, so a check for NaN and infinity alone would let them
        // through; they need a range check. Thirteen slots take all five values and the two spares
        // take three, which makes 71 cases.
        for (double bad : {kNaN, kInf, -kInf, 1e308, -1e300}) {
            if (std::string(slot.name).starts_with("spare") && std::isfinite(bad))
                continue; // the spares mean nothing; any number stays
            SCOPED_TRACE(std::string(slot.name) + " = " + std::to_string(bad));
            SettingsOwners bent;
            korvtest::fillKnownValues(bent);
            // The bad number goes in before the write, so it reaches the bytes and the load is
            // what has to deal with it.
            slot.at(bent) = bad;
            const Bytes bytes = SystemSettingsArchive::write(bent.targets());

            SettingsOwners loaded;
            ASSERT_EQ(load(bytes, loaded), ArchiveResult::Ok);
            // A NaN that slipped through fails here too, because NaN compares unequal to every
            // number.
            EXPECT_EQ(slot.at(loaded), slot.fallback);
            // What a save writes back is the default, and the rest of the file is untouched.
            SettingsOwners expected;
            // The expected file is the known one with only this slot replaced. Comparing whole
            // files also catches a fallback that spilled into a neighbouring field or refused more
            // than the one number.
            korvtest::fillKnownValues(expected);
            slot.at(expected) = slot.fallback;
            EXPECT_EQ(SystemSettingsArchive::write(loaded.targets()),
                      SystemSettingsArchive::write(expected.targets()));
        }
    }
}

// The limits themselves belong to the usable range: a course of exactly 360.0 and a speed of
// exactly 1000.0 come back as stored, so a check written with < in place of <= fails here.
TEST_F(SettingsValueBoundsTest, UsableNumbersAtTheEdgesStay) {
    // Zero is kept although this field's default is -1.0, so the load may not treat zero as
    // missing.
    source.gps.minTravelTime = 0.0;
    source.gps.course = 360.0;
    source.gps.speedKnots = 1000.0;
    source.gps.hdop = 99.99;
    source.gps.altitude = -420.0;
    // Far outside any range, yet kept, because a spare only has to be a finite number.
    source.gps.spare2 = 1e308;
    SettingsOwners loaded;
    ASSERT_EQ(load(SystemSettingsArchive::write(source.targets()), loaded), ArchiveResult::Ok);
    EXPECT_EQ(loaded.gps.minTravelTime, 0.0);
    EXPECT_EQ(loaded.gps.course, 360.0);
    EXPECT_EQ(loaded.gps.speedKnots, 1000.0);
    EXPECT_EQ(loaded.gps.hdop, 99.99);
    EXPECT_EQ(loaded.gps.altitude, -420.0);
    EXPECT_EQ(loaded.gps.spare2, 1e308);
}

TEST_F(SettingsValueBoundsTest, ADateTimeThatIsNotADateIsMarkedInvalid) {
    for (double bad : {kNaN, kInf, 1e308, -1e7}) {
        SCOPED_TRACE(bad);
        // The status says Valid each time, so the load has to judge the number itself. An OLE date
        // counts days, and -1e7 days lies more than 27000 years back, outside the calendar that
        // type covers.
        source.gps.fixDateTime = OleDateTime{bad, OleDateTime::Valid};
        SettingsOwners loaded;
        ASSERT_EQ(load(SystemSettingsArchive::write(source.targets()), loaded), ArchiveResult::Ok);
        // Number and status change together: a zero left with the status Valid would read as the
        // real date 30 December 1899.
        EXPECT_EQ(loaded.gps.fixDateTime.value, 0.0);
        EXPECT_EQ(loaded.gps.fixDateTime.status, OleDateTime::Invalid);
    }
}

TEST_F(SettingsValueBoundsTest, ANumberlessReplaySpeedBecomesRealTime) {
    source.link.setOptions(ReplayOptions{0, 0, kNaN, 0});
    SettingsOwners loaded;
    ASSERT_EQ(load(SystemSettingsArchive::write(source.targets()), loaded), ArchiveResult::Ok);
    EXPECT_EQ(loaded.link.options().speedFactor, 1.0);
}

// Every single byte of the record's section and of the targets changed in every way: what
// loads holds only numbers the program can use.
TEST_F(SettingsValueBoundsTest, NoChangedByteLeavesAnUnusableNumber) {
    // The known values load as they are, so whatever differs after a load below comes from the one
    // flipped bit.
    const Bytes good = SystemSettingsArchive::write(source.targets());
    int loadedFiles = 0;
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            Bytes bent = good;
            // Flips exactly one bit, for example mask 0x08 for bit 3, and starts from a fresh copy
            // each time so that changes never add up.
            bent[at] ^= static_cast<uint8_t>(1u << bit);
            SettingsOwners loaded;
            // A flip that gets the file refused gives nothing to check; only files that load are
            // held to the rules below.
            if (load(bent, loaded) != ArchiveResult::Ok)
                continue;
            ++loadedFiles;
            for (const Slot& slot : numberSlots()) {
                const double v = slot.at(loaded);
                ASSERT_TRUE(std::isfinite(v)) << slot.name << " byte " << at << " bit " << bit;
            }
            const GPSInfo& g = loaded.gps;
            // Both comparisons are false for NaN, so these range checks reject it without a
            // separate test.
            ASSERT_TRUE(g.speedKnots >= 0.0 && g.speedKnots <= 1000.0) << at;
            ASSERT_TRUE(g.course >= 0.0 && g.course <= 360.0) << at;
            // Either exactly the fallback -1.0 or a time from zero up; a value such as -0.5 has to
            // have been replaced.
            ASSERT_TRUE(g.minTravelTime == -1.0 || g.minTravelTime >= 0.0) << at;
            ASSERT_TRUE(g.minAccelTime == -1.0 || g.minAccelTime >= 0.0) << at;
            ASSERT_TRUE(std::isfinite(g.fixDateTime.value)) << at;
            ASSERT_TRUE(loaded.link.options().speedFactor >= 0.0) << at;
        }
    }
    // Guards against an empty pass: if the load refused nearly everything, the checks above would
    // hardly run and the test would still succeed. 1000 files equal all eight flips of 125 bytes.
    EXPECT_GT(loadedFiles, 1000) << "most changed bytes land in numbers and load";
}

} // namespace
