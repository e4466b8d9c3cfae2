// korvantix-trip and the files the user names: a name that is not UTF-8 is saved and loaded
// under its own bytes, and a log that another replay holds is refused with that reason.

#include "TripRun.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using triptest::counters;
using triptest::Folder;
using triptest::trip;

class TripFileNamesTest : public ::testing::Test {
  protected:
    std::string drive() {
        return triptest::simulate(folder, "drive.nm", {"--duration", "120", "--no-fix", "5"});
    }

    Folder folder;
};

// Qt's own conversion made "bad\xff.fl" into "bad\xef\xbf\xbd.fl", overwrote a file of that
// name and could not load the layout again.
TEST_F(TripFileNamesTest, ANameThatIsNotUtf8IsSavedAndLoadedUnderItsOwnBytes) {
    const std::string log = drive();
    const std::string layout = folder.file("bad\xff.fl");
    const std::string settings = folder.file("bad\xfe.set");
    const std::string lookalike = folder.write("bad\xef\xbf\xbd.fl", "someone else's file");
    const auto first = trip({"--json", "--field", "Odometer", "--save-layout", layout,
                             "--save-settings", settings, log});
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(layout));
    EXPECT_TRUE(std::filesystem::is_regular_file(settings));
    EXPECT_EQ(korvtest::readFile(lookalike), "someone else's file");

    const auto second = trip({"--json", "--layout", layout, "--settings", settings, log});
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_NEAR(counters(second.reports().back(), 0)["distance_m"].toDouble(),
                2.0 * counters(first.reports().back(), 0)["distance_m"].toDouble(), 1.0);
}

TEST_F(TripFileNamesTest, ALogNamedInBytesThatAreNotUtf8IsReplayed) {
    const std::string log = drive();
    const std::string renamed = folder.file("drive\xff.nm");
    std::filesystem::rename(log, renamed);
    const auto run = trip({"--json", "--field", "Odometer", renamed});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_GT(counters(run.reports().back(), 0)["distance_m"].toDouble(), 100.0);
}

TEST_F(TripFileNamesTest, ALogInUseByAnotherReplayIsRefusedWithThatReason) {
    const std::string log = drive();
    const int holder = ::open(log.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    const auto run = trip({"--json", log});
    ::close(holder);
    EXPECT_NE(run.code, 0);
    EXPECT_NE(run.err.find("another replay or recording is using it"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("*.nm"), std::string::npos) << run.err;
}

} // namespace
