/*
 * Turns a command line into an exit status. Help is printed here, a port or replay goes to
 * LibrarySession, and a file is decoded here with a parser of its own. Decoded text goes to out
 * and messages go to err, so the two can be redirected apart.
 */
#include "tools/nmea/NmeaTool.h"

#include "positioning/NmeaParser.h"
#include "tools/nmea/DecodeLoop.h"
#include "tools/nmea/FileInput.h"
#include "tools/nmea/FixLines.h"
#include "tools/nmea/JsonFormatter.h"
#include "tools/nmea/LibrarySession.h"
#include "tools/nmea/OptionParser.h"
#include "tools/nmea/ReadableFormatter.h"

#include <ostream>

namespace korv::nmea {

int NmeaTool::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return run(args, out, err, nullptr);
}

int NmeaTool::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  PollPacer* pacer) {
    const OptionParser parser(args);
    if (!parser.ok()) {
        err << kName << ": " << parser.error() << "\n"
            << "Try '" << kName << " --help' for more information.\n";
        return kExitUsage;
    }
    const ToolOptions& options = parser.options();
    if (options.help) {
        out << OptionParser::usage();
        // Flushed before the test, so that help text that could not be written ends in a failure
        // status.
        out.flush();
        return out ? kExitOk : kExitInput;
    }
    if (options.source != ToolOptions::Source::File)
        return LibrarySession::run(options, out, err, pacer);
    return decodeFile(options.input, options.chunk, options.json, out, err);
}

int NmeaTool::decodeFile(const std::string& path, size_t chunk, bool json, std::ostream& out,
                         std::ostream& err) {
    FileInput input;
    if (!input.open(path)) {
        err << kName << ": " << input.error() << "\n";
        return kExitInput;
    }

    GPSInfo record;
    sentrel::NmeaParser nmea(record);
    // The same start as attaching a log file in the program.
    nmea.resetForNewSource();

    // The JSON lines are the parse calls as they came; the readable ones are the fixes.
    DecodeLoop loop(nmea, chunk, !json);
    FixLines fixes;
    const bool readOk = loop.run(input, [&](uint64_t bytes, int32_t flags, const GPSInfo& r) {
        // fixes is fed only in readable mode. Its take may answer with no line, in which case
        // nothing is printed for this call.
        if (json) {
            if (flags != 0)
                out << JsonFormatter::format(bytes, flags, r) << "\n" << std::flush;
        } else if (const std::optional<std::string> line = fixes.take(flags, r)) {
            out << *line << "\n" << std::flush;
        }
    });
    // Collects a line that fixes may still hold back. This comes before the test of readOk, so the
    // fixes decoded ahead of a read error are printed too.
    if (const std::optional<std::string> line = fixes.finish(); line && !json)
        out << *line << "\n";
    if (!readOk) {
        err << kName << ": " << input.error() << "\n";
        return kExitInput;
    }
    // The line from finish was written without a flush, so its write error may show only now.
    out.flush();
    if (!out) {
        err << kName << ": cannot write the output\n";
        return kExitInput;
    }
    return kExitOk;
}

} // namespace korv::nmea
