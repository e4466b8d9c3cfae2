/*
 * Cuts a log into epochs by searching for RMC marks in small windows read with pread. nextForward
 * and nextBackward only work out a range from position_ and lastLength_ and change neither. The
 * caller fetches the bytes with readAt and then calls finishEpoch, which moves the position;
 * without that call the same epoch is found again.
 */
#include "positioning/LogReplay.h"

#include "positioning/FileLock.h"
#include "positioning/Talker.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace sentrel {
namespace {

// An epoch starts at the RMC of any talker: "$GPRMC", "$GNRMC", "$GLRMC", ...
constexpr size_t kMarkLength = 6;
// Consecutive windows share this many bytes, so a mark cut by a window edge is still found.
constexpr int64_t kOverlap = static_cast<int64_t>(kMarkLength) - 1;

// The caller guarantees that six characters from at on lie inside text: compare throws when at + 3
// is past the end, and talkerOf gets a bare pointer without a length.
bool isEpochMark(std::string_view text, size_t at) {
    Talker talker;
    return text[at] == '$' && text.compare(at + 3, 3, "RMC") == 0 &&
           talkerOf(text.data() + at + 1, talker);
}

size_t findEpochMark(std::string_view text) {
    for (size_t at = text.find('$'); at != std::string_view::npos; at = text.find('$', at + 1)) {
        if (at + kMarkLength > text.size())
            break;
        if (isEpochMark(text, at))
            return at;
    }
    return std::string_view::npos;
}

size_t rfindEpochMark(std::string_view text) {
    if (text.size() < kMarkLength)
        return std::string_view::npos;
    // The search starts at the last place where a whole mark fits. A '$' at 0 ends it explicitly,
    // because at - 1 would wrap round and restart the search from the end.
    for (size_t at = text.rfind('$', text.size() - kMarkLength); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : text.rfind('$', at - 1)) {
        if (isEpochMark(text, at))
            return at;
    }
    return std::string_view::npos;
}

} // namespace

LogReplay::~LogReplay() {
    close();
}

bool LogReplay::open(const std::string& path) {
    close();
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    if (!FileLock::isRegularFile(fd) || !FileLock::lockExclusive(fd)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    position_ = 0;
    lastLength_ = 0;
    return true;
}

void LogReplay::close() {
    if (fd_ < 0)
        return;
    ::close(fd_);
    fd_ = -1;
}

// lastLength_ stays as it is, so nextBackward would still step back by it unless forgetLastEpoch
// is called too.
void LogReplay::moveToEnd() {
    position_ = size();
}

int64_t LogReplay::size() const {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0)
        return 0;
    return static_cast<int64_t>(info.st_size);
}

// Short reads are continued. End of file and errors both end the loop with the bytes read so far,
// so 0 can mean either.
int64_t LogReplay::readWindow(int64_t offset, char* buffer, int64_t length) {
    int64_t total = 0;
    while (total < length) {
        const ssize_t got = ::pread(fd_, buffer + total, static_cast<size_t>(length - total),
                                    static_cast<off_t>(offset + total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        total += got;
    }
    return total;
}

std::optional<LogReplay::Epoch> LogReplay::nextForward() {
    if (fd_ < 0)
        return std::nullopt;
    const int64_t start = position_;
    const int64_t fileEnd = size();
    if (start >= fileEnd)
        return std::nullopt;
    const int64_t end = std::min(fileEnd, start + kMostPerEpoch);

    // The mark that opens this epoch is at start itself, so the search begins one byte on.
    char window[kWindow];
    int64_t offset = start + 1;
    while (offset < end) {
        const int64_t got = readWindow(offset, window, std::min(kWindow, end - offset));
        if (got <= 0)
            break;
        const std::string_view text(window, static_cast<size_t>(got));
        const auto found = findEpochMark(text);
        if (found != std::string_view::npos) {
            return Epoch{start, offset + static_cast<int64_t>(found) - start};
        }
        // This test must come before the step back by the overlap: a window ending at end would
        // otherwise be followed by a five-byte one that advances by nothing, for ever.
        if (offset + got >= end)
            break;
        offset += got - kOverlap;
    }
    return Epoch{start, end - start};
}

// finishEpoch leaves position_ at an epoch's end in both directions. After reading 1000 to 1400,
// position_ is 1400 and lastLength_ 400, so the epoch wanted here ends at 1000.
std::optional<LogReplay::Epoch> LogReplay::nextBackward() {
    if (fd_ < 0)
        return std::nullopt;
    // The epoch read last begins where this one ends.
    const int64_t end = std::max<int64_t>(0, position_ - lastLength_);
    if (end <= 0)
        return std::nullopt;

    char window[kWindow];
    const int64_t first = std::max<int64_t>(0, end - kMostPerEpoch);
    int64_t windowEnd = end;
    while (true) {
        const int64_t windowStart = std::max<int64_t>(first, windowEnd - kWindow);
        const int64_t wanted = windowEnd - windowStart;
        const int64_t got = readWindow(windowStart, window, wanted);
        if (got != wanted)
            return std::nullopt;
        const std::string_view text(window, static_cast<size_t>(got));
        const auto found = rfindEpochMark(text);
        if (found != std::string_view::npos) {
            const int64_t start = windowStart + static_cast<int64_t>(found);
            return Epoch{start, end - start};
        }
        if (windowStart == first)
            return Epoch{first, end - first};
        // A window starting at 4001 is followed by one ending at 4006, so a mark cut at 4001 is
        // whole in the next.
        windowEnd = windowStart + kOverlap;
    }
}

int64_t LogReplay::readAt(int64_t offset, char* buffer, int64_t length) {
    if (fd_ < 0)
        return -1;
    return readWindow(offset, buffer, length);
}

void LogReplay::finishEpoch(const Epoch& epoch) {
    position_ = epoch.start + epoch.length;
    lastLength_ = epoch.length;
}

} // namespace sentrel
