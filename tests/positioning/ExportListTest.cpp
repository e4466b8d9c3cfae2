// libsentrel2.so exports its twelve functions and nothing else.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

namespace {

// Runs nm on the built shared library, collects the names of its defined dynamic symbols and
// compares them with a fixed list. Without nm the test is skipped, but a missing library is a
// failure.
TEST(ExportListTest, TheLibraryDefinesExactlyTheTwelveFunctions) {
    if (std::system("command -v nm > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "nm is missing";
    const std::string library = std::string(KORV_BIN_DIR) + "/libsentrel2.so";
    ASSERT_TRUE(std::filesystem::exists(library)) << library;

    const std::string command = "nm -D --defined-only '" + library + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, got);
    // pclose returns the command's exit status, so an nm that failed is not taken for a library
    // without exports.
    ASSERT_EQ(::pclose(pipe), 0) << output;

    std::set<std::string> names;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string address, type, name;
        // The third word of a line is the symbol; lines with fewer words are ignored.
        if (words >> address >> type >> name)
            names.insert(name);
    }
    const std::set<std::string> expected = {
        "NMEA_InitCom",       "NMEA_InitFile",   "NMEA_DetachComOrFile",  "NMEA_Parse",
        "NMEA_ParseGetTypes", "NMEA_GetGPSInfo", "NMEA_StartNMEAWriting", "NMEA_StopNMEAWriting",
        "NMEA_GetStatus",     "NMEA_GetOptions", "NMEA_SetOptions",       "NMEA_ToTarnwhelm",
    };
    // Comparing whole sets catches a stray export as well as a lost one.
    EXPECT_EQ(names, expected);
}

} // namespace
