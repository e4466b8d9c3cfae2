#include "waypoints/CaptureCounter.h"

#include <QFileInfo>

#include <limits>

namespace korv {

CaptureNames CaptureCounter::next(const QString& voiceFolder, const QString& waypointFolder) {
    CaptureNames names;
    do {
        // The counter wraps to 1 rather than overflow after two thousand million captures.
        value_ = value_ == std::numeric_limits<int32_t>::max() ? 1 : value_ + 1;
        names.number = value_;
        names.voicePath = voiceFolder + QString::number(value_) + QStringLiteral(".wav");
        names.waypointPath = waypointFolder + QString::number(value_) + QStringLiteral(".lwp");
    } while (QFileInfo::exists(names.voicePath) || QFileInfo::exists(names.waypointPath));
    return names;
}

} // namespace korv
