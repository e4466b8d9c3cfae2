#pragma once

#include "app/core/FixFilter.h"
#include "app/core/SourceProblem.h"
#include "positioning/sentrel2.h"

#include <QString>

#include <cstdint>

namespace korv {

// The program's one holder of the positioning library: attaching the receiver or a replay,
// recording, options, and the poll of every timer tick.
class ReceiverLink {
  public:
    static constexpr int32_t kReplayRateMs = 250;
    static inline const QString kReplayName = QStringLiteral("From nm-file");

    // The program's instance.
    static ReceiverLink& instance();

    // The library's position record; false when it yields none.
    bool attachInfo();
    GPSInfo* info() const { return info_; }

    int32_t status() const;
    // "From nm-file" succeeds without doing anything; "COM1:" to "COM9:" attach that port;
    // "gpsd", "gpsd:HOST[:PORT]" and "HOST:PORT" attach that network receiver.
    bool connectPort(const QString& name, uint32_t baud);
    static bool isNetworkName(const QString& name);
    bool connectPort(int number, uint32_t baud);

    // A replay file must exist; when its name has an extension, it is "nm" in any case.
    bool setReplayPath(const QString& path);
    // A recording path must end in ".nm"; the file need not exist.
    bool setRecordingPath(const QString& path);
    const QString& replayPath() const { return replayPath_; }
    const QString& recordingPath() const { return recordingPath_; }
    bool replayFilePresent() const;

    bool startReplay();
    // After a refused start: whether another replay or recording holds the replay file.
    bool replayFileInUse() const;
    bool startRecording();
    void stopRecording();
    void detach();

    ReplayOptions options() const;
    void setOptions(const ReplayOptions& options);

    // One poll: 0 text parsed (flags set, fix filtered), 1 end of the replay, otherwise
    // SENTREL2_E_FAIL (nothing attached or nothing read).
    int32_t poll(int32_t& flags);

    // Why the last attach brought no source: a port that did not open, a replay that did not
    // start; nothing after a successful attach or a detach.
    const SourceProblem& problem() const { return problem_; }
    // A port that did not open on a first start also says where another one is chosen.
    void noteFirstStart();

    // False from every attach, every new round of a looped replay and a go-home until a poll
    // brings a position from the receiver (or the fix filter holds one): the record's position
    // is then the home position, which no log, track or guide takes for a fix.
    bool positionReported() const { return !homePlaceholder_; }

    void goHome();
    // Detaches and sets the options and the two paths in the documents folder.
    void applyDefaults();

    static QString documentsFile(const QString& name);

    int32_t savedStatus = 0;
    int32_t accumulatedFlags() const { return accumulatedFlags_; }

  private:
    static bool isReplayFile(const QString& path);
    bool connectNetwork(const QString& name, uint32_t baud);

    QString replayPath_;
    SourceProblem problem_;
    QString recordingPath_;
    int32_t accumulatedFlags_ = 0;
    GPSInfo* info_ = nullptr;
    FixFilter filter_;
    bool homePlaceholder_ = true;
};

} // namespace korv
