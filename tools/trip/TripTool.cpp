#include "tools/trip/TripTool.h"

#include "tools/trip/TripOptionParser.h"
#include "tools/trip/TripReplay.h"
#include "tools/trip/TripReport.h"

#include <ostream>

namespace korv::trip {

int TripTool::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const TripOptionParser parser(args);
    if (!parser.ok()) {
        err << "korvantix-trip: " << parser.error() << "\n" << TripOptionParser::usage();
        return kBadUsage;
    }
    const TripOptions& options = parser.options();
    if (options.help) {
        out << TripOptionParser::usage();
        return kOk;
    }

    TripReplay replay(options);
    std::string error;
    if (!replay.start(error)) {
        err << "korvantix-trip: " << error << "\n";
        return kReplayFailed;
    }
    replay.run([&](const TripSnapshot& snapshot) {
        if (options.json)
            TripReport::writeJson(snapshot, out);
        else
            TripReport::writeText(snapshot, out);
        out.flush();
    });
    if (!replay.finish(error)) {
        err << "korvantix-trip: " << error << "\n";
        return kReplayFailed;
    }
    return kOk;
}

} // namespace korv::trip
