/*
 * Feeds argument lists to OptionParser and checks either the ToolOptions it produces or the reason
 * it gives for refusing. The tests are driven by tables: accepted rows spell out the expected
 * values, defaults included, and refused rows name a fragment of the error text. Each row builds
 * its own parser, so rows share no state and can be added or reordered freely. Decoding a file and
 * reading from a port or a replay have separate tables, because they fill different fields and the
 * parser refuses to mix them.
 */
#include "tools/nmea/OptionParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korv::nmea {
namespace {

// Brackets make empty arguments and the borders between arguments visible in failure messages:
// {"--chunk", ""} becomes [--chunk][]. An empty list gives an empty text.
std::string shown(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& a : args)
        text += "[" + a + "]";
    return text;
}

// Everything after args is an expected result, so options left out of args still need their
// default: no arguments at all means no JSON, chunk 4096, input "-" and no help.
struct GoodCase {
    std::vector<std::string> args;
    bool json;
    size_t chunk;
    std::string input;
    bool help;
};

TEST(NmeaOptionParser, AcceptsTheDocumentedForms) {
    // 16777216 (2^24) is the largest chunk accepted; the refusal table holds its neighbour
    // 16777217. The "-h" row shows that asking for help does not stop the file name from being
    // stored.
    const GoodCase cases[] = {
        {{}, false, 4096, "-", false},
        {{"-"}, false, 4096, "-", false},
        {{"trip.nm"}, false, 4096, "trip.nm", false},
        {{"--json", "trip.nm"}, true, 4096, "trip.nm", false},
        {{"trip.nm", "--json"}, true, 4096, "trip.nm", false},
        {{"--chunk", "1", "-"}, false, 1, "-", false},
        {{"--chunk=17", "--json"}, true, 17, "-", false},
        {{"--chunk", "16777216"}, false, 16777216, "-", false},
        {{"--help"}, false, 4096, "-", true},
        {{"-h", "x.log"}, false, 4096, "x.log", true},
        // After "--" a name that starts with '-' is a file.
        {{"--", "--json"}, false, 4096, "--json", false},
        {{"--chunk", "0007"}, false, 7, "-", false},
    };
    for (const GoodCase& c : cases) {
        const OptionParser p(c.args);
        // The qualifier is needed because the new variable hides the function of the same name
        // from its own initializer on.
        const std::string shown = nmea::shown(c.args);
        // Fatal, because the options of a refused command line are not worth comparing; this ends
        // the whole test, not just the row.
        ASSERT_TRUE(p.ok()) << shown << ": " << p.error();
        EXPECT_EQ(p.options().json, c.json) << shown;
        EXPECT_EQ(p.options().chunk, c.chunk) << shown;
        EXPECT_EQ(p.options().input, c.input) << shown;
        EXPECT_EQ(p.options().help, c.help) << shown;
    }
}

// messagePart is searched for anywhere in the error, so it must not be empty: an empty text is
// found in every message and would check nothing.
struct BadCase {
    std::vector<std::string> args;
    std::string messagePart;
};

// Taking the array by reference lets the compiler deduce N, so tables of different lengths need no
// separate count. Both checks are non-fatal, and one bad row does not hide the next.
template <size_t N> void expectRefused(const BadCase (&cases)[N]) {
    for (const BadCase& c : cases) {
        const OptionParser p(c.args);
        EXPECT_FALSE(p.ok()) << shown(c.args);
        EXPECT_NE(p.error().find(c.messagePart), std::string::npos)
            << shown(c.args) << " gave: " << p.error();
    }
}

TEST(NmeaOptionParser, RefusesBadCommandLinesWithAReason) {
    // An option's value is taken as it stands: "-5" is a bad chunk size, not an unknown option,
    // and "--chunk=" has an empty value rather than borrowing "a.log". The long run of nines
    // exceeds 64 bits and must be refused, not wrapped into range. An explicit "-" counts as the
    // one input file.
    const BadCase cases[] = {
        {{"--jsn"}, "unknown option '--jsn'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--chunk"}, "--chunk needs"},
        {{"--chunk", "0"}, "not '0'"},
        {{"--chunk", "-5"}, "not '-5'"},
        {{"--chunk", "12k"}, "not '12k'"},
        {{"--chunk", ""}, "not ''"},
        {{"--chunk=", "a.log"}, "not ''"},
        {{"--chunk", "16777217"}, "not '16777217'"},
        {{"--chunk", "99999999999999999999999"}, "from 1 to"},
        {{"a.log", "b.log"}, "only one input file"},
        {{"-", "b.log"}, "only one input file"},
        {{""}, "file name is empty"},
    };
    expectRefused(cases);
}

