/*
 * Checks the command line, the JSON and readable output and the exit codes of the NMEA tool at two
 * levels. Most tests call NmeaTool::run() inside the test process with string streams for its
 * output; the last two start the built program through the shell, which brings in real standard
 * input and exit statuses. Both ways end in the same two streams, so the checks read alike. Every
 * call replaces what the previous one left there, so output needed later has to be copied first.
 */
#include "tools/nmea/NmeaTool.h"

#include "MiniJson.h"
#include "NmeaText.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace korv::nmea {
namespace {

namespace fs = std::filesystem;
using test::Json;

class NmeaToolTest : public ::testing::Test {
protected:
    // The process id and the test name keep test processes running side by side apart. Removing
    // the folder first clears what a crashed run with the same id may have left.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("korv-nmea-tool-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Binary mode keeps "\r\n" and odd bytes as given. The stream is a temporary that closes at
    // the end of its statement, so the file is complete before the tool opens it.
    std::string write(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    int run(const std::vector<std::string>& args) {
        out_.str("");
        err_.str("");
        return NmeaTool::run(args, out_, err_);
    }

    // getline() drops the line ends and gives no empty entry after the last one, so the size is
    // the number of lines printed.
    std::vector<std::string> outLines() const {
        std::vector<std::string> lines;
        std::istringstream in(out_.str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    fs::path dir_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(NmeaToolTest, InputAndCommandLineErrorsExitWithAMessage) {
    const std::string missing = (dir_ / "no-such.nm").string();
    // The case with --chunk 0 names a missing file as well and still expects the usage code: a bad
    // option is reported ahead of a file that cannot be opened.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string messagePart;
    } cases[] = {
        {{missing}, NmeaTool::kExitInput, "cannot open '" + missing + "': No such file"},
        {{"--json", dir_.string()}, NmeaTool::kExitInput, "is a directory"},
        {{"--chunk", "0", missing}, NmeaTool::kExitUsage, "--chunk wants"},
        {{"--verbose"}, NmeaTool::kExitUsage, "unknown option '--verbose'"},
        {{"a.nm", "b.nm"}, NmeaTool::kExitUsage, "only one input file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.args), c.exitCode) << c.messagePart;
        EXPECT_NE(err_.str().find(c.messagePart), std::string::npos) << err_.str();
        EXPECT_EQ(err_.str().rfind("korvantix-nmea: ", 0), 0u) << err_.str();
        EXPECT_TRUE(out_.str().empty()) << out_.str();
    }
}

TEST_F(NmeaToolTest, HelpGoesToStandardOutput) {
    EXPECT_EQ(run({"--help"}), NmeaTool::kExitOk);
    EXPECT_NE(out_.str().find("Usage: korvantix-nmea"), std::string::npos);
    EXPECT_TRUE(err_.str().empty());
}

TEST_F(NmeaToolTest, JsonHasOneValidObjectPerCallThatAcceptedASentence) {
    const std::string path = write("trip.nm", test::sampleEpoch());
    // With one byte per read, no call can complete more than one sentence, so each accepted
    // sentence gets a line of its own.
    ASSERT_EQ(run({"--json", "--chunk", "1", path}), NmeaTool::kExitOk) << err_.str();
    const std::vector<std::string> lines = outLines();
    ASSERT_EQ(lines.size(), 8u); // RMC GGA GSA GSV GSV GSV GLL PGRMZ; the VTG is skipped
    // Every line must carry all of these keys, whichever sentence caused it.
    const char* keys[] = {"bytes", "flags", "fixTime", "utc", "valid", "lat", "lon",
                          "speedKnots", "course", "status", "altitude", "altitudeUnit",
                          "altitudePgrmz", "fixMode", "hdop", "vdop", "pdop",
                          "satellitesUsed", "satellitesInView", "verticalSpeed",
                          "fixInterval", "satellites"};
    for (const std::string& line : lines) {
        Json j;
        ASSERT_NO_THROW(j = Json::parse(line)) << line;
        for (const char* key : keys)
            EXPECT_TRUE(j.has(key)) << key << " missing in " << line;
    }
    const Json rmc = Json::parse(lines[0]);
    // 16 is the bit 0x10 that rmcTimes() in PollLines.h tests for an RMC.
    EXPECT_EQ(rmc["flags"].num(), 16);
    EXPECT_EQ(rmc["utc"].str(), "2011-10-24T12:51:06.000Z");
    EXPECT_EQ(rmc["status"].str(), "A");
    EXPECT_TRUE(rmc["valid"].boolean);
    // The sentence has 3854.5087,N, which is 38 + 54.5087 / 60 degrees. West turns negative:
    // 07726.4523,W is -(77 + 26.4523 / 60).
    EXPECT_NEAR(rmc["lat"].num(), 38.908478333, 1e-9);
    EXPECT_NEAR(rmc["lon"].num(), -77.440871667, 1e-9);
    // Index 5 is the third GSV. Its two satellites join the four of each earlier part, which makes
    // ten, with 28 as the last.
    const Json lastGsv = Json::parse(lines[5]);
    EXPECT_EQ(lastGsv["satellites"].items.size(), 10u);
    EXPECT_EQ(lastGsv["satellites"].items[9]["prn"].num(), 28);
    EXPECT_EQ(Json::parse(lines[7])["altitudePgrmz"].num(), 882);
}

// A fix is the position sentences of one time stamp; its line comes whatever the reads are.
// Here each epoch has RMC and GGA at 12:51:06 and a GLL a second later.
TEST_F(NmeaToolTest, ReadableOutputHasALinePerFix) {
    const std::string path = write("trip.nm", test::sampleEpoch() + test::sampleEpoch());
    // One byte and 13 bytes split sentences in the middle, while 4096 takes both epochs in one
    // read.
    for (const char* chunk : {"1", "13", "4096"}) {
        SCOPED_TRACE(chunk);
        out_.str("");
        ASSERT_EQ(run({"--chunk", chunk, path}), NmeaTool::kExitOk) << err_.str();
        const std::vector<std::string> lines = outLines();
        ASSERT_EQ(lines.size(), 4u) << out_.str();
        EXPECT_EQ(lines[0], "2011-10-24 12:51:06Z A N38 54.50870 W077 26.45230 12.5 kn 271.3 deg "
                            "268.8 M sats 10/10 [GGA,RMC]");
        EXPECT_EQ(lines[1].substr(0, 21), "2011-10-24 12:51:07Z ");
        EXPECT_NE(lines[1].find("[GLL]"), std::string::npos) << lines[1];
        // The time steps back from 12:51:07 to 12:51:06 here, and this still has to start a new
        // fix.
        EXPECT_EQ(lines[2], lines[0]);
    }
}

TEST_F(NmeaToolTest, InputWithoutSentencesPrintsNothing) {
    // The explicit length of 18 is needed because of the zero byte; without it the string would
    // end after "garbage".
    const std::string path = write("noise.nm", std::string("garbage\0\xff\r\n$$$,,,\n", 18));
    EXPECT_EQ(run({"--json", path}), NmeaTool::kExitOk);
    EXPECT_TRUE(out_.str().empty()) << out_.str();
}

// The built program, run as a separate process through the shell.
class NmeaProgramTest : public NmeaToolTest {
protected:
    // The redirections come after the arguments, so a test can pass its own "<" for standard
    // input. A status that is not a normal exit becomes -1, which no case expects.
    int shell(const std::string& arguments) {
        const std::string command = std::string(KORV_BIN_DIR) + "/korvantix-nmea " + arguments +
                                    " >" + (dir_ / "out").string() + " 2>" +
                                    (dir_ / "err").string();
        const int status = std::system(command.c_str());
        out_.str(slurp(dir_ / "out"));
        err_.str(slurp(dir_ / "err"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A file that cannot be opened reads as an empty string.
    static std::string slurp(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(NmeaProgramTest, ReadsStandardInputWithAndWithoutTheDash) {
    const std::string path = write("trip.nm", test::sampleEpoch());
    ASSERT_EQ(shell("--json " + path), 0) << err_.str();
    // Copied because the next shell() call replaces out_.
    const std::string fromFile = out_.str();
    EXPECT_FALSE(fromFile.empty());
    EXPECT_EQ(shell("--json - <" + path), 0) << err_.str();
    EXPECT_EQ(out_.str(), fromFile);
    EXPECT_EQ(shell("--json <" + path), 0) << err_.str();
    EXPECT_EQ(out_.str(), fromFile);
}

TEST_F(NmeaProgramTest, FailuresExitNonZeroWithAMessageOnStandardError) {
    // The exit codes are plain numbers here, which pins the values a calling script sees even if
    // the constants in NmeaTool change.
    const struct {
        std::string arguments;
        int exitCode;
        std::string messagePart;
    } cases[] = {
        {(dir_ / "missing.log").string(), 1, "No such file or directory"},
        {"--json " + dir_.string(), 1, "is a directory"},
        // Standard input that cannot be read: a directory opened by the shell.
        {"- <" + dir_.string(), 1, "cannot read standard input"},
        {"--chunk x", 2, "--chunk wants"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shell(c.arguments), c.exitCode) << c.arguments;
        EXPECT_NE(err_.str().find(c.messagePart), std::string::npos)
            << c.arguments << ": " << err_.str();
    }
}

} // namespace
} // namespace korv::nmea
