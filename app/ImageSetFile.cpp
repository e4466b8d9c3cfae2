/*
 * Stores a route map's picture path, colour depth and two calibration points in an archive, and
 * reads them back. Reading fills a local Body first and changes the map only once the whole
 * archive was accepted, so a refused file leaves the map as it was. write and readBody must keep
 * the same order: tag, path, depth, both positions, then both pixel pairs.
 */
#include "app/ImageSetFile.h"

#include "app/ArchiveFile.h"
#include "app/ArchiveWriter.h"

#include <array>
#include <string>

namespace korv {

namespace {

struct Body {
    std::string imagePath;
    int32_t colourDepth = 0;
    std::array<CalibrationEntry, 2> entries;
};

bool readBody(ArchiveReader& in, Body& b) {
    if (!in.readTag(ImageSetFile::kTag))
        return false;
    in.readText(b.imagePath);
    in.readInt32(b.colourDepth);
    for (CalibrationEntry& e : b.entries)
        in.readPoint(e.position);
    for (CalibrationEntry& e : b.entries) {
        in.readInt32(e.pixelX);
        in.readInt32(e.pixelY);
    }
    return in.ok();
}

} // namespace

std::vector<uint8_t> ImageSetFile::write(const RouteMap& map) {
    return ArchiveWriter::write([&](ArchiveWriter& out) {
        out.writeTag(kTag);
        out.writeText(map.imagePath);
        out.writeInt32(map.colourDepth);
        std::array<CalibrationEntry, 2> entries;
        // The archive has exactly two slots: with one calibration point the second slot holds a
        // default entry, and a third point is not written.
        for (std::size_t i = 0; i < entries.size() && i < map.calibration.size(); ++i)
            entries[i] = map.calibration[i];
        for (const CalibrationEntry& e : entries)
            out.writePoint(e.position);
        for (const CalibrationEntry& e : entries) {
            out.writeInt32(e.pixelX);
            out.writeInt32(e.pixelY);
        }
    });
}

ArchiveResult ImageSetFile::read(std::span<const uint8_t> bytes, RouteMap& map) {
    Body body;
    const ArchiveResult result =
        ArchiveReader::read(bytes, [&](ArchiveReader& in) { return readBody(in, body); });
    if (result != ArchiveResult::Ok)
        return result;
    map.releaseImage();
    map.imagePath = body.imagePath;
    // Only 16 and 8 are kept; a stored 24, for example, becomes 4.
    map.colourDepth = (body.colourDepth == 16 || body.colourDepth == 8) ? body.colourDepth : 4;
    map.calibration.clear();
    for (const CalibrationEntry& e : body.entries) {
        // Slots without a valid position are dropped, so the map ends up with zero, one or two
        // points.
        if (e.position.isValid())
            map.calibration.push_back(e);
    }
    map.computeScale();
    return ArchiveResult::Ok;
}

bool ImageSetFile::save(const QString& path, const RouteMap& map, QString* reason) {
    return ArchiveFile::save(path, write(map), reason);
}

ArchiveResult ImageSetFile::load(const QString& path, RouteMap& map) {
    std::vector<uint8_t> bytes;
    // A file that could not be read gives the same result as refused content.
    if (ArchiveFile::load(path, bytes) != ArchiveFile::LoadStatus::Read)
        return ArchiveResult::Refused;
    return read(bytes, map);
}

} // namespace korv
