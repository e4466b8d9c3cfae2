/*
 * Turns the argument list into ToolOptions in two passes. The first goes from left to right: an
 * argument is a flag, an option with a value, or the input file, and a take method checks and
 * stores it. The second, checkTogether, refuses options that do not fit the chosen source. The
 * passes share error_, which stays empty while all is well, and given_, the option names as typed.
 * The options are meant to be used only while ok() is true.
 */
#include "tools/nmea/OptionParser.h"

#include "positioning/SerialSettings.h"
#include "tools/NumberArgument.h"
#include "tools/nmea/PortName.h"

#include <algorithm>

namespace korv::nmea {

namespace {

// Options followed by a value, as "--name VALUE" or "--name=VALUE", and what the message
// names the value when it is missing.
struct ValueOption {
    const char* name;
    const char* what;
};

// An entry here only makes parse look for a value. takeValue needs a branch for the name as well,
// since a name it does not test for ends up stored as the --record file.
constexpr ValueOption kValueOptions[] = {
    {"--chunk", "a number of bytes"}, {"--port", "a port name or a device"},
    {"--baud", "a baud rate"},        {"--replay", "a log file"},
    {"--speed", "a speed factor"},    {"--record", "a file to record into"},
    {"--polls", "a number of polls"},
};

// Names must match in full, so a shortened --rec is an unknown option. The result points into the
// constant table and stays valid.
const ValueOption* valueOption(const std::string& name) {
    for (const ValueOption& option : kValueOptions) {
        if (name == option.name)
            return &option;
    }
    return nullptr;
}

// The range starts at 0, so callers deal with 0 themselves: takeCount refuses it, and takeBaud
// leaves it to the line settings.
bool wholeNumber(const std::string& text, uint64_t high, uint64_t& out) {
    return tools::NumberArgument::read<uint64_t>(text, 0, high, out);
}

} // namespace

OptionParser::OptionParser(const std::vector<std::string>& args) {
    parse(args);
    // Help skips the second pass, so "--help --baud 9600" still prints the usage text although no
    // port is given. An error found by the first pass counts even beside --help.
    if (ok() && !options_.help)
        checkTogether();
}

void OptionParser::parse(const std::vector<std::string>& args) {
    bool optionsEnded = false;
    // The loop ends at the first error, so error() describes the leftmost one.
    for (size_t i = 0; i < args.size() && ok(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is taken as the input name, and after "--" so is everything else, as in "--
        // -log.nm". An empty argument goes the same way to get the message about an empty name.
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            takeInput(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // The first "=" splits, so "--record=a=b.nm" names the file a=b.nm. Without one, find
        // gives npos and substr returns the whole argument.
        const size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        if (const ValueOption* option = valueOption(name)) {
            given_.push_back(name);
            if (equals != std::string::npos) {
                takeValue(name, arg.substr(equals + 1));
            } else if (i + 1 < args.size()) {
                // The next argument is the value whatever it looks like: "--record --json" records
                // into a file named --json. Advancing i keeps the loop from reading it a second
                // time.
                takeValue(name, args[++i]);
            } else {
                error_ = "option " + name + " needs " + option->what;
            }
        } else if (equals == std::string::npos && takeFlag(arg)) {
            given_.push_back(arg);
        } else if (ok()) {
            // A flag given a value, such as "--json=1", ends here too, because takeFlag is tried
            // only without "=".
            error_ = "unknown option '" + arg + "'";
        }
    }
}

// Answers false for a name it does not know and leaves error_ alone; parse words the message.
bool OptionParser::takeFlag(const std::string& name) {
    if (name == "--json")
        options_.json = true;
    else if (name == "--help" || name == "-h")
        options_.help = true;
    else if (name == "--reverse")
        options_.reverse = true;
    else if (name == "--loop")
        options_.loop = true;
    else if (name == "--fast")
        options_.fast = true;
    else
        return false;
    return true;
}

// Picks the check by option name; false means that error_ is set. parse does not look at the
// result, since its loop tests ok() before the next argument.
bool OptionParser::takeValue(const std::string& name, const std::string& value) {
    if (name == "--chunk") {
        // takeCount fills a uint64_t and the chunk option is a size_t, hence the local variable;
        // --polls below is filled directly.
        uint64_t chunk = 0;
        if (!takeCount(name, value, ToolOptions::kMaxChunk, " of bytes", chunk))
            return false;
        options_.chunk = static_cast<size_t>(chunk);
        return true;
    }
    if (name == "--port")
        return takePort(value);
    if (name == "--baud")
        return takeBaud(value);
    if (name == "--speed")
        return takeSpeed(value);
    if (name == "--polls")
        return takeCount(name, value, ToolOptions::kMaxPolls, "", options_.polls);
    // Only --replay and --record get this far, and both name a file. Without this test an empty
    // "--record=" would pass, and Session::attach would take it as no recording asked for.
    if (value.empty()) {
        error_ = name + " needs a file name, not ''";
        return false;
    }
    if (name == "--replay") {
        options_.replay = value;
        return takeSource(ToolOptions::Source::Replay, name);
    }
    // Only --record is left here. Given twice, the later file replaces the earlier one, whereas a
    // second --replay is an error.
    options_.record = value;
    return true;
}

// Reads a count from 1 to high. 0 passes wholeNumber, so the second test refuses it: "--chunk 0"
// is told that a whole number of bytes from 1 is wanted. The unit brings its own leading space, so
// --polls can pass an empty one.
bool OptionParser::takeCount(const std::string& option, const std::string& text, uint64_t high,
                             const char* unit, uint64_t& out) {
    if (!wholeNumber(text, high, out) || out < 1) {
        error_ = option + " wants a whole number" + unit + " from 1 to " + std::to_string(high) +
                 ", not '" + text + "'";
        return false;
    }
    return true;
}

bool OptionParser::takePort(const std::string& text) {
    // The parsed name is only tested and then dropped. Session::attach parses the stored text
    // again and relies on this test, so options_.port must not be set from unchecked text.
    if (!PortName::parse(text)) {
        error_ = "--port wants COM1: to COM9:, the path of a serial device, gpsd, gpsd:HOST:PORT "
                 "or HOST:PORT, not '" + text + "'";
        return false;
    }
    options_.port = text;
    return takeSource(ToolOptions::Source::Port, "--port");
}

bool OptionParser::takeBaud(const std::string& text) {
    uint64_t value = 0;
    // The library's own line settings decide which rates a terminal can take.
    termios probe{};
    // The number is read first, since the settings need its value, and the limit keeps the cast to
    // 32 bits exact. The 8, 0, 0 are the same line settings that LibraryLink::connectPort passes
    // on. probe is only something to apply them to and is thrown away.
    if (!wholeNumber(text, UINT32_MAX, value) ||
        !sentrel::SerialSettings{static_cast<uint32_t>(value), 8, 0, 0}.applyTo(probe)) {
        error_ = "--baud wants a standard rate such as 4800, 9600 or 38400, not '" + text + "'";
        return false;
    }
    options_.baud = static_cast<uint32_t>(value);
    return true;
}

bool OptionParser::takeSpeed(const std::string& text) {
    double value = 0.0;
    // The range given to read includes 0, so 0 needs a test of its own. The 1000 in the message is
    // plain text and has to follow kMaxSpeed by hand.
    if (!tools::NumberArgument::read(text, 0.0, ToolOptions::kMaxSpeed, value) || value == 0.0) {
        error_ =
            "--speed wants a factor above 0 and at most 1000 (1 is real time), not '" + text + "'";
        return false;
    }
    options_.speed = value;
    return true;
}

bool OptionParser::takeInput(const std::string& path) {
    if (path.empty()) {
        error_ = "the input file name is empty";
        return false;
    }
    // A separate flag, not a look at options_.input, so that a typed "-" counts as a file too: "-
    // a.nm" is refused.
    if (inputGiven_) {
        error_ = "only one input file can be given (second one: '" + path + "')";
        return false;
    }
    options_.input = path;
    inputGiven_ = true;
    return true;
}

// Lets one option choose the source, once. sourceOption_ holds the name of the one that did, which
// tells a repeated --port, even with the same value, from --port beside --replay.
bool OptionParser::takeSource(ToolOptions::Source source, const std::string& option) {
    if (!sourceOption_.empty()) {
        error_ = sourceOption_ == option ? option + " can be given only once"
                                         : "--port and --replay cannot be used together";
        return false;
    }
    options_.source = source;
    sourceOption_ = option;
    return true;
}

// Runs after all arguments are read because their order is free: "--speed 2 --replay a.nm" is as
// good as the other way round. At most one problem is reported.
void OptionParser::checkTogether() {
    using Source = ToolOptions::Source;
    // Looks for the name as typed, not for a changed value: "--baud 4800" asks for the default
    // rate, yet it counts as given and is refused without --port.
    const auto given = [this](const char* name) {
        return std::find(given_.begin(), given_.end(), name) != given_.end();
    };
    const struct {
        const char* option;
        Source needs;
    } kOnlyWith[] = {
        {"--baud", Source::Port},   {"--speed", Source::Replay}, {"--reverse", Source::Replay},
        {"--loop", Source::Replay}, {"--fast", Source::Replay},  {"--chunk", Source::File},
    };
    // Tested ahead of the table, so "--replay a.nm --baud 9600 b.nm" is told about the extra file
    // and not about the rate. sourceOption_ has a name to print here, as takeSource sets it
    // together with the source.
    if (options_.source != Source::File && inputGiven_) {
        error_ = "a FILE cannot be given with " + sourceOption_ + " (got '" + options_.input + "')";
        return;
    }
    // Each rule ties an option to a single source, and the first broken one in table order is
    // reported: "--replay a.nm --baud 9600" gives "--baud works only with --port". An option that
    // suits two sources cannot be listed here.
    for (const auto& rule : kOnlyWith) {
        if (given(rule.option) && options_.source != rule.needs) {
            error_ = std::string(rule.option) + " works only with " +
                     (rule.needs == Source::Port     ? "--port"
                      : rule.needs == Source::Replay ? "--replay"
                                                     : "a FILE to decode");
            return;
        }
    }
    // --record and --polls suit both a port and a replay, so they are tested apart from the table.
    // When both are given with a file, the message names --record.
    if (options_.source == Source::File && (given("--record") || given("--polls"))) {
        error_ = std::string(given("--record") ? "--record" : "--polls") +
                 " works only with --port or --replay";
    }
}

// The defaults and limits in this text are typed by hand, so a change to an option or its range
// must be repeated here. The 42 CR LF pairs it mentions make 84 characters, enough for the 83 that
// must follow a "$", even one that ends the input.
std::string OptionParser::usage() {
    return "Usage: korvantix-nmea [--json] [--chunk N] [FILE | -]\n"
           "       korvantix-nmea [--json] --port PORT [--baud RATE] [--record LOG.nm]\n"
           "                      [--polls N]\n"
           "       korvantix-nmea [--json] --replay LOG.nm [--speed F] [--reverse] [--loop]\n"
           "                      [--fast] [--record LOG.nm] [--polls N]\n"
           "\n"
           "Decodes NMEA 0183 text ($GPGLL, $GPGGA, $GPGSA, $GPGSV, $GPRMC, $PGRMZ) with the\n"
           "Korvantix positioning parser and prints what it made of it. FILE is read, or\n"
           "standard input when FILE is '-' or missing.\n"
           "\n"
           "  --json      one JSON object per parse call that accepted a sentence\n"
           "  --chunk N   hand the parser N bytes per call (default 4096, at least 1);\n"
           "              --chunk 1 makes each call accept at most one sentence\n"
           "  -h, --help  this text\n"
           "\n"
           "Without --json one readable line is printed per call that accepted a position\n"
           "sentence (GLL, GGA or RMC): UTC date and time, position in degrees and minutes,\n"
           "speed, course, altitude and satellites.\n"
           "\n"
           "The parser takes a sentence only once 83 characters follow its '$'. So that the\n"
           "last sentences of the input are not lost, 42 CR LF pairs are fed after the end\n"
           "of the input, in the same chunk size; \"bytes\" counts them too.\n"
           "\n"
           "The record starts as after attaching a log file: the home position (valid), fix\n"
           "interval 1; it then keeps what the sentences stored, also from sentences that\n"
           "failed halfway.\n"
           "\n"
           "Receiver and replay, through the positioning library as the program uses it,\n"
           "polling every 250 ms (a poll reads what the port has queued, or one epoch of\n"
           "the log: the text from one RMC of any talker to the next):\n"
           "  --port PORT     read a receiver: COM1: to COM9: (the device comes from the\n"
           "                  table in docs/serial-ports.md), or a device path such as\n"
           "                  /dev/ttyUSB0, which is attached as COM1:; or a receiver on\n"
           "                  the network: gpsd (on this machine, port 2947),\n"
           "                  gpsd:HOST[:PORT], or HOST:PORT for a server of plain NMEA\n"
           "                  over TCP; lost connections are tried again every few seconds\n"
           "  --baud RATE     the receiver's rate (default 4800); 8 data bits, no parity,\n"
           "                  one stop bit\n"
           "  --replay LOG.nm replay a log recorded from a receiver; the name ends in .nm\n"
           "  --speed F       replay speed, 1 = real time (default); the log's fix interval\n"
           "                  limits it: 1-second fixes go at most 4 times real time\n"
           "  --reverse       replay from the end of the log back to its start\n"
           "  --loop          start again at the end of the log (from the home position)\n"
           "  --fast          do not wait between polls: the same epochs arrive at the same\n"
           "                  poll numbers, with no waiting\n"
           "  --record LOG.nm append every byte read to LOG.nm (created when missing; the\n"
           "                  name ends in .nm); what was recorded stays when the input\n"
           "                  fails\n"
           "  --polls N       stop after N polls (a --fast --loop replay runs until then\n"
           "                  or until Ctrl-C)\n"
           "The tool stops at the end of the log (without --loop), after --polls, on\n"
           "Ctrl-C, or when the receiver goes away. Output is as above, per poll: \"poll\"\n"
           "(the poll's number, from 1) stands in JSON where \"bytes\" does for a FILE, and\n"
           "the end of the log is a line of its own: {\"poll\":N,\"endOfLog\":true,\n"
           "\"again\":false} or \"-- end of the log file\" (with --loop: true, \", starting\n"
           "again\"). The last sentences before the end of a stream stay with the parser,\n"
           "as in the program, until more text follows them.\n"
           "\n"
           "JSON keys: bytes (bytes handed to the parser so far), flags (GLL 1, GGA 2, GSA 4,\n"
           "GSV 8, RMC 16, PGRMZ 32), fixTime (seconds since 1970), utc (\"YYYY-MM-DDThh:mm:\n"
           "ss.sssZ\", null while the date-time is invalid or no date has been received),\n"
           "valid, lat, lon (degrees, east and north positive), speedKnots, course, status,\n"
           "altitude, altitudeUnit, altitudePgrmz, fixMode, hdop, vdop, pdop, usedPrns,\n"
           "satellitesUsed, satellitesInView, verticalSpeed, fixInterval, satellites (the\n"
           "first satellitesInView entries, at most 12: prn, snr, elevation, azimuth).\n"
           "status and altitudeUnit are one-letter strings: \"\" for a field that was\n"
           "empty (a blank), null when nothing was ever stored (a zero byte). Numbers that\n"
           "are not finite are written as null.\n"
           "\n"
           "Exit status: 0 done (also after Ctrl-C), 1 the input could not be opened or\n"
           "read, the receiver went away, or the recording could not be started; 2 bad\n"
           "command line.\n";
}

} // namespace korv::nmea
