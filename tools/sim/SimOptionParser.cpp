/*
 * Turns the command line into the options of one run, or into a message about the first fault
 * found. The arguments are walked from left to right: each is split into name and value, the name
 * is checked against the known ones, and the value is read into the options, where a later repeat
 * overwrites an earlier one. Rules that involve several options are checked after the walk.
 * Inside, an empty optional means accepted; options read before a fault stay set, so a caller must
 * look at the error first.
 */
#include "tools/sim/SimOptionParser.h"

#include "tools/NumberArgument.h"
#include "tools/sim/SatelliteSystem.h"
#include "tools/sim/UtcInstant.h"

#include <algorithm>

#include <optional>
#include <string_view>

namespace korv::sim {

namespace {

using tools::NumberArgument;

// The quotes make an empty value visible in a message, as ''.
std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('\'');
    out.append(text);
    out.push_back('\'');
    return out;
}

// "GN,GP,GL": talkers of the known systems and "GN", each once, BeiDou under one name, at
// least one satellite system.
std::optional<std::string> readTalkers(std::string_view value, std::vector<std::string>& out) {
    const std::string usage = "--talkers wants a list such as GN,GP,GL,GA,GB of GN and the "
                              "systems GP, GL, GA, GB or BD, GQ, GI, not " +
                              quoted(value);
    std::vector<std::string> talkers;
    bool system = false;
    // The bound is <= so that an empty last item is seen too: "GN," has size 3, the second round
    // starts at 3, reads an empty talker and is refused. For "GN,GP" start goes 0, 3, 6 and the
    // loop ends.
    for (size_t start = 0; start <= value.size();) {
        const size_t comma = std::min(value.find(',', start), value.size());
        const std::string talker(value.substr(start, comma - start));
        // "GN" is tested by itself because byTalker knows satellite systems only and returns null
        // for it.
        if (talker != "GN" && !SatelliteSystem::byTalker(talker))
            return usage;
        for (const std::string& seen : talkers) {
            if (seen == talker)
                return "--talkers names " + talker + " twice";
            // Both names stand for the same satellites, so a list with both would report them
            // twice.
            if ((seen == "GB" && talker == "BD") || (seen == "BD" && talker == "GB"))
                return std::string("--talkers names BeiDou twice (GB and BD)");
        }
        system = system || talker != "GN";
        talkers.push_back(talker);
        start = comma + 1;
    }
    if (!system)
        return "--talkers needs a satellite system besides GN, not " + quoted(value);
    // Assigned only once the whole list has passed, and it replaces the talkers held before rather
    // than adding to them.
    out = std::move(talkers);
    return std::nullopt;
}

// Applies one option's value; returns the message on a bad value.
std::optional<std::string> apply(std::string_view name, std::string_view value, SimOptions& o) {
    if (name == "--duration") {
        if (!NumberArgument::read<int64_t>(value, 1, SimOptionParser::kLongestDuration,
                                           o.durationSeconds))
            return "--duration must be a whole number of seconds from 1 to " +
                   std::to_string(SimOptionParser::kLongestDuration) + ", not " + quoted(value);
    } else if (name == "--interval") {
        // The 15 in the message is written out, as are the limits in most messages below, so a
        // changed constant must be carried into the text by hand.
        if (!NumberArgument::read(value, 1, SimOptionParser::kLongestInterval, o.intervalSeconds))
            return "--interval must be a whole number of seconds from 1 to 15, not " +
                   quoted(value);
    } else if (name == "--start") {
        const size_t comma = value.find(',');
        // The test for a missing comma has to come first: npos + 1 wraps to 0, and the whole text
        // would then be read as both latitude and longitude.
        if (comma == std::string_view::npos ||
            !NumberArgument::read(value.substr(0, comma), -SimOptionParser::kHighestStartLatitude,
                                  SimOptionParser::kHighestStartLatitude, o.startLatitude) ||
            !NumberArgument::read(value.substr(comma + 1), -180.0, 180.0, o.startLongitude))
            return "--start must be LAT,LON in degrees, LAT from -89 to 89 and LON from -180 "
                   "to 180, not " +
                   quoted(value);
    } else if (name == "--start-time") {
        const auto instant = UtcInstant::parseIso(value);
        if (!instant)
            return "--start-time must be a UTC time like 2026-06-01T08:00:00Z in the years "
                   "1970 to 2069, not " +
                   quoted(value);
        // Kept as seconds, so that checkTogether can add the duration to it.
        o.startTime = instant->seconds();
    } else if (name == "--noise") {
        if (!NumberArgument::read(value, 0.0, SimOptionParser::kMostNoise, o.noiseMetres))
            return "--noise must be a number of metres from 0 to 1000, not " + quoted(value);
    } else if (name == "--seed") {
        if (!NumberArgument::read<uint64_t>(value, 0, UINT64_MAX, o.seed))
            return "--seed must be a whole number from 0 to 18446744073709551615, not " +
                   quoted(value);
    } else if (name == "--no-fix") {
        if (!NumberArgument::read(value, 0, SimOptionParser::kLongestStartUp, o.noFixSeconds))
            return "--no-fix must be a whole number of seconds from 0 to 86400, not " +
                   quoted(value);
    } else if (name == "--decimals") {
        if (!NumberArgument::read(value, 4, 6, o.decimals))
            return "--decimals must be 4, 5 or 6, not " + quoted(value);
    } else if (name == "--talkers") {
        if (auto message = readTalkers(value, o.talkers))
            return message;
    } else if (name == "--output" || name == "--truth") {
        if (value.empty())
            return std::string(name) + " needs a file name";
        (name == "--output" ? o.outputPath : o.truthPath) = std::string(value);
    }
    // A name without a branch above also ends here and counts as accepted, so an option added to
    // takesValue needs its branch in apply as well.
    return std::nullopt;
}

// Asked before a value is looked for, so that an unknown option is reported as such and does not
// swallow the argument after it.
bool takesValue(std::string_view name) {
    static constexpr std::string_view kNames[] = {
        "--duration", "--interval", "--start",    "--start-time", "--noise",
        "--seed",     "--no-fix",   "--decimals", "--output",     "--truth", "--talkers"};
    for (std::string_view known : kNames)
        if (name == known)
            return true;
    return false;
}

// Runs after all options are read, since --duration may stand before or after --start-time.
std::optional<std::string> checkTogether(const SimOptions& o) {
    // The first second counts as part of the duration: 600 seconds from 08:00:00 end at 08:09:59,
    // hence the - 1. A log may therefore fill the last second of 2069.
    const UtcInstant last(o.startTime + o.durationSeconds - 1);
    if (last.calendar().year > UtcInstant::kLastYear)
        return std::string("the log would run past the end of 2069, which a two-digit NMEA "
                           "year cannot name; choose an earlier --start-time");
    // Two empty paths are no clash; they mean a log on standard output without a trajectory.
    if (!o.truthPath.empty() && o.truthPath == o.outputPath)
        return std::string("--truth and --output name the same file");
    return std::nullopt;
}

} // namespace

