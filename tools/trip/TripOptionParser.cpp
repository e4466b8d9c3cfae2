/*
 * Walks the arguments once, looks each option up in a table and hands its value to that row's
 * handler, which writes into the options and returns an error text. That text becomes the parser's
 * error, and the walk stops at the first one that is not empty. Arguments that are not options go
 * to the log name. Checks that involve several options wait until the walk is over, since options
 * and log may come in any order. A repeated option replaces its earlier value, except the field
 * option, which adds to a list.
 */
#include "tools/trip/TripOptionParser.h"

#include "dashboard/MeaningId.h"
#include "tools/NumberArgument.h"
#include "tools/trip/MeaningLookup.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace korv::trip {

namespace {

// The speed and distance limits are also spelled out in the error texts below, so a change here
// needs the same change there.
constexpr int64_t kMaxEvery = 1000000000000LL;
constexpr double kMaxKmh = 2000.0;
constexpr double kMaxMetres = 1000000.0;

// One option: its name, what its value is (empty for a switch) and what it does with it;
// the handler returns an error text, empty when the value was taken.
struct OptionRow {
    const char* name;
    // Serves twice: parse treats an empty text as a switch, and otherwise prints it when the value
    // is missing, as in "option --every needs N".
    const char* value;
    std::function<std::string(TripOptions&, const std::string&)> take;
};

// Each use appends one meaning. Order and duplicates are kept, and TripLayout later gives each
// entry its own cell in that order.
std::string takeField(TripOptions& options, const std::string& text) {
    std::string error;
    const int32_t meaning = MeaningLookup::find(text, error);
    if (meaning == MeaningId::None)
        return "--field: " + error;
    options.fields.push_back(meaning);
    return {};
}

// Starts at 1 because 0 in the options stands for reporting only at the end.
std::string takeEvery(TripOptions& options, const std::string& text) {
    int64_t every = 0;
    if (!tools::NumberArgument::read<int64_t>(text, 1, kMaxEvery, every))
        return "--every needs a whole number of ticks from 1 on, not '" + text + "'";
    options.every = every;
    return {};
}

// A positive number in the C locale, at most high.
bool positiveNumber(const std::string& text, double high, double& out) {
    double value = 0.0;
    // The range handed to the reader begins at 0, so zero is refused here by a test of its own.
    // The result goes through a local, which leaves out untouched on failure and the target option
    // at its default.
    if (!tools::NumberArgument::read(text, 0.0, high, value) || value == 0.0)
        return false;
    out = value;
    return true;
}

// Stored in km/h as typed; TripReplay::layOut converts it to knots.
std::string takeAccelTarget(TripOptions& options, const std::string& text) {
    if (!positiveNumber(text, kMaxKmh, options.accelTargetKmh))
        return "--accel-target needs a speed in km/h above 0 and up to 2000, not '" + text + "'";
    return {};
}

// Stored in metres as typed; TripReplay::layOut converts it to nautical miles.
std::string takeTravelTarget(TripOptions& options, const std::string& text) {
    if (!positiveNumber(text, kMaxMetres, options.travelTargetMetres))
        return "--travel-target needs a distance in metres above 0 and up to 1000000, not '" +
               text + "'";
    return {};
}

std::string takeFile(std::string& into, const char* option, const std::string& text) {
    // "--layout=" arrives here with an empty value. Stored, it would look the same as an option
    // that was never given, because an empty name means just that in TripOptions.
    if (text.empty())
        return std::string(option) + " needs a file name";
    into = text;
    return {};
}

// ANGLE,STEP,ANYWAY: degrees from 0 to 180, metres above 0; an anyway distance below the
// step is raised to it, as the "Current Track" page does.
std::string takeTrackRules(TripOptions& options, const std::string& text) {
    const std::string bad = "--track-rules needs ANGLE,STEP,ANYWAY (degrees 0-180, metres above 0 "
                            "and up to 1000000), not '" + text + "'";
    const std::size_t first = text.find(',');
    // A missing first comma is passed on as npos, so the one test below covers both. For
    // "5,30,200" the commas are at 1 and 4, and the parts are "5", "30" and "200".
    const std::size_t second = first == std::string::npos ? first : text.find(',', first + 1);
    if (second == std::string::npos)
        return bad;
    double angle = 0.0;
    double step = 0.0;
    double anyway = 0.0;
    if (!tools::NumberArgument::read(std::string_view(text).substr(0, first), 0.0, 180.0, angle) ||
        !positiveNumber(text.substr(first + 1, second - first - 1), kMaxMetres, step) ||
        !positiveNumber(text.substr(second + 1), kMaxMetres, anyway))
        return bad;
    // Written only after all three parts have been read, so a bad value never leaves a mixture of
    // new rules and defaults.
    options.trackAngle = angle;
    options.trackStep = step;
    // "5,30,10" is stored as 5, 30 and 30.
    options.trackAnyway = std::max(anyway, step);
    return {};
}

// The comparison is exact: "EN" is refused.
std::string takeLanguage(TripOptions& options, const std::string& text) {
    if (text == "en")
        options.language = Language::English;
    else if (text == "ru")
        options.language = Language::Russian;
    else
        return "--language is en or ru, not '" + text + "'";
    return {};
}

// Built on the first call and kept until the program ends, so the row pointers that findRow
// returns stay valid. A row's value text and its handler must agree: with an empty value text the
// handler is given an empty string.
const std::vector<OptionRow>& optionRows() {
    static const std::vector<OptionRow> rows = {
        {"--field", "MEANING", takeField},
        {"--every", "N", takeEvery},
        {"--accel-target", "KMH", takeAccelTarget},
        {"--travel-target", "METRES", takeTravelTarget},
        {"--language", "en|ru", takeLanguage},
        {"--layout", "FILE",
         [](TripOptions& o, const std::string& v) { return takeFile(o.layout, "--layout", v); }},
        {"--save-layout", "FILE",
         [](TripOptions& o, const std::string& v) {
             return takeFile(o.saveLayout, "--save-layout", v);
         }},
        {"--settings", "FILE",
         [](TripOptions& o, const std::string& v) {
             return takeFile(o.settings, "--settings", v);
         }},
        {"--save-settings", "FILE",
         [](TripOptions& o, const std::string& v) {
             return takeFile(o.saveSettings, "--save-settings", v);
         }},
        {"--current-track", "FILE",
         [](TripOptions& o, const std::string& v) {
             // The recorder appends plain track records: the file is a track file.
             const std::size_t dot = v.rfind('.');
             // Taken after the last dot, so "a.b.TR" gives "TR" and passes once lowered, while a
             // name without a dot gives an empty extension and is refused. Only this copy is
             // lowered; the path is stored as typed.
             std::string extension = dot == std::string::npos ? std::string() : v.substr(dot + 1);
             for (char& c : extension)
                 c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
             if (extension != "tr")
                 return std::string("--current-track needs a track file named *.tr, not '") + v + "'";
             return takeFile(o.currentTrack, "--current-track", v);
         }},
        {"--track-rules", "ANGLE,STEP,ANYWAY", takeTrackRules},
        {"--csv-folder", "DIR",
         [](TripOptions& o, const std::string& v) {
             return takeFile(o.csvFolder, "--csv-folder", v);
         }},
        {"--json", "",
         [](TripOptions& o, const std::string&) {
             // A switch can't fail, so its handler returns the empty text that stands for success.
             o.json = true;
             return std::string();
         }},
        {"--help", "",
         [](TripOptions& o, const std::string&) {
             o.help = true;
             return std::string();
         }},
    };
    return rows;
}

// Names must match in full and in letter case; abbreviations are not recognised. Null means an
// unknown option.
const OptionRow* findRow(const std::string& name) {
    for (const OptionRow& row : optionRows()) {
        if (name == row.name)
            return &row;
    }
    return nullptr;
}

} // namespace