struct LibraryCase {
    std::vector<std::string> args;
    ToolOptions expected;
};

// The default arguments are the values the parser must yield when an option is omitted:
// port("COM1:") expects 4800 baud, no recording and 0 polls. Since "--polls 0" is refused, 0 can
// only mean that no limit was given.
ToolOptions port(std::string name, uint32_t baud = 4800, std::string record = "",
                 uint64_t polls = 0) {
    ToolOptions o;
    o.source = ToolOptions::Source::Port;
    o.port = std::move(name);
    o.baud = baud;
    o.record = std::move(record);
    o.polls = polls;
    return o;
}

// Port and baud keep the defaults of ToolOptions, and the test compares them too, so a replay must
// leave them untouched. The three bools stand in the order reverse, loop, fast; swapping them
// still compiles.
ToolOptions replay(std::string path, double speed = 1.0, bool reverse = false, bool loop = false,
                   bool fast = false, std::string record = "", uint64_t polls = 0) {
    ToolOptions o;
    o.source = ToolOptions::Source::Replay;
    o.replay = std::move(path);
    o.speed = speed;
    o.reverse = reverse;
    o.loop = loop;
    o.fast = fast;
    o.record = std::move(record);
    o.polls = polls;
    return o;
}

TEST(NmeaOptionParser, AcceptsTheReceiverAndReplayForms) {
    // Names are expected as typed: "com9" is not turned into "COM9:". Options may precede the one
    // they belong to, as "--baud=38400" does, so their compatibility can be judged only once all
    // arguments are known.
    const LibraryCase cases[] = {
        {{"--port", "COM1:"}, port("COM1:")},
        {{"--port=com9"}, port("com9")},
        {{"--port", "/dev/ttyUSB0", "--baud", "9600"}, port("/dev/ttyUSB0", 9600)},
        {{"--baud=38400", "--port", "./tty"}, port("./tty", 38400)},
        {{"--port", "gpsd"}, port("gpsd")},
        {{"--port", "gpsd:carpc:3000"}, port("gpsd:carpc:3000")},
        {{"--port=192.168.1.5:10110"}, port("192.168.1.5:10110")},
        {{"--port", "COM2:", "--record", "out.nm", "--polls", "12"},
         port("COM2:", 4800, "out.nm", 12)},
        {{"--replay", "a.nm"}, replay("a.nm")},
        {{"--replay", "a.NM", "--speed", "0.25"}, replay("a.NM", 0.25)},
        {{"--speed=4", "--reverse", "--loop", "--fast", "--replay=x/a.nm"},
         replay("x/a.nm", 4.0, true, true, true)},
        {{"--replay", "a.nm", "--record", "b.nm", "--polls=1"},
         replay("a.nm", 1.0, false, false, false, "b.nm", 1)},
        {{"--replay", "a.nm", "--speed", "1000"}, replay("a.nm", 1000.0)},
    };
    for (const LibraryCase& c : cases) {
        const OptionParser p(c.args);
        const std::string shown = nmea::shown(c.args);
        ASSERT_TRUE(p.ok()) << shown << ": " << p.error();
        const ToolOptions& got = p.options();
        const ToolOptions& want = c.expected;
        EXPECT_EQ(got.source, want.source) << shown;
        EXPECT_EQ(got.port, want.port) << shown;
        EXPECT_EQ(got.baud, want.baud) << shown;
        EXPECT_EQ(got.replay, want.replay) << shown;
        // Exact comparison works because 0.25, 1, 4 and 1000 have exact binary forms; a row with
        // 0.1 would also rely on the parser rounding as the compiler does.
        EXPECT_EQ(got.speed, want.speed) << shown;
        EXPECT_EQ(got.reverse, want.reverse) << shown;
        EXPECT_EQ(got.loop, want.loop) << shown;
        EXPECT_EQ(got.fast, want.fast) << shown;
        EXPECT_EQ(got.record, want.record) << shown;
        EXPECT_EQ(got.polls, want.polls) << shown;
    }
}

