// Resolving "COMn:" names to devices: the built-in order, the user's table file and the
// environment, each overriding the one before.

#include "positioning/ComPortTable.h"

#include "positioning/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

using sentrel::ComPortTable;

// Checks how a COM port number becomes a device path. A table starts from defaults(), read() lays
// text lines over it, and forUser() adds the user's file and then the KORVANTIX_COMn variables.
// The tests that look for the user's file set the environment variables first, because the path is
// worked out from them at the call.
TEST(ComPortTableTest, DefaultsPutUsbReceiversFirst) {
    const ComPortTable table = ComPortTable::defaults();
    EXPECT_EQ(table.device(1), "/dev/ttyUSB0");
    EXPECT_EQ(table.device(2), "/dev/ttyACM0");
    EXPECT_EQ(table.device(9), "/dev/serial0");
    // Numbers run from 1, so 0 gives an empty result, as does 11, one past the last default.
    EXPECT_FALSE(table.device(0));
    EXPECT_EQ(table.device(10), "gpsd") << "the network port";
    EXPECT_FALSE(table.device(11));
}

TEST(ComPortTableTest, TableLinesOverrideTheDefaults) {
    ComPortTable table = ComPortTable::defaults();
    // Accepted lines may be indented, use lower case, omit the colon or end in a # comment.
    // "COMx", "COM3:" and the garbage line are skipped without stopping the read.
    std::istringstream text("# receivers of this car PC\n"
                            "COM1: /dev/gps0\n"
                            "  com2   /dev/ttyS4   # the dash unit\n"
                            "COM12: /dev/ttyUSB7\n"
                            "COMx: /dev/nothing\n"
                            "COM3:\n"
                            "garbage line\n");
    table.read(text);
    EXPECT_EQ(table.device(1), "/dev/gps0");
    EXPECT_EQ(table.device(2), "/dev/ttyS4");
    EXPECT_EQ(table.device(3), "/dev/ttyUSB1") << "a line without a device changes nothing";
    EXPECT_EQ(table.device(12), "/dev/ttyUSB7");
}

TEST(ComPortTableTest, UserFileThenEnvironment) {
    korvtest::TempFolder folder;
    ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
    EXPECT_EQ(ComPortTable::userTablePath(), folder.file("Tarnwhelm/serial-ports"));
    std::filesystem::create_directories(folder.file("Tarnwhelm"));
    // COM5 is also set in the environment below, so only COM4 shows the file's value.
    korvtest::writeFile(folder.file("Tarnwhelm/serial-ports"),
                        "COM4: /dev/from-file\nCOM5: /dev/also-file\n");
    ::setenv("KORVANTIX_COM5", "/dev/from-environment", 1);

    const ComPortTable table = ComPortTable::forUser();
    EXPECT_EQ(table.device(4), "/dev/from-file");
    EXPECT_EQ(table.device(5), "/dev/from-environment");
    EXPECT_EQ(table.device(1), "/dev/ttyUSB0");
    ::unsetenv("KORVANTIX_COM5");
}

TEST(ComPortTableTest, WithoutXdgTheTableLivesUnderHomeConfig) {
    korvtest::TempFolder folder;
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", folder.path().c_str(), 1);
    EXPECT_EQ(ComPortTable::userTablePath(), folder.file(".config/Tarnwhelm/serial-ports"));
    ::setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    // A relative XDG_CONFIG_HOME counts as unset, so the path still falls back to HOME.
    EXPECT_EQ(ComPortTable::userTablePath(), folder.file(".config/Tarnwhelm/serial-ports"));
}

} // namespace
