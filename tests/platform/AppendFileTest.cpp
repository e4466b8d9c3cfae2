// A file that only grows by whole records: created when missing, never truncated on opening,
// a cut-short write taken back, and a save over it noticed.

#include "platform/AppendFile.h"

#include "platform/FileSizeLimit.h"
#include "positioning/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

using korv::AppendFile;

// Checks a file that stays open and grows at its end, the way a track or log is recorded. open
// creates or reopens the file, append adds a whole piece or nothing, and stillAtPath tells whether
// the path still leads to the open file. The tests read the file back from disk, under a size
// limit where a write has to fail, and use rename and remove to take the path away.
TEST(AppendFileTest, OpensForAppendingWithoutLosingWhatIsThere) {
    korvtest::TempFolder temp("korv-append");
    const std::string path = temp.file("CurTrack.tr");
    AppendFile file;
    ASSERT_TRUE(file.open(path));
    EXPECT_TRUE(file.append("\r\nfirst"));
    // Opened again without closing first: the object switches to the new opening and the first
    // record stays.
    ASSERT_TRUE(file.open(path));
    EXPECT_TRUE(file.append("\r\nsecond"));
    // 7 bytes of the first record, CR LF included, and 8 of the second.
    EXPECT_EQ(file.size(), 15);
    EXPECT_EQ(file.tail(6), "second");
    // Asking for more than the file holds gives the whole content.
    EXPECT_EQ(file.tail(100), "\r\nfirst\r\nsecond");
    // Keeps exactly the first record, and the next append must land at the new end, not at the old
    // one.
    ASSERT_TRUE(file.truncate(7));
    EXPECT_TRUE(file.append("!"));
    file.close();
    EXPECT_EQ(korvtest::readFile(path), "\r\nfirst!");
    EXPECT_FALSE(file.append("x"));
}

TEST(AppendFileTest, FolderOrMissingFolderIsRefusedWithTheReason) {
    korvtest::TempFolder temp("korv-append");
    AppendFile file;
    EXPECT_FALSE(file.open(temp.path().string()));
    EXPECT_FALSE(file.error().empty());
    EXPECT_FALSE(file.open(temp.file("gone/CurTrack.tr")));
    // The system's own text for the error. It also shows that open creates a missing file but not
    // a missing folder.
    EXPECT_EQ(file.error(), "No such file or directory");
    EXPECT_FALSE(file.isOpen());
}

TEST(AppendFileTest, WriteCutShortIsTakenBack) {
    korvtest::TempFolder temp("korv-append");
    const std::string path = temp.file("log1.csv");
    AppendFile file;
    ASSERT_TRUE(file.open(path));
    ASSERT_TRUE(file.append("header\n"));
    {
        // The header takes 7 bytes, so only 5 of the 9 bytes of "line one" fit under the limit of
        // 12. Those 5 have to be removed again, or the next line would continue a broken one.
        korvtest::FileSizeLimit limit(12);
        EXPECT_FALSE(file.append("line one\n"));
        EXPECT_FALSE(file.error().empty());
        EXPECT_FALSE(file.append("line two\n"));
    }
    EXPECT_EQ(korvtest::readFile(path), "header\n");
    // The limit ended with the block above, and the same open file takes new lines without being
    // opened again.
    EXPECT_TRUE(file.append("line three\n"));
    EXPECT_EQ(korvtest::readFile(path), "header\nline three\n");
}

TEST(AppendFileTest, SaveOverTheFileOrItsRemovalIsNoticed) {
    korvtest::TempFolder temp("korv-append");
    const std::string path = temp.file("CurTrack.tr");
    AppendFile file;
    ASSERT_TRUE(file.open(path));
    EXPECT_TRUE(file.stillAtPath());
    korvtest::writeFile(temp.file("CurTrack.tr.new"), "saved");
    // The rename puts another file at the path, while the open one lives on without a name.
    // Appending would go to that old file, so the owner has to open the path again.
    std::filesystem::rename(temp.file("CurTrack.tr.new"), path);
    EXPECT_FALSE(file.stillAtPath());
    ASSERT_TRUE(file.open(path));
    EXPECT_TRUE(file.stillAtPath());
    std::filesystem::remove(path);
    EXPECT_FALSE(file.stillAtPath());
}

} // namespace
