// Feeds arbitrary bytes to the three readers of the program's binary files (settings, layout
// on the grid it was saved on and on a smaller one, image set) and checks what must hold for
// any input: the result is one of the three, a refused file changes nothing, and what an
// accepted file leaves behind is within its rules.

#include "app/files/ImageSetFile.h"
#include "app/files/LayoutFile.h"
#include "app/files/SystemSettingsArchive.h"
#include "dashboard/MeaningId.h"
#include "dashboard/MeaningTable.h"
#include "dashboard/ValueRange.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

bool known(korv::ArchiveResult r) {
    return r == korv::ArchiveResult::Ok || r == korv::ArchiveResult::OldVersion ||
           r == korv::ArchiveResult::Refused;
}

void checkRouteMap(const korv::RouteMap& m) {
    require(m.colourDepth == 4 || m.colourDepth == 8 || m.colourDepth == 16);
    require(m.calibration.size() <= 2);
    for (const korv::CalibrationEntry& e : m.calibration)
        require(e.position.isValid());
    require(m.mapScale >= 0.0);
}

void checkRules(const korv::RecordingRules& r) {
    require(r.turnAngle >= 0.0 && r.turnAngle <= 180.0);
}

// No number a settings file brings is left unusable: each double is a finite number, and the
// trip's quantities lie in their ranges.
void checkNumbers(const GPSInfo& g, const korv::MeaningDefaults& d, const korv::SystemSettings& s,
                  const korv::ReceiverLink& link) {
    for (double v : {g.spare1, g.spare2, g.spare3, g.spare4, g.verticalSpeed, g.course,
                     g.speedKnots, g.altitude, g.altitudePgrmz, g.vdop, g.hdop, g.pdop,
                     g.minTravelTime, g.minAccelTime, g.fixDateTime.value,
                     g.position.latitude.value, g.position.longitude.value, d.accelTarget,
                     d.travelTarget, s.general.tunnelWidth, link.options().speedFactor})
        require(std::isfinite(v));
    require(korv::ValueRanges::speedKnots.contains(g.speedKnots));
    require(korv::ValueRanges::course.contains(g.course));
    require(g.minTravelTime == -1.0 || g.minTravelTime >= 0.0);
    require(g.minAccelTime == -1.0 || g.minAccelTime >= 0.0);
    require(d.accelTarget > 0.0 && d.travelTarget > 0.0);
}

void settings(std::span<const uint8_t> bytes) {
    korv::SystemSettings s;
    GPSInfo gps;
    korv::ReceiverLink link;
    korv::RouteMap map;
    korv::MeaningDefaults defaults;
    korv::SettingsTargets t{s, gps, link, map, defaults};
    link.setOptions(ReplayOptions{0, 0, 1.0, 0});
    const std::vector<uint8_t> before = korv::SystemSettingsArchive::write(t);
    const korv::ArchiveResult r = korv::SystemSettingsArchive::read(bytes, t);
    require(known(r));
    if (r != korv::ArchiveResult::Ok) {
        require(korv::SystemSettingsArchive::write(t) == before);
        return;
    }
    checkRouteMap(map);
    checkNumbers(gps, defaults, s, link);
    for (const korv::RecordingRules* rules :
         {&s.spareRules, &s.recording.currentTrack, &s.recording.trackBack, &s.trackMaker})
        checkRules(*rules);
}

void layout(std::span<const uint8_t> bytes, korv::GridSize grid) {
    korv::MeaningTable meanings;
    korv::MeaningDefaults defaults;
    korv::FieldPool pool(grid.cells(), meanings, defaults);
    korv::LayoutFile::fillFreeCells(pool, grid, 0);
    const std::vector<uint8_t> before = korv::LayoutFile::write(pool, grid);
    const korv::ArchiveResult r = korv::LayoutFile::read(bytes, pool, grid);
    require(known(r));
    if (r != korv::ArchiveResult::Ok) {
        require(korv::LayoutFile::write(pool, grid) == before);
        return;
    }
    std::size_t listed = 0;
    for (int32_t m = 0; m < korv::MeaningId::kCount; ++m)
        listed += meanings.fieldsOf(m).size();
    std::size_t bound = 0;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        const korv::Field& f = pool.field(i);
        if (f.isSpare())
            continue;
        require(f.meaningId >= korv::MeaningId::None && f.meaningId < korv::MeaningId::kCount);
        if (f.hasMeaning())
            ++bound;
    }
    require(listed == bound); // every bound field is in its meaning's list once
    // Writing what was read and reading it again gives the same dashboard.
    const std::vector<uint8_t> again = korv::LayoutFile::write(pool, grid);
    korv::MeaningTable meanings2;
    korv::FieldPool pool2(grid.cells(), meanings2, defaults);
    require(korv::LayoutFile::read(again, pool2, grid) == korv::ArchiveResult::Ok);
    require(korv::LayoutFile::write(pool2, grid) == again);
}

void imageSet(std::span<const uint8_t> bytes) {
    korv::RouteMap map;
    const std::vector<uint8_t> before = korv::ImageSetFile::write(map);
    const korv::ArchiveResult r = korv::ImageSetFile::read(bytes, map);
    require(known(r));
    if (r != korv::ArchiveResult::Ok) {
        require(korv::ImageSetFile::write(map) == before);
        return;
    }
    checkRouteMap(map);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    settings(bytes);
    layout(bytes, {3, 7});
    layout(bytes, {3, 5});
    imageSet(bytes);
    return 0;
}
