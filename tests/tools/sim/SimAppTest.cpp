/*
 * Runs the simulator in process with command-line arguments and checks its exit code, its two
 * output streams and the files it leaves in a scratch folder. The log goes to the file of --output
 * or else to standard output, and the truth table goes beside the log unless --truth names another
 * place. Failed runs must leave the folder as it was.
 */
#include "tools/sim/SimLogReader.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>

using namespace simtest;
using korv::sim::SimApp;

namespace {

// Binary mode keeps CR LF as given. The temporary stream closes at the end of the statement, so
// the text can be read back at once.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class SimAppFiles : public ::testing::Test {
  protected:
    ScratchFolder folder;
};

TEST_F(SimAppFiles, WritesTheLogAndItsTruthBesideIt) {
    const std::string log = folder.file("demo.nm");
    const RunResult r = runSim({"--duration", "60", "--output", log});
    ASSERT_EQ(r.code, SimApp::kOk) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    const auto rows = csvRows(readFile(log + ".truth.csv"));
    ASSERT_EQ(rows.size(), 60u);
    EXPECT_EQ(epochs(readFile(log)).size(), 60u);
    for (const char* column :
         {"utc", "fix", "lat", "lon", "true_lat", "true_lon", "speed_knots", "course_deg",
          "altitude_m", "satellites_in_view", "satellites_used", "hdop"})
        EXPECT_TRUE(rows[0].count(column)) << column;
    EXPECT_EQ(rows[0].at("utc"), "2026-06-01T08:00:00Z");
    // A row that dropped the separators of its empty cells would have a smaller count here.
    EXPECT_EQ(rows[0].at("#cells"), rows[59].at("#cells"));
    // Nothing is left behind under a temporary name.
    EXPECT_EQ(folder.names().size(), 2u);
}

TEST_F(SimAppFiles, StandardOutputGetsTheSameBytesAsAFile) {
    const std::vector<std::string> args = {"--duration", "120", "--seed", "5", "--pgrmz"};
    auto withFile = args;
    withFile.insert(withFile.end(),
                    {"--output", folder.file("a.nm"), "--truth", folder.file("t.csv")});
    const RunResult toFile = runSim(withFile);
    const RunResult toStdout = runSim(args);
    ASSERT_EQ(toFile.code, 0) << toFile.err;
    ASSERT_EQ(toStdout.code, 0) << toStdout.err;
    EXPECT_EQ(toStdout.out, readFile(folder.file("a.nm")));
    EXPECT_EQ(csvRows(readFile(folder.file("t.csv"))).size(), 120u);
    // An explicit --truth replaces the default name; it does not add a second table.
    EXPECT_FALSE(std::filesystem::exists(folder.file("a.nm.truth.csv")));
}

TEST_F(SimAppFiles, UnwritableOutputsFailWithAMessageAndKeepTheOldFiles) {
    const std::string log = folder.file("kept.nm");
    writeText(log, "old log\r\n");
    writeText(log + ".truth.csv", "old truth\n");
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // The missing folder and the bare folder path fail on opening. /dev/full opens normally and
    // refuses the data with "No space left", which covers errors that show only while writing.
    const Case cases[] = {
        {{"--output", folder.file("missing/x.nm")},
         "cannot write '" + folder.file("missing/x.nm") + "'"},
        {{"--output", log, "--truth", folder.file("missing/t.csv")}, "missing/t.csv"},
        {{"--output", folder.file("")}, "cannot write"},
        {{"--output", "/dev/full", "--truth", folder.file("t.csv")}, "'/dev/full': No space left"},
        {{"--output", log, "--truth", "/dev/full"}, "'/dev/full'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mentions);
        auto args = c.args;
        args.insert(args.end(), {"--duration", "3000"});
        const RunResult r = runSim(args);
        EXPECT_EQ(r.code, SimApp::kWriteFailed);
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        // The old log must survive even when only the truth table fails, so neither file may be
        // replaced before both are written.
        EXPECT_EQ(readFile(log), "old log\r\n");
        EXPECT_EQ(readFile(log + ".truth.csv"), "old truth\n");
        // The two names are the old log and its truth; t.csv from the /dev/full case must not
        // remain either.
        EXPECT_EQ(folder.names().size(), 2u) << "a temporary file was left behind";
    }
}

TEST_F(SimAppFiles, ABadCommandLineWritesNothing) {
    const std::string log = folder.file("x.nm");
    const RunResult r = runSim({"--output", log, "--interval", "20"});
    EXPECT_EQ(r.code, SimApp::kBadUsage);
    EXPECT_NE(r.err.find("--interval must be"), std::string::npos);
    EXPECT_NE(r.err.find("--help"), std::string::npos);
    EXPECT_TRUE(folder.names().empty());
}

TEST(SimApp, HelpListsTheOptions) {
    const RunResult r = runSim({"--help"});
    EXPECT_EQ(r.code, SimApp::kOk);
    for (const char* option :
         {"--duration", "--interval", "--start", "--start-time", "--noise", "--seed", "--pgrmz",
          "--no-fix", "--decimals", "--output", "--truth"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST(SimApp, NumbersKeepTheirPointUnderADecimalCommaLocale) {
    const char* locales[] = {"ru_RU.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"};
    // Copied into a string because a later setlocale call may overwrite the text its result points
    // to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    bool switched = false;
    for (const char* name : locales)
        if (std::setlocale(LC_ALL, name)) {
            switched = true;
            break;
        }
    if (!switched)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    // In such a locale printf writes 10.8 as 10,8, and that comma would split one NMEA or CSV
    // field into two.
    const RunResult underComma = runSim({"--duration", "60", "--pgrmz"});
    // Restored before the second run, which needs the point, and before later tests in the same
    // process.
    std::setlocale(LC_ALL, before.c_str());
    const RunResult underC = runSim({"--duration", "60", "--pgrmz"});
    EXPECT_EQ(underComma.out, underC.out);
}

} // namespace