TEST(NmeaOptionParser, RefusesBadReceiverAndReplayOptions) {
    // The first rows try values just outside the limits, such as COM0: and COM10: around COM1: to
    // COM9:, or speed 1001 above 1000. "nan" has its own row because it fails every comparison, so
    // a plain range test could let it through. Later rows pair options with the wrong source, and
    // "--fast=1" is unknown because a flag takes no value.
    const BadCase cases[] = {
        {{"--port"}, "--port needs"},
        {{"--port", "COM0:"}, "not 'COM0:'"},
        {{"--port", "COM10:"}, "not 'COM10:'"},
        {{"--port", "ttyUSB0"}, "COM1: to COM9:, the path"},
        {{"--port", "host:0"}, "not 'host:0'"},
        {{"--port", "gpsd:"}, "not 'gpsd:'"},
        {{"--port", "gpsd2"}, "gpsd, gpsd:HOST:PORT or HOST:PORT"},
        {{"--port", ""}, "not ''"},
        {{"--port", "COM1:", "--baud", "12345"}, "not '12345'"},
        {{"--port", "COM1:", "--baud", "0"}, "not '0'"},
        {{"--port", "COM1:", "--baud", "-4800"}, "not '-4800'"},
        {{"--port", "COM1:", "--baud", "99999999999"}, "--baud wants a standard rate"},
        {{"--replay", "a.nm", "--speed", "0"}, "not '0'"},
        {{"--replay", "a.nm", "--speed", "-1"}, "not '-1'"},
        {{"--replay", "a.nm", "--speed", "nan"}, "not 'nan'"},
        {{"--replay", "a.nm", "--speed", "inf"}, "not 'inf'"},
        {{"--replay", "a.nm", "--speed", "1001"}, "at most 1000"},
        {{"--replay", "a.nm", "--speed", "2x"}, "not '2x'"},
        {{"--replay", "a.nm", "--polls", "0"}, "not '0'"},
        {{"--replay", "a.nm", "--polls", "many"}, "not 'many'"},
        {{"--replay", ""}, "--replay needs a file name"},
        {{"--replay", "a.nm", "--record", ""}, "--record needs a file name"},
        {{"--replay", "a.nm", "--port", "COM1:"}, "cannot be used together"},
        {{"--replay", "a.nm", "--replay", "b.nm"}, "--replay can be given only once"},
        {{"--port", "COM1:", "--port", "COM2:"}, "--port can be given only once"},
        {{"--replay", "a.nm", "b.nm"}, "a FILE cannot be given with --replay"},
        {{"trip.nm", "--port", "COM1:"}, "a FILE cannot be given with --port"},
        {{"--port", "COM1:", "--speed", "2"}, "--speed works only with --replay"},
        {{"--port", "COM1:", "--fast"}, "--fast works only with --replay"},
        {{"--port", "COM1:", "--reverse"}, "--reverse works only with --replay"},
        {{"--port", "COM1:", "--loop"}, "--loop works only with --replay"},
        {{"--replay", "a.nm", "--baud", "9600"}, "--baud works only with --port"},
        {{"--replay", "a.nm", "--chunk", "10"}, "--chunk works only with a FILE"},
        {{"--fast", "trip.nm"}, "--fast works only with --replay"},
        {{"--record", "out.nm", "trip.nm"}, "--record works only with --port or --replay"},
        {{"--polls", "3"}, "--polls works only with --port or --replay"},
        {{"--fast=1", "--replay", "a.nm"}, "unknown option '--fast=1'"},
    };
    expectRefused(cases);
}

TEST(NmeaOptionParser, UsageExplainsTheTailOfLineEnds) {
    const std::string usage = OptionParser::usage();
    // Only these fragments are fixed and the rest of the wording is free, but a line break between
    // "83" and "characters" would fail the search.
    EXPECT_NE(usage.find("83 characters"), std::string::npos);
    EXPECT_NE(usage.find("--chunk N"), std::string::npos);
    EXPECT_NE(usage.find("--json"), std::string::npos);
}

} // namespace
} // namespace korv::nmea
