/*
 * Keeps at most one source attached, a serial port, a network receiver or a log file, and on each
 * poll hands its new bytes to the recording and the parser through deliver. Attaching detaches the
 * previous source first, which also ends a recording, and then resets the parser. A replay is
 * paced by counting polls, and at the end of its log it detaches or, when looping, attaches the
 * same file again. The path and rate of the last replay and the path of the last recording are
 * kept for that.
 */
#include "positioning/InputLibrary.h"

#include "positioning/ComPortTable.h"
#include "positioning/LibraryParseTarget.h"
#include "positioning/ReceiverAddress.h"

#include <algorithm>
#include <cctype>
#include <sys/stat.h>
#include <vector>

namespace sentrel {
namespace {

// An epoch reaches the parser and the recording in pieces of at most this size, so a log
// without any "$GPRMC" does not have to fit in memory at once.
constexpr int64_t kReadPiece = 64 * 1024;

std::string extensionOf(const std::string& path) {
    const auto dot = path.rfind('.');
    if (dot == std::string::npos)
        return {};
    return path.substr(dot + 1);
}

bool isExistingNonDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

} // namespace

InputLibrary::InputLibrary(ParseTarget& target, NetworkReceiver::Clock clock)
    : target_(target), network_(std::move(clock)) {}

InputLibrary& InputLibrary::instance() {
    // The target is built first and so destroyed last, since the library holds a reference to it.
    static LibraryParseTarget target;
    static InputLibrary library(target);
    return library;
}

bool InputLibrary::hasLogExtension(const std::string& path) {
    std::string extension = extensionOf(path);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == "nm";
}

bool InputLibrary::hasRecordingExtension(const std::string& path) {
    // Letter case counts here: "track.NM" can be replayed but not recorded to.
    return extensionOf(path) == "nm";
}

bool InputLibrary::attachSerial(int port, const SerialSettings& settings) {
    // Comes before the port is looked up, so a failed attach still ends the previous source and
    // its recording.
    detach();
    target_.resetForNewSource();
    sourceKind_ = SourceKind::Serial;
    const auto device = ComPortTable::forUser().device(port);
    const auto address = device ? ReceiverAddress::parse(*device) : std::nullopt;
    if (!address)
        return false;
    const bool opened = address->isNetwork() ? network_.open(*address)
                                             : serial_.open(address->device, settings);
    if (!opened)
        return false;
    // A network receiver behind a port name is reported as a serial source too.
    status_ = SourceStatus::Serial;
    return true;
}

bool InputLibrary::attachFile(const std::string& path, int32_t rateMs) {
    // These checks come before detach, so a refused path or rate leaves the current source
    // running.
    if (!isExistingNonDirectory(path) || !hasLogExtension(path) || rateMs < 1)
        return false;
    // Kept for endOfFile, which passes these same members back in when looping; the assignment
    // then copies the string onto itself, which is harmless.
    replayPath_ = path;
    replayRate_ = rateMs;
    detach();
    target_.resetForNewSource();
    sourceKind_ = SourceKind::LogFile;
    if (!log_.open(path))
        return false;
    log_.forgetLastEpoch();
    // A backward replay reads towards the start, so it has to begin at the end.
    if (options_.reverse != 0)
        log_.moveToEnd();
    status_ = SourceStatus::LogFile;
    return true;
}

void InputLibrary::detach() {
    recorder_.close();
    serial_.close();
    network_.close();
    log_.close();
    status_ = SourceStatus::Nothing;
}

bool InputLibrary::startRecording(const std::string& path) {
    if (!hasRecordingExtension(path))
        return false;
    recordingPath_ = path;
    if (!recorder_.open(path))
        return false;
    // The source kind is that of the last attach and survives detach, so it still decides the
    // status when nothing is open.
    status_ = sourceKind_ == SourceKind::LogFile ? SourceStatus::LogFileRecording
                                                 : SourceStatus::SerialRecording;
    return true;
}

// The status names the source that is still open; with none open nothing is attached, even
// when the recording had been started without a source or outlived a replay.
void InputLibrary::stopRecording() {
    recorder_.close();
    if (serial_.isOpen())
        status_ = SourceStatus::Serial;
    else if (log_.isOpen())
        status_ = SourceStatus::LogFile;
    else
        status_ = SourceStatus::Nothing;
}

InputLibrary::Poll InputLibrary::poll() {
    // The attach functions close every source first, so the order of these tests does not choose
    // between open ones.
    if (serial_.isOpen())
        return pollSerial();
    if (network_.isOpen())
        return pollNetwork();
    if (log_.isOpen())
        return pollLogFile();
    return {};
}

InputLibrary::Poll InputLibrary::pollSerial() {
    const auto waiting = serial_.queued();
    // A lone byte is not worth a parse; it waits for the next poll.
    if (!waiting || *waiting < 2)
        return {};
    std::vector<char> bytes(*waiting);
    const ssize_t got = serial_.read(bytes.data(), bytes.size());
    // After a failed read the parser's half sentence is dropped, or later bytes would be joined to
    // it.
    if (got <= 0) {
        target_.dropPendingText();
        return {};
    }
    Poll poll{PollResult::Parsed, 0};
    deliver(bytes.data(), static_cast<size_t>(got), poll.flags);
    return poll;
}

// At most one read of the socket; a connection that broke leaves no half sentence behind.
InputLibrary::Poll InputLibrary::pollNetwork() {
    switch (network_.poll(networkBytes_)) {
    case NetworkReceiver::Event::Lost:
        target_.dropPendingText();
        return {};
    case NetworkReceiver::Event::Nothing:
        return {};
    case NetworkReceiver::Event::Data:
        break;
    }
    Poll poll{PollResult::Parsed, 0};
    deliver(networkBytes_.data(), networkBytes_.size(), poll.flags);
    return poll;
}

// Tells whether this poll should deliver an epoch. The clock gains one period a poll, whatever
// real time has passed, so the pace is right only when the caller polls at the rate it gave.
bool InputLibrary::replayDue() {
    if (replayRate_ < 0)
        return false;
    if (!pollPeriod_)
        pollPeriod_ = replayRate_ * 0.001;
    const double period = *pollPeriod_;
    const int32_t interval = target_.fixInterval();
    // One epoch a poll is the fastest a replay can go: with an interval of 2 and a period of 0.5,
    // a factor of 10 is lowered to 4. The lowered factor is stored in the options. An interval of
    // 0 gives no such limit, and the epoch is due at once.
    const double fastest = interval / period;
    if (fastest < options_.speedFactor && interval != 0)
        options_.speedFactor = fastest;
    // A factor of zero (or below) stands the replay still.
    if (options_.speedFactor <= 0.0) {
        replayClock_ += period;
        return false;
    }
    // With an interval of 2, a period of 0.5 and a factor of 1 the threshold is 2. The clock
    // restarts at 0.5 after an epoch, three polls raise it to 2.0, and the fourth delivers.
    const double threshold = interval / options_.speedFactor;
    if (replayClock_ < threshold) {
        replayClock_ += period;
        return false;
    }
    return true;
}

InputLibrary::Poll InputLibrary::pollLogFile() {
    if (!replayDue())
        return {};
    const auto epoch = options_.reverse != 0 ? log_.nextBackward() : log_.nextForward();
    if (!epoch)
        return endOfFile();
    // Starts at one period rather than zero, to count the step up to the next poll. The period is
    // set by now, as replayDue sets it before it returns true.
    replayClock_ = *pollPeriod_;

    Poll poll{PollResult::Parsed, 0};
    std::vector<char> piece(static_cast<size_t>(std::min(epoch->length, kReadPiece)));
    for (int64_t done = 0; done < epoch->length;) {
        // The last piece may be shorter: an epoch of 150,000 bytes goes out as 65,536, 65,536 and
        // 18,928.
        const int64_t wanted = std::min(epoch->length - done, kReadPiece);
        const int64_t got = log_.readAt(epoch->start + done, piece.data(), wanted);
        // The sentence cut off by a short read is dropped from the parser, so it cannot run into
        // the next epoch's text.
        if (got != wanted) {
            target_.dropPendingText();
            return {PollResult::Parsed, 0};
        }
        deliver(piece.data(), static_cast<size_t>(got), poll.flags);
        done += got;
    }
    // Reached only when the whole epoch has been delivered.
    log_.finishEpoch(*epoch);
    return poll;
}

InputLibrary::Poll InputLibrary::endOfFile() {
    // Must be read before detach, which closes the recorder.
    const bool wasRecording = recorder_.isOpen();
    detach();
    // The file is attached again whether or not a recording ran, so that test comes last. The
    // caller still gets EndOfFile for this poll, and the replay goes on with the next one.
    if (options_.loop != 0 && attachFile(replayPath_, replayRate_) && wasRecording) {
        startRecording(recordingPath_);
    }
    return {PollResult::EndOfFile, 0};
}

void InputLibrary::deliver(const char* bytes, size_t length, int32_t& flags) {
    // The recording gets the bytes as they came, before the parser sees them. Flags are added to
    // those of earlier pieces, so a poll reports what all its pieces brought.
    recorder_.append(bytes, length);
    flags |= target_.parse(bytes, length);
}

} // namespace sentrel
