/*
 * Forwards each recorder step of a settings load to the recorders object, which does the work; the
 * track load's answer goes back to the caller unchanged.
 */
#include "app/files/RecordingLoadSteps.h"

#include "recording/Recorders.h"

namespace korv {

void RecordingLoadSteps::reopenCsvLogs(const QString& folder) { recorders_.logs().openAll(folder); }

void RecordingLoadSteps::restartCurrentTrackRecorder() { recorders_.currentTrack().close(); }

bool RecordingLoadSteps::loadCurrentTrack(const QString& path) { return recorders_.loadCurrentTrack(path); }

void RecordingLoadSteps::resumeCurrentTrackFile(const QString& path) { recorders_.resumeCurrentTrack(path); }

} // namespace korv
