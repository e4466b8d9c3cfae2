#pragma once

#include "app/files/ArchiveReader.h"
#include "app/files/SettingsTargets.h"

#include <cstdint>
#include <span>
#include <vector>

namespace korv {

// The body of a settings file ("*.set"), after the container's version, in this order:
//  1. "gI2": the position record: double spare1, spare2; point position; double verticalSpeed;
//     int32 fixInterval; time stamp fixTime; date-time fixDateTime; int32 satellitesUsed,
//     satellitesInView, fixMode; double course, speedKnots; byte status; double altitude;
//     byte altitudeUnit; double altitudePgrmz, vdop, hdop, pdop, spare3, spare4,
//     minTravelTime, minAccelTime; 12 x (int32 azimuth, elevation, prn, snr, usedPrns[i]).
//  2. "lG2": four CSV logs, eleven int32 each (CsvLogDefinition's order).
//  3. int32 language, 0 English, 1 Russian.
//  4. "fP2": texts custom-logs folder, waypoints folder, captured waypoints' folder, voice
//     notes folder, current-track file, tracks folder.
//  5. the spare recording rules.
//  6. "nA2": int32 reverse, loop; double speedFactor; int32 spareOption; texts replay path,
//     recording path; int32 the receiver's status when saved.
//  7. "gS2": text port name; int32 baud rate, field editing permitted, confirmResets; double
//     tunnel width.
//  8. double travel target; int32 rest threshold; double acceleration target; int32 spare 3.
//  9. the route map's record ("aW2").
// 10. current-track rules, track-back rules, int32 logCurrentTrack.
// 11. the track maker's rules.
class SystemSettingsArchive {
public:
    static std::vector<uint8_t> write(const SettingsTargets& from);

    // The whole body is read before anything is applied: unless the result is Ok, every
    // target is left exactly as it was. Applying follows the reading rules of each section
    // (recording rules, the tracks folder only without a '.', receiver paths only through
    // ReceiverLink's checks, the colour depth) and sets the language of the string catalogue.
    // It does not connect the receiver: that is the first of the steps after a load.
    static ArchiveResult read(std::span<const uint8_t> bytes, SettingsTargets& into);
};

} // namespace korv
