// Feeds arbitrary bytes to the reader of the program's waypoint XML: a refused document adds
// nothing, every point read is valid, and the points written back read again to as many.

#include "NavFileFuzz.h"
#include "navdata/Track.h"
#include "navfiles/WaypointXml.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korv;
    static const FileContext context;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Track track;
    if (!WaypointXml::decode(bytes, "f.xml", track, context)) {
        fuzz::require(track.empty());
        return 0;
    }
    fuzz::requireValidPoints(track);
    Track again;
    fuzz::require(WaypointXml::decode(WaypointXml::encode(track, context.calendar), "g.xml",
                                      again, context));
    fuzz::require(again.size() == track.size());
    return 0;
}
