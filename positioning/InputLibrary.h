#pragma once

#include "positioning/LogReplay.h"
#include "positioning/NetworkReceiver.h"
#include "positioning/NmeaRecorder.h"
#include "positioning/ParseTarget.h"
#include "positioning/SerialPort.h"
#include "positioning/sentrel2.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sentrel {

// The input side of the library: one source (a serial port, a network receiver that a port's
// device text names, or a log file), the recording, the replay options and pacing. Every operation runs to completion in the caller's thread.
class InputLibrary {
  public:
    enum class SourceKind { Serial = 0, LogFile = 1 };
    enum class PollResult { Nothing, Parsed, EndOfFile };
    struct Poll {
        PollResult result = PollResult::Nothing;
        int32_t flags = 0;
    };

    explicit InputLibrary(ParseTarget& target,
                          NetworkReceiver::Clock clock = NetworkReceiver::steadySeconds);

    // The library's one instance, feeding the library's parser.
    static InputLibrary& instance();

    // The port's device text names a terminal device or a network receiver (gpsd, plain
    // NMEA over TCP); both attach as a serial port.
    bool attachSerial(int port, const SerialSettings& settings);
    bool attachFile(const std::string& path, int32_t rateMs);
    void detach();
    Poll poll();

    bool startRecording(const std::string& path);
    void stopRecording();

    int32_t status() const { return status_; }
    const ReplayOptions& options() const { return options_; }
    void setOptions(const ReplayOptions& options) { options_ = options; }
    SourceKind sourceKind() const { return sourceKind_; }
    const std::string& replayPath() const { return replayPath_; }
    const std::string& recordingPath() const { return recordingPath_; }
    bool recording() const { return recorder_.isOpen(); }
    const NetworkReceiver& network() const { return network_; }

    // The extension test of log files: the text after the last '.' is "nm" in any letter
    // case. Recording paths need "nm" exactly.
    static bool hasLogExtension(const std::string& path);
    static bool hasRecordingExtension(const std::string& path);

  private:
    Poll pollSerial();
    Poll pollNetwork();
    Poll pollLogFile();
    bool replayDue();
    Poll endOfFile();
    void deliver(const char* bytes, size_t length, int32_t& flags);

    ParseTarget& target_;
    SerialPort serial_;
    NetworkReceiver network_;
    std::string networkBytes_;
    LogReplay log_;
    NmeaRecorder recorder_;
    SourceKind sourceKind_ = SourceKind::Serial;
    int32_t status_ = SourceStatus::Nothing;
    std::string replayPath_;
    int32_t replayRate_ = -1;
    std::string recordingPath_;
    ReplayOptions options_;
    std::optional<double> pollPeriod_;
    double replayClock_ = 0.0;
};

} // namespace sentrel
