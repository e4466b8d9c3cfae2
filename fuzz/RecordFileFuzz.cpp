// Feeds arbitrary bytes to the reader of track and waypoint files, plain and scrambled: every
// point read is valid, the trailer's name holds no separator, and the points written back
// read again to as many points with the same times.

#include "NavFileFuzz.h"
#include "navdata/Track.h"
#include "navfiles/TrackFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korv;
    static const FileContext context; // UTC: every local time exists exactly once
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const bool scrambled : {false, true}) {
        Track track;
        std::string name;
        const bool ok = TrackFile::decode(bytes, scrambled, "f", track, &name, context);
        fuzz::require(ok || track.empty());
        fuzz::requireValidPoints(track);
        fuzz::require(name.find("\xC2\xA4") == std::string::npos); // no separator inside

        Track again;
        std::string nameAgain;
        fuzz::require(TrackFile::decode(TrackFile::encode(track, name, scrambled, context.calendar),
                                        scrambled, "g", again, &nameAgain, context) ||
                      track.empty());
        fuzz::require(again.size() == track.size());
        for (std::size_t i = 0; i < track.size(); ++i) {
            fuzz::require(again.points()[i].data.time == track.points()[i].data.time);
            fuzz::require(again.points()[i].data.name == track.points()[i].data.name);
        }
    }
    return 0;
}
