#include "tools/nmea/OptionParser.h"

namespace korv::nmea {

OptionParser::OptionParser(const std::vector<std::string>& args) { parse(args); }

void OptionParser::parse(const std::vector<std::string>& args) {
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size() && ok(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            takeInput(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--json") {
            options_.json = true;
        } else if (arg == "--help" || arg == "-h") {
            options_.help = true;
        } else if (arg == "--chunk") {
            if (i + 1 >= args.size()) {
                error_ = "option --chunk needs a number of bytes";
                return;
            }
            takeChunk(args[++i]);
        } else if (arg.rfind("--chunk=", 0) == 0) {
            takeChunk(arg.substr(8));
        } else {
            error_ = "unknown option '" + arg + "'";
        }
    }
}

bool OptionParser::takeChunk(const std::string& text) {
    size_t value = 0;
    bool digits = !text.empty();
    for (char c : text) {
        if (c < '0' || c > '9') {
            digits = false;
            break;
        }
        value = value * 10 + static_cast<size_t>(c - '0');
        if (value > ToolOptions::kMaxChunk)
            break;
    }
    if (!digits || value < 1 || value > ToolOptions::kMaxChunk) {
        error_ = "--chunk wants a whole number of bytes from 1 to " +
                 std::to_string(ToolOptions::kMaxChunk) + ", not '" + text + "'";
        return false;
    }
    options_.chunk = value;
    return true;
}

bool OptionParser::takeInput(const std::string& path) {
    if (path.empty()) {
        error_ = "the input file name is empty";
        return false;
    }
    if (inputGiven_) {
        error_ = "only one input file can be given (second one: '" + path + "')";
        return false;
    }
    options_.input = path;
    inputGiven_ = true;
    return true;
}

std::string OptionParser::usage() {
    return "Usage: korvantix-nmea [--json] [--chunk N] [FILE | -]\n"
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
           "Exit status: 0 done, 1 the input could not be opened or read, 2 bad command line.\n";
}

} // namespace korv::nmea
