#pragma once

#include <QString>

#include <cstdint>

namespace korv {

class ReceiverLink;

// What follows a settings file that was read successfully, in this order: the receiver, the
// dashboard, the CSV logs, the current-track recorder, the current track and its file. The
// parts that do the work override their step; each does nothing here except connecting the
// receiver.
class SettingsLoadSteps {
public:
    virtual ~SettingsLoadSteps() = default;

    // Attaches the receiver port by name with the loaded baud rate ("From nm-file" attaches
    // nothing).
    virtual void connectReceiver(ReceiverLink& link, const QString& portName, int32_t baudRate);
    // The dashboard takes over the loaded position record (the refreshes of a load).
    virtual void takeOverPositionRecord() {}
    virtual void reopenCsvLogs(const QString& /*customLogsFolder*/) {}
    // Closes the current-track recorder's file.
    virtual void restartCurrentTrackRecorder() {}
    // Reads the current-track file as the current track, in place of what it held; false
    // only when the file's content is refused, which switches "Write to the file" off.
    virtual bool loadCurrentTrack(const QString& /*path*/) { return true; }
    // The recorder appends its points to the file again.
    virtual void resumeCurrentTrackFile(const QString& /*path*/) {}
};

} // namespace korv