TripOptionParser::TripOptionParser(const std::vector<std::string>& args) {
    parse(args);
    // Help is excused from the checks below, so it works without a log. It does not end the walk,
    // though: a bad argument before or after it still gives an error.
    if (!ok() || options_.help)
        return;
    if (options_.log.empty())
        error_ = "no log given: korvantix-trip [options] LOG.nm";
    else if (!options_.layout.empty() && !options_.fields.empty())
        error_ = "--field and --layout do not go together: the layout file places the fields";
}

void TripOptionParser::parse(const std::vector<std::string>& args) {
    bool optionsEnded = false;
    // ok() is tested before each argument, so the first error is the one reported and no later
    // argument can overwrite it.
    for (std::size_t i = 0; i < args.size() && ok(); ++i) {
        const std::string& arg = args[i];
        // Whatever does not begin with two dashes is a log name, including "-" and "-x".
        if (optionsEnded || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            takeLog(arg);
            continue;
        }
        // A bare "--" ends the options, which lets a log name itself begin with two dashes.
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        // Without an equals sign the position is npos and the whole argument is the name. Only the
        // first one splits: "--layout=a=b.fl" has the value "a=b.fl".
        const std::string name = arg.substr(0, equals);
        const OptionRow* row = findRow(name);
        if (!row) {
            error_ = "unknown option '" + name + "'";
        } else if (!*row->value) {
            // Tests for the sign rather than for a value, so "--json=" is refused too.
            if (equals != std::string::npos)
                error_ = "option " + name + " takes no value";
            else
                error_ = row->take(options_, {});
        } else if (equals != std::string::npos) {
            // The value may be empty here; the handler decides whether that is allowed.
            error_ = row->take(options_, arg.substr(equals + 1));
        } else if (i + 1 < args.size()) {
            // Advancing i consumes the value, so the loop does not see it again. It is taken as it
            // stands, even if it begins with two dashes.
            error_ = row->take(options_, args[++i]);
        } else {
            error_ = "option " + name + " needs " + row->value;
        }
    }
}

