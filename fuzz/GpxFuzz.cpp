// Feeds arbitrary bytes to the GPX reader: a refused document leaves nothing, every point read
// is valid, and what was read, written back as GPX 1.1, reads again to as many waypoints,
// tracks and points.

#include "NavFileFuzz.h"
#include "navfiles/GpxReader.h"
#include "navfiles/GpxWriter.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korv;
    static const FileContext context;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    NavFileContent content;
    if (!GpxReader::read(bytes, "f.gpx", content, context)) {
        fuzz::require(content.pointCount() == 0 && content.tracks.empty());
        return 0;
    }
    fuzz::requireValidPoints(content.waypoints);
    for (const Track& t : content.tracks)
        fuzz::requireValidPoints(t);
    NavFileContent again;
    fuzz::require(GpxReader::read(GpxWriter::write(content, context), "g.gpx", again, context));
    fuzz::require(again.waypoints.size() == content.waypoints.size());
    fuzz::require(again.tracks.size() == content.tracks.size());
    for (std::size_t i = 0; i < content.tracks.size(); ++i)
        fuzz::require(again.tracks[i].size() == content.tracks[i].size());
    return 0;
}
