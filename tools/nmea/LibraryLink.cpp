/*
 * Wraps the positioning library's exports in one object: a source is attached by port or replay,
 * then polled, and detached by the destructor at the latest. The exports answer 0 for success,
 * which the methods turn into a bool, a default status or a PollResult. Only the record pointer is
 * kept here; status and options are asked of the library each time.
 */
#include "tools/nmea/LibraryLink.h"

namespace korv::nmea {

namespace {

constexpr uint8_t kByteSize = 8;
constexpr uint8_t kNoParity = 0;
constexpr uint8_t kOneStopBit = 0;
constexpr int32_t kEndOfLog = 1;

} // namespace

LibraryLink::LibraryLink() {
    GPSInfo* record = nullptr;
    if (NMEA_GetGPSInfo(&record) == 0)
        info_ = record;
}

LibraryLink::~LibraryLink() {
    detach();
}

bool LibraryLink::connectPort(int number, uint32_t baud) {
    // The export takes the number in one byte: without the upper bound 256 would wrap to 0.
    if (number < 1 || number > 255)
        return false;
    return NMEA_InitCom(static_cast<uint8_t>(number), baud, kByteSize, kNoParity, kOneStopBit) == 0;
}

bool LibraryLink::startReplay(const std::string& path, const ReplayOptions& options) {
    NMEA_SetOptions(&options.reverse, &options.loop, &options.speedFactor, &options.spareOption);
    int32_t rate = kReplayRateMs;
    return NMEA_InitFile(path.c_str(), &rate) == 0;
}

bool LibraryLink::startRecording(const std::string& path) {
    return NMEA_StartNMEAWriting(path.c_str()) == 0;
}

void LibraryLink::detach() {
    NMEA_DetachComOrFile();
}

int32_t LibraryLink::status() const {
    int32_t value = SourceStatus::Nothing;
    return NMEA_GetStatus(&value) == 0 ? value : SourceStatus::Nothing;
}

ReplayOptions LibraryLink::options() const {
    ReplayOptions options;
    NMEA_GetOptions(&options.reverse, &options.loop, &options.speedFactor, &options.spareOption);
    return options;
}

LibraryLink::Poll LibraryLink::poll() {
    if (status() == SourceStatus::Nothing)
        return {};
    Poll poll;
    // The end of the log is an outcome of its own, not a failure. Other nonzero results clear the
    // flags, so a poll marked Nothing carries none.
    const int32_t result = NMEA_ParseGetTypes(&poll.flags);
    if (result == 0)
        poll.result = PollResult::Parsed;
    else if (result == kEndOfLog)
        poll.result = PollResult::EndOfLog;
    else
        poll.flags = 0;
    return poll;
}

} // namespace korv::nmea