// A second name is an error, not a replacement. An empty name is refused at once, because an empty
// log in the options means that none was given.
void TripOptionParser::takeLog(const std::string& path) {
    if (!options_.log.empty())
        error_ = "one log at a time: '" + options_.log + "' and '" + path + "'";
    else if (path.empty())
        error_ = "the log's name is empty";
    else
        options_.log = path;
}

// The ranges and defaults quoted in this text are plain literals. They have to follow the handlers
// above and the initial values in TripOptions, such as 5,30,200 for the track rules, and a new
// table row needs its own entry here.
std::string TripOptionParser::usage() {
    return "Usage: korvantix-trip [options] LOG.nm\n"
           "Replays an NMEA log through the dashboard's counters, as the program does every\n"
           "250 ms, and prints the fields' value texts and counter values at the end.\n"
           "\n"
           "  --field MEANING         a field showing MEANING: its number (0-61) or its name,\n"
           "                          e.g. Odometer, \"Average Speed\", \"Max Speed\",\n"
           "                          \"Time To Accel\", \"Min Time To Accel\", \"Travel Time\",\n"
           "                          \"Min Travel Time\"; repeatable; without it the\n"
           "                          default nine-cell dashboard\n"
           "  --every N               also print the fields every N ticks (4 ticks = 1 s)\n"
           "  --accel-target KMH      the speed the acceleration timers run to (default 100)\n"
           "  --travel-target METRES  the distance the travel timers cover (default 402)\n"
           "  --layout FILE.fl        the dashboard of a layout file, with the counters it\n"
           "                          saved, instead of --field\n"
           "  --save-layout FILE.fl   save the dashboard with its counters after the replay\n"
           "  --settings FILE.set     read a settings file first: its counter targets, rest\n"
           "                          threshold and minimum times\n"
           "  --save-settings FILE.set\n"
           "                          save the settings after the replay, with the minimum\n"
           "                          times it reached (on those of --settings, else on\n"
           "                          the program's defaults)\n"
           "  --current-track FILE.tr record the drive into FILE.tr as the program records\n"
           "                          the current track (appending to what is there), and\n"
           "                          print the points accepted and written\n"
           "  --track-rules ANGLE,STEP,ANYWAY\n"
           "                          the recorder's rules: a point when the track turns by\n"
           "                          more than ANGLE degrees, looked at every STEP metres,\n"
           "                          at the latest every ANYWAY metres (default 5,30,200)\n"
           "  --csv-folder DIR        write the four CSV trip logs log1.csv to log4.csv\n"
           "                          there, with the periods and columns of --settings\n"
           "                          (else the defaults: every column off)\n"
           "  --json                  one JSON object per report, one report per line\n"
           "  --language en|ru        value texts in English (default) or Russian\n"
           "  --help                  this text\n";
}

} // namespace korv::trip
