#pragma once

#include "app/files/ArchiveReader.h"
#include "navdata/RouteMap.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace korv {

// The image-set file ("*.uim"): after the container's version,
//   text "iD2"; text picture path; int32 colour depth; point of calibration entry 1; point of
//   entry 2; int32 pixel x, y of entry 1; int32 pixel x, y of entry 2.
// An entry missing from the route map is written as an invalid point on pixel 0, 0.
class ImageSetFile {
public:
    static constexpr std::string_view kTag = "iD2";

    static std::vector<uint8_t> write(const RouteMap& map);

    // Reads all of the body first; only when it is Ok is the current picture released and the
    // path, the colour depth (16 or 8, else 4) and the entries with a valid point taken, and
    // the scale computed. Otherwise the route map is left as it was.
    static ArchiveResult read(std::span<const uint8_t> bytes, RouteMap& map);

    // Without messages: the image pages say what went wrong in their own words.
    static bool save(const QString& path, const RouteMap& map, QString* reason = nullptr);
    // Refused also when the file cannot be opened. A relative picture path (one that is no
    // handheld path either) names a picture beside the image set: a set and its picture can
    // be moved or shipped together.
    static ArchiveResult load(const QString& path, RouteMap& map);
};

} // namespace korv
