// Putting the program's files on disk: a save either replaces the old file with the whole new
// content or leaves it exactly as it was, and loading refuses what cannot be one of them.

#include "app/files/ArchiveFile.h"

#include "app/support/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using korv::ArchiveFile;
using Status = korv::ArchiveFile::LoadStatus;

TEST(ArchiveFileTest, SaveReplacesTheWholeFile) {
    korvtest::TempHome home;
    const std::string path = home.file("a.set");
    korvtest::writeFile(path, std::string(5000, 'o'));
    const std::vector<uint8_t> bytes = korvtest::bytesOf("new");
    QString reason;
    ASSERT_TRUE(ArchiveFile::save(QString::fromStdString(path), bytes, &reason));
    EXPECT_EQ(korvtest::readFile(path), "new");
    std::vector<uint8_t> back;
    EXPECT_EQ(ArchiveFile::load(QString::fromStdString(path), back), Status::Read);
    EXPECT_EQ(back, bytes);
    // No temporary file is left beside it: the folder holds Documents and the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.folder.path()),
                            std::filesystem::directory_iterator()),
              2);
}

TEST(ArchiveFileTest, FailedSaveLeavesTheOldFileAndGivesTheReason) {
    korvtest::TempHome home;
    const std::string path = home.file("a.set");
    constexpr long kNoLimit = -1;
    struct Case {
        const char* what;
        std::string target;
        std::size_t size;
        long sizeLimit; // bytes a file may grow to while saving
    };
    const Case cases[] = {
        {"folder missing", home.file("none/a.set"), 10, kNoLimit},
        {"target is a folder", home.file("Documents"), 10, kNoLimit},
        {"the disk takes only part of it", path, 5000, 100},
        {"nothing may be written at all", path, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        korvtest::writeFile(path, "old content");
        QString reason;
        bool saved = true;
        {
            std::optional<korvtest::FileSizeLimit> limit;
            if (c.sizeLimit != kNoLimit)
                limit.emplace(static_cast<rlim_t>(c.sizeLimit));
            saved = ArchiveFile::save(QString::fromStdString(c.target),
                                      std::vector<uint8_t>(c.size, 'n'), &reason);
        }
        EXPECT_FALSE(saved);
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_EQ(korvtest::readFile(path), "old content");
    }
    EXPECT_FALSE(ArchiveFile::save(QString(), korvtest::bytesOf("x")));
}

// A FIFO without a writer, a device that never ends and a sparse file that claims 2 GB are
// refused at once, without blocking and without reading them into memory.
TEST(ArchiveFileTest, LoadRefusesWhatCannotBeAFile) {
    korvtest::TempHome home;
    korvtest::writeFile(home.file("huge.fl"), "");
    std::filesystem::resize_file(home.file("huge.fl"), ArchiveFile::kMaxSize + 1);
    korvtest::writeFile(home.file("sparse.fl"), "");
    std::filesystem::resize_file(home.file("sparse.fl"), std::uintmax_t{2} << 30);
    korvtest::writeFile(home.file("empty.fl"), "");
    ASSERT_EQ(::mkfifo(home.file("pipe.fl").c_str(), 0600), 0);
    struct Case {
        QString path;
        Status status;
    };
    const Case cases[] = {
        {home.path("missing.fl"), Status::NotFound},
        {home.path("none/missing.fl"), Status::NotFound},
        {QString(), Status::NotFound},
        {home.path("Documents"), Status::NotAFile},
        {home.path("pipe.fl"), Status::NotAFile},
        {QStringLiteral("/dev/zero"), Status::NotAFile},
        {home.path("huge.fl"), Status::TooLarge},
        {home.path("sparse.fl"), Status::TooLarge},
        {home.path("empty.fl"), Status::Read},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        std::vector<uint8_t> bytes{1, 2, 3};
        EXPECT_EQ(ArchiveFile::load(c.path, bytes), c.status);
        if (c.status == Status::Read) {
            EXPECT_TRUE(bytes.empty());
        }
    }
}

TEST(ArchiveFileTest, AFileThatMayNotBeReadIsUnreadableNotMissing) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads any file";
    korvtest::TempHome home;
    korvtest::writeFile(home.file("locked.set"), "content");
    std::filesystem::permissions(home.file("locked.set"), std::filesystem::perms::none);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(ArchiveFile::load(home.path("locked.set"), bytes), Status::Unreadable);
}

} // namespace
