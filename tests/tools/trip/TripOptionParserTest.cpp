// The command line of korvantix-trip: what each option takes, meanings by number and name,
// and the one-line reasons for refusing a command line.

#include "tools/trip/TripOptionParser.h"
#include "tools/trip/MeaningLookup.h"

#include <gtest/gtest.h>

namespace {

using korv::trip::MeaningLookup;
using korv::trip::TripOptionParser;

// The parser tests build a TripOptionParser from a list of arguments and then read ok(), options()
// or error(); the constructor has done all the parsing by then. They cover an accepted command
// line, the defaults, and a table of refusals whose whole error texts are compared. The last test
// calls MeaningLookup::find directly, which turns a number or a name into a meaning number.
TEST(TripOptionParser, TakesEveryOptionInBothSpellings) {
    // --field appears twice, once with a separate value and once with '=', and the values add up
    // in the order given: 14 as it stands, then Max Speed looked up as 25.
    const TripOptionParser parser({"--field", "14", "--field=Max Speed", "--every", "40", "--json",
                                   "--language=ru", "--accel-target", "60", "--travel-target=1000",
                                   "--save-layout", "out.fl", "--settings=system.set", "drive.nm"});
    ASSERT_TRUE(parser.ok()) << parser.error();
    const auto& o = parser.options();
    EXPECT_EQ(o.log, "drive.nm");
    EXPECT_EQ(o.fields, (std::vector<int32_t>{14, 25}));
    EXPECT_EQ(o.every, 40);
    EXPECT_TRUE(o.json);
    EXPECT_EQ(o.language, korv::Language::Russian);
    EXPECT_EQ(o.accelTargetKmh, 60.0);
    EXPECT_EQ(o.travelTargetMetres, 1000.0);
    EXPECT_EQ(o.saveLayout, "out.fl");
    EXPECT_EQ(o.settings, "system.set");
    // --layout gets a parser of its own because it is refused next to --field, which the command
    // line above uses.
    EXPECT_EQ(TripOptionParser({"--layout", "in.fl", "drive.nm"}).options().layout, "in.fl");
}

TEST(TripOptionParser, DefaultsAndTheEndOfOptions) {
    // After -- nothing is read as an option, so a log whose name starts with two dashes can still
    // be given.
    const TripOptionParser parser({"--", "--odd name.nm"});
    ASSERT_TRUE(parser.ok()) << parser.error();
    const auto& o = parser.options();
    EXPECT_EQ(o.log, "--odd name.nm");
    EXPECT_TRUE(o.fields.empty());
    // 0 means --every was left out; it cannot be asked for, since --every 0 is refused.
    EXPECT_EQ(o.every, 0);
    EXPECT_FALSE(o.json);
    EXPECT_EQ(o.language, korv::Language::English);
    EXPECT_TRUE(TripOptionParser({"--help"}).ok()) << "help needs no log";
}

TEST(TripOptionParser, RefusesABadCommandLineSayingWhy) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // 62 and -1 lie just outside 0 to 61, and -1 is taken as the value of --field although it
    // starts with a dash. An empty value, as in --every=, gets another message than a missing one.
    // nan needs care in a range check, as every ordering comparison with it is false.
    const Case cases[] = {
        {{}, "no log given: korvantix-trip [options] LOG.nm"},
        {{"a.nm", "b.nm"}, "one log at a time: 'a.nm' and 'b.nm'"},
        {{""}, "the log's name is empty"},
        {{"--fast", "a.nm"}, "unknown option '--fast'"},
        {{"a.nm", "--field"}, "option --field needs MEANING"},
        {{"--json=1", "a.nm"}, "option --json takes no value"},
        {{"--field", "62", "a.nm"}, "--field: no meaning number 62 (0 to 61)"},
        {{"--field", "-1", "a.nm"}, "--field: no meaning number -1 (0 to 61)"},
        {{"--field", "Warp", "a.nm"}, "--field: no meaning named 'Warp'"},
        {{"--field", "", "a.nm"}, "--field: no meaning named ''"},
        {{"--every", "0", "a.nm"}, "--every needs a whole number of ticks from 1 on, not '0'"},
        {{"--every", "4x", "a.nm"}, "--every needs a whole number of ticks from 1 on, not '4x'"},
        {{"--every=", "a.nm"}, "--every needs a whole number of ticks from 1 on, not ''"},
        {{"--language", "de", "a.nm"}, "--language is en or ru, not 'de'"},
        {{"--accel-target", "0", "a.nm"},
         "--accel-target needs a speed in km/h above 0 and up to 2000, not '0'"},
        {{"--accel-target", "nan", "a.nm"},
         "--accel-target needs a speed in km/h above 0 and up to 2000, not 'nan'"},
        {{"--layout", "a.fl", "--field", "0", "a.nm"},
         "--field and --layout do not go together: the layout file places the fields"},
        {{"--layout=", "a.nm"}, "--layout needs a file name"},
        {{"--save-layout", "", "a.nm"}, "--save-layout needs a file name"},
        {{"--settings", "", "a.nm"}, "--settings needs a file name"},
        {{"--travel-target", "1e9", "a.nm"},
         "--travel-target needs a distance in metres above 0 and up to 1000000, not '1e9'"},
    };
    for (const Case& c : cases) {
        const TripOptionParser parser(c.args);
        EXPECT_FALSE(parser.ok());
        EXPECT_EQ(parser.error(), c.error);
    }
}

TEST(MeaningLookup, FindsMeaningsByNumberNameOrMenuItem) {
    struct Case {
        const char* text;
        int32_t meaning;
    };
    // 0 and 61 are the two ends of the accepted range. Names match whatever their capitals, and
    // two names can lead to one meaning: Avr. speed and Average Speed both give 11.
    const Case cases[] = {
        {"0", 0},
        {"61", 61},
        {"Odometer", 14},
        {"odometer", 14},
        {"Avr. speed", 11},
        {"Average Speed", 11},
        {"Avr.Spd.W.Stops", 22},
        {"Min Time To Accel", 27},
        {"Min.accel.time", 27},
        {"Travel Time", 15},
        {"Traveling time", 15},
        {"Time&Data", 23},
        {"Time&&Data", 23},
        {"Course", 2}, // the menu item decides between 2 and 16
        {"Course(XXX)", 16},
        {"Compass", 20}, // and between 20 and 44
        {"Flat Compass", 44},
        {"Reset For Odometer", 30},
        {"Stop-watch", 61},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(MeaningLookup::find(c.text, error), c.meaning) << c.text << ": " << error;
    }
}

} // namespace
