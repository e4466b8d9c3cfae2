/*
 * Stores the underlay's two calibration entries in a fixed form and hands the usable ones to the
 * route map. Reading and applying are separate steps, so a caller can check the read before the
 * map changes.
 */
#include "navdata/UnderlayRecord.h"

namespace korv {

void UnderlayRecord::writeCalibration(const std::vector<CalibrationEntry>& calibration,
                                      ByteWriter& out) {
    Entries entries;
    // Entries past the second are dropped and missing ones keep their defaults, so two are written
    // whatever the count.
    for (std::size_t i = 0; i < entries.size() && i < calibration.size(); ++i)
        entries[i] = calibration[i];
    for (const CalibrationEntry& e : entries)
        out.writePoint(e.position);
    for (const CalibrationEntry& e : entries) {
        out.writeInt32(e.pixelX);
        out.writeInt32(e.pixelY);
    }
}

bool UnderlayRecord::readCalibration(Entries& entries, ByteReader& in) {
    for (CalibrationEntry& e : entries)
        in.readPoint(e.position);
    for (CalibrationEntry& e : entries) {
        in.readInt32(e.pixelX);
        in.readInt32(e.pixelY);
    }
    return in.ok();
}

void UnderlayRecord::applyCalibration(const Entries& entries, RouteMap& map) {
    map.calibration.clear();
    for (const CalibrationEntry& e : entries) {
        if (e.position.isValid())
            map.calibration.push_back(e);
    }
    map.computeScale();
}

int32_t UnderlayRecord::colourDepth(int32_t stored) {
    return (stored == 16 || stored == 8) ? stored : 4;
}

} // namespace korv
