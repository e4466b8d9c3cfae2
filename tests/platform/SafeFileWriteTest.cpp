// Replacing a file: the mode of the file replaced is kept, a symbolic link stays a link, a
// leftover temporary of an earlier save that was killed is cleared while a user's file of a
// similar name is not, and the rename is followed by a sync of the folder.

#include "platform/SafeFileWrite.h"

#include "positioning/NmeaLogWriter.h"
#include "positioning/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using korv::SafeFileWrite;
using korvtest::readFile;
using korvtest::writeFile;

std::span<const char> bytes(const std::string& text) { return {text.data(), text.size()}; }

mode_t modeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

class SafeFileWriteTest : public ::testing::Test {
  protected:
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    korvtest::TempFolder folder{"korv-save"};
};

TEST_F(SafeFileWriteTest, TheReplacedFileKeepsItsMode) {
    for (const mode_t mode : {mode_t{0640}, mode_t{0604}, mode_t{0600}}) {
        SCOPED_TRACE(mode);
        const std::string path = folder.file("kept.set");
        writeFile(path, "old");
        ::chmod(path.c_str(), mode);
        const auto result = SafeFileWrite::write(path, bytes("new content"));
        ASSERT_TRUE(result.ok) << result.reason.toStdString();
        EXPECT_TRUE(result.existed);
        EXPECT_EQ(readFile(path), "new content");
        EXPECT_EQ(modeOf(path), mode);
    }
}

TEST_F(SafeFileWriteTest, AReadOnlyFileIsReplacedOnlyByRootAndStaysReadOnly) {
    const std::string path = folder.file("read-only.fl");
    writeFile(path, "old");
    ::chmod(path.c_str(), 0444);
    const auto result = SafeFileWrite::write(path, bytes("new"));
    if (::geteuid() == 0) {
        ASSERT_TRUE(result.ok) << result.reason.toStdString();
        EXPECT_EQ(readFile(path), "new");
    } else {
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.reason, QStringLiteral("Permission denied"));
        EXPECT_EQ(readFile(path), "old");
    }
    EXPECT_EQ(modeOf(path), mode_t{0444});
    EXPECT_EQ(entries(), std::vector<std::string>{"read-only.fl"}) << "no temporary is left";
}

TEST_F(SafeFileWriteTest, ANewFileGetsTheUsualModeLessTheUmask) {
    const mode_t mask = ::umask(027);
    const auto result = SafeFileWrite::write(folder.file("new.set"), bytes("x"));
    ::umask(mask);
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(result.existed);
    EXPECT_EQ(modeOf(folder.file("new.set")), mode_t{0640});
}

TEST_F(SafeFileWriteTest, ALinkStaysALinkAndItsFileIsReplaced) {
    writeFile(folder.file("real.fl"), "old");
    std::filesystem::create_symlink(folder.file("real.fl"), folder.file("link.fl"));
    ASSERT_TRUE(SafeFileWrite::write(folder.file("link.fl"), bytes("new")).ok);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.fl")));
    EXPECT_EQ(readFile(folder.file("real.fl")), "new");
}

// A kill between the link of the temporary and its rename leaves NAME.XXXXXX beside the
// target; the next save of that file clears it. Names that a person would give, foreign
// contents and other targets' temporaries stay.
TEST_F(SafeFileWriteTest, TheNextSaveClearsALeftoverTemporaryOfTheSameFile) {
    const std::string signature = "\x15KORV-ARCHIVE-SIGNATURE";
    const std::string content = signature + " new body";
    writeFile(folder.file("system.set"), signature + " old body");
    writeFile(folder.file("system.set.aB3xYz"), signature + " killed save");
    writeFile(folder.file("system.set.Q7k2Lm"), signature + " another killed save");
    writeFile(folder.file("system.set.backup"), signature + " the user's copy");
    writeFile(folder.file("system.set.BACKUP"), signature + " the user's copy");
    writeFile(folder.file("system.set.x1y2z3"), "someone else's file");
    writeFile(folder.file("other.set.aB3xYz"), signature + " another file's save");
    ASSERT_TRUE(SafeFileWrite::write(folder.file("system.set"), bytes(content)).ok);
    EXPECT_EQ(entries(), (std::vector<std::string>{"other.set.aB3xYz", "system.set",
                                                   "system.set.BACKUP", "system.set.backup",
                                                   "system.set.x1y2z3"}));
    EXPECT_EQ(readFile(folder.file("system.set")), content);
}

TEST_F(SafeFileWriteTest, WhatCannotBeReplacedIsRefusedWithTheSystemsReason) {
    std::filesystem::create_directories(folder.file("folder.fl"));
    ASSERT_EQ(::mkfifo(folder.file("pipe.fl").c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* reason;
        bool existed;
    } cases[] = {
        {folder.file("folder.fl"), "Is a directory", true},
        {folder.file("pipe.fl"), "Invalid argument", true},
        {folder.file("missing/new.fl"), "No such file or directory", false},
        {"", "No such file or directory", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto result = SafeFileWrite::write(c.path, bytes("x"));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.existed, c.existed);
        EXPECT_EQ(result.reason, QString::fromLatin1(c.reason));
    }
    EXPECT_TRUE(std::filesystem::is_fifo(folder.file("pipe.fl")));
}

// A file-size limit used to end the program by its signal in the middle of a save; the
// save fails with the system's reason and the old file stays.
TEST_F(SafeFileWriteTest, AFileSizeLimitFailsTheSaveWithoutEndingTheProgram) {
    const std::string path = folder.file("limited.set");
    writeFile(path, "old");
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = 100;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const auto result = SafeFileWrite::write(path, bytes(std::string(5000, 'n')));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, QStringLiteral("File too large"));
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"limited.set"});
}

// Whether the folder is synced after the rename is seen only in the system calls; strace
// shows them when it is installed.
TEST_F(SafeFileWriteTest, TheFolderIsSyncedAfterTheRename) {
    if (::system("command -v strace >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace is not installed";
    if (::system("strace -qq -o /dev/null true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace may not trace here (no ptrace in this container)";
    const std::string trace = folder.file("trace.txt");
    const std::string target = folder.file("synced.fl");
    const std::string tool = std::string(KORV_BIN_DIR) + "/korvantix-trip";
    const std::string log = folder.file("drive.nm");
    writeFile(log, korvtest::joined(korvtest::nmeaEpochs(30)));
    const std::string command = "strace -f -qq -e trace=fsync,rename,renameat,renameat2 -o '" +
                                trace + "' '" + tool + "' --save-layout '" + target + "' '" +
                                log + "' >/dev/null 2>&1";
    ::system(command.c_str());
    const std::string calls = readFile(trace);
    ASSERT_TRUE(std::filesystem::exists(target)) << calls;
    const auto rename = calls.find("synced.fl\"");
    ASSERT_NE(rename, std::string::npos) << calls;
    const auto renameLine = calls.rfind("rename", rename);
    ASSERT_NE(renameLine, std::string::npos) << calls;
    EXPECT_NE(calls.find("fsync(", renameLine), std::string::npos)
        << "no fsync after the rename:\n" << calls;
}

} // namespace
