/*
 * Runs the command from its arguments to the exit code: parse, start the replay, report while it
 * runs, finish, then tell what was recorded. Reports and the usage text asked for go to out,
 * problems to err, so redirected output holds no error messages.
 */
#include "tools/trip/TripTool.h"

#include "tools/trip/TripOptionParser.h"
#include "tools/trip/TripReplay.h"
#include "tools/trip/TripReport.h"

#include <ostream>

namespace korv::trip {

namespace {

void writeRecorded(const TripOptions& options, const TrackRecorder& recorder, std::ostream& out) {
    if (options.json)
        out << "{\"currentTrack\":" << TripReport::quoted(options.currentTrack)
            << ",\"accepted\":" << recorder.acceptedCount() << ",\"written\":" << recorder.writtenCount()
            << "}\n";
    else
        out << "Current track " << options.currentTrack << ": " << recorder.acceptedCount()
            << " points accepted, " << recorder.writtenCount() << " written\n";
}

} // namespace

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
        // Flushing after each snapshot lets a reader at the other end of a pipe follow the replay
        // while it runs.
        out.flush();
    });
    // The result is kept rather than acted on at once, so the point counts and the recorders'
    // messages are still written when saving failed. The counts are read after this call, when the
    // recorders are closed.
    const bool finished = replay.finish(error);
    if (const Recorders* recorders = replay.recorders(); recorders && !options.currentTrack.empty())
        writeRecorded(options, recorders->currentTrack(), out);
    // A recorder or CSV log that could not write has lost nothing already written, but the
    // run did not record all of the drive.
    const QStringList told = replay.recorderMessages();
    for (const QString& text : told)
        err << "korvantix-trip: " << text.toStdString() << "\n";
    if (!finished) {
        err << "korvantix-trip: " << error << "\n";
        return kReplayFailed;
    }
    // One recorder message is enough for a failing exit code, even when finish() succeeded.
    return told.isEmpty() ? kOk : kReplayFailed;
}

} // namespace korv::trip
