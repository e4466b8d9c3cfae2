#pragma once

#include "app/files/SettingsLoadSteps.h"

namespace korv {

class Recorders;

// The steps after a settings load that concern the recorders: the CSV logs opened again in
// the loaded folder, the current-track recorder closed, the current track read back from its
// file, and the recorder appending to that file again.
class RecordingLoadSteps : public SettingsLoadSteps {
public:
    explicit RecordingLoadSteps(Recorders& recorders) : recorders_(recorders) {}

    void reopenCsvLogs(const QString& customLogsFolder) override;
    void restartCurrentTrackRecorder() override;
    bool loadCurrentTrack(const QString& path) override;
    void resumeCurrentTrackFile(const QString& path) override;

private:
    Recorders& recorders_;
};

} // namespace korv
