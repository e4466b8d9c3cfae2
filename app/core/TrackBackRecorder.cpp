/*
 * Drives the file of the referenced recorder, and switches writing through the rules object rather
 * than through the recorder itself.
 */
#include "app/core/TrackBackRecorder.h"

#include "recording/RecordingRules.h"
#include "recording/TrackRecorder.h"

namespace korv {

bool TrackBackRecorder::open(const QString& path) { return recorder_.openFile(path); }

void TrackBackRecorder::close() { recorder_.close(); }

void TrackBackRecorder::setWriteFlag(bool on) { rules_.writeToFile = on ? 1 : 0; }

} // namespace korv
