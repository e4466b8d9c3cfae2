#pragma once

#include <QImage>

namespace korv {

// The map's 16 x 16 marks, drawn by the program: a waypoint flag, and the green and red flags
// at a track's start and end. Each is placed with its bottom-left corner on the point.
class MapIcons {
public:
    static constexpr int kSize = 16;
    static const QImage& waypoint();
    static const QImage& trackStart();
    static const QImage& trackEnd();
};

} // namespace korv
