#pragma once

#include <QString>

#include <cstdint>

namespace korv {

// The names of the next capture: "<n>.wav" in the voice-note folder and "<n>.lwp" in the
// folder of captured waypoints' files, with n counting up through the run.
struct CaptureNames {
    int32_t number = 0;
    QString voicePath;
    QString waypointPath;
};

// The capture counter of the running program; it starts at 0 with every run. A capture takes
// the next number whose voice note and waypoint file are both free, so that a capture never
// replaces the file of an earlier one (most captures have no voice note, so a free "n.wav"
// alone says nothing about "n.lwp").
class CaptureCounter {
public:
    // The folders end with their separator.
    CaptureNames next(const QString& voiceFolder, const QString& waypointFolder);
    int32_t value() const { return value_; }

private:
    int32_t value_ = 0;
};

} // namespace korv