ParsedCommandLine SimOptionParser::parse(const std::vector<std::string>& args) {
    ParsedCommandLine result;
    SimOptions& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        if (arg == "--pgrmz") {
            o.pgrmz = true;
            continue;
        }
        // Only the first '=' splits, so --output=a=b.nmea names the file a=b.nmea. Without one,
        // equals is npos and substr takes the whole argument as the name.
        const size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        // The plain flag was handled above, so this is reached only by a form such as --pgrmz=1.
        if (name == "--pgrmz") {
            result.error = "--pgrmz takes no value";
            return result;
        }
        if (!takesValue(name)) {
            result.error = arg.starts_with("-") ? "unknown option " + quoted(arg)
                                                : "unexpected argument " + quoted(arg);
            return result;
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken even if it begins with '-', which lets --start
            // -33.9,151.2 work. Advancing i keeps the loop from reading it again as an option.
            value = args[++i];
        } else {
            result.error = std::string(name) + " needs a value";
            return result;
        }
        if (auto message = apply(name, value, o)) {
            result.error = *message;
            return result;
        }
    }
    // A request for help skips the combined checks, so a clash between options does not hide the
    // usage text.
    if (!o.help)
        if (auto message = checkTogether(o))
            result.error = *message;
    return result;
}

const char* SimOptionParser::usage() {
    // Defaults and ranges are plain text here and must be kept in step with the options and limits
    // by hand.
    return "Usage: korvantix-sim [OPTION]...\n"
           "Writes an NMEA 0183 log of a simulated journey: a receiver start-up without a fix,\n"
           "then straight runs, turns, stops and climbs, with satellites rising and setting.\n"
           "The true trajectory goes to a CSV file beside the log.\n"
           "\n"
           "  --duration SECONDS   length of the log (default 600)\n"
           "  --interval SECONDS   seconds between fixes, 1 to 15 (default 1)\n"
           "  --start LAT,LON      starting point in degrees (default 55.7512,37.6184)\n"
           "  --start-time TIME    UTC time of the first fix (default 2026-06-01T08:00:00Z)\n"
           "  --noise METRES       standard deviation of the position error (default 2)\n"
           "  --seed N             seed of the journey, the sky and the errors (default 1)\n"
           "  --no-fix SECONDS     length of the start-up without a fix (default 30)\n"
           "  --decimals N         decimals of the minutes of a position, 4, 5 or 6 (default 4)\n"
           "  --pgrmz              also write Garmin's $PGRMZ altitude in feet\n"
           "  --talkers LIST       the receiver's talkers (default GP): satellite systems GP\n"
           "                       (GPS), GL (GLONASS), GA (Galileo), GB or BD (BeiDou), GQ\n"
           "                       (QZSS), GI (NavIC), each with its GSV series, and GN for a\n"
           "                       combined receiver speaking NMEA 4.10 (GNRMC, GNGGA, GNGLL,\n"
           "                       one GNGSA per system); e.g. GN,GP,GL,GA,GB\n"
           "  --output FILE        the log (default standard output)\n"
           "  --truth FILE         the trajectory CSV (default FILE.truth.csv beside --output;\n"
           "                       none when the log goes to standard output)\n"
           "  --help               show this text\n"
           "\n"
           "The same options always give the same bytes.\n";
}

} // namespace korv::sim
