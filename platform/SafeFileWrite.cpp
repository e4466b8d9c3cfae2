/*
 * Replaces a file's contents so that its name leads to either the old content or the whole new
 * one. write() fills a temporary beside the target, flushes it, gives it the old mode and owner,
 * and renames it over the target. Before that it clears away temporaries that earlier, interrupted
 * saves left behind, recognised by name and first bytes. A failure up to the rename removes the
 * new temporary and leaves the target untouched.
 */
#include "platform/SafeFileWrite.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korv {
namespace {

// Must match the number of X's in the template that write() gives to mkostemp.
constexpr std::size_t kRandomPart = 6;
// What is compared of a stale temporary and the new content.
constexpr std::size_t kHead = 16;

QString systemText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

SafeFileWrite::Result failed(int err, bool existed) {
    return {false, existed, systemText(err)};
}

std::string folderOf(const std::string& path) {
    // "a.txt" gives ".", "/a.txt" gives "/" and "/d/a.txt" gives "/d".
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a symbolic link names, so that the link stays a link.
std::string resolved(const std::string& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return path;
    char real[PATH_MAX];
    return ::realpath(path.c_str(), real) ? std::string(real) : path;
}

bool writeAll(int fd, std::span<const char> bytes) {
    std::size_t done = 0;
    // write() may take fewer bytes than offered, so the loop goes on from what was taken.
    while (done < bytes.size()) {
        const ssize_t got = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        // A write of zero bytes sets no errno, so one is supplied for the caller to report.
        if (got <= 0) {
            if (got == 0)
                errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// A file-size limit (RLIMIT_FSIZE) raises SIGXFSZ, which ends the process; while a save
// writes, the signal is ignored so the write fails with EFBIG and the save says "File too
// large" instead.
class FileSizeSignalIgnored {
  public:
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &saved_);
    }
    ~FileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &saved_, nullptr); }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

  private:
    // The signal's handling belongs to the whole process, so the former action is kept here and
    // put back by the destructor.
    struct sigaction saved_ {};
};

mode_t newFileMode() {
    // The mask can be read only by setting it, hence the second call to restore it. With a mask of
    // 022 the mode is 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string headOf(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return {};
    char buffer[kHead];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
}

void removeStaleTemporaries(const std::string& folder, const std::string& target,
                            std::span<const char> content) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // A cheap test on length and prefix that spares most entries the system calls below;
        // isStaleTemporary() checks the rest.
        if (name.size() != target.size() + 1 + kRandomPart || name.compare(0, target.size(), target) != 0)
            continue;
        const std::string path = folder + "/" + name;
        struct stat info {};
        // lstat does not follow links, so a link is never taken for a temporary, nor is another
        // user's file.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid())
            continue;
        if (SafeFileWrite::isStaleTemporary(target, name, headOf(path), content))
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}

void syncFolder(const std::string& folder) {
    // Flushing the folder makes the rename itself last through a power loss. Failure is ignored,
    // as the new file is already in place.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool SafeFileWrite::isStaleTemporary(const std::string& targetName, const std::string& entryName,
                                     const std::string& entryHead, std::span<const char> content) {
    if (entryName.size() != targetName.size() + 1 + kRandomPart ||
        entryName.compare(0, targetName.size(), targetName) != 0 ||
        entryName[targetName.size()] != '.')
        return false;
    bool lower = false, upper = false, digit = false;
    for (std::size_t i = targetName.size() + 1; i < entryName.size(); ++i) {
        const char c = entryName[i];
        if (c >= 'a' && c <= 'z')
            lower = true;
        else if (c >= 'A' && c <= 'Z')
            upper = true;
        else if (c >= '0' && c <= '9')
            digit = true;
        else
            return false;
    }
    // Guards names a person might have chosen: "notes.txt.backup" also has six characters after
    // the dot, but all lower case, so it is kept.
    if (int(lower) + int(upper) + int(digit) < 2)
        return false;
    // Compares up to 16 bytes, or all of a shorter content. Empty content proves nothing, so then
    // no entry counts as stale.
    const std::size_t head = std::min(kHead, content.size());
    return head > 0 && entryHead.size() >= head &&
           std::equal(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(head),
                      entryHead.begin());
}

SafeFileWrite::Result SafeFileWrite::write(const std::string& rawPath, std::span<const char> bytes) {
    if (rawPath.empty())
        return failed(ENOENT, false);
    const std::string target = resolved(rawPath);
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode))
        return failed(EISDIR, true);
    // A rename would put a regular file in place of a pipe or device.
    if (existed && !S_ISREG(old.st_mode))
        return failed(EINVAL, true);
    // A rename needs write permission on the folder, not on the file, so without this test a
    // read-only file would be replaced.
    if (existed && ::access(target.c_str(), W_OK) != 0)
        return failed(errno, true);

    const std::string folder = folderOf(target);
    removeStaleTemporaries(folder, nameOf(target), bytes);

    // Being in the target's own folder keeps the temporary on the same file system, which rename()
    // requires.
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return failed(errno, existed);
    // mkostemp creates the file with mode 0600, so the wanted mode has to be set explicitly.
    const mode_t mode = existed ? (old.st_mode & 07777) : newFileMode();
    int err = 0;
    const FileSizeSignalIgnored quiet;
    // The flush must come before the rename; otherwise a crash could leave the target's name on
    // data that never reached the disk.
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0 || ::fchmod(fd, mode) != 0)
        err = errno;
    // Root gives the new file the old owner back; for anyone else the file is their own
    // already, and a refused group changes nothing that matters.
    if (existed && err == 0 && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        errno = 0;
    // close() can still report a delayed write error. The descriptor is closed even after a
    // failure, and the first error is the one kept.
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && ::rename(temporary.c_str(), target.c_str()) != 0)
        err = errno;
    if (err != 0) {
        ::unlink(temporary.c_str());
        return failed(err, existed);
    }
    syncFolder(folder);
    return {true, existed, {}};
}

} // namespace korv
