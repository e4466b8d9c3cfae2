#pragma once

#include <QIcon>
#include <QImage>

namespace korv {

// The pictures of the map frame's command bar, drawn by the program on 16 x 16 design pixels
// and made at 1x and 2x.
class MapBarIcons {
public:
    enum class Picture {
        TrackProperties, // a track with a tick box
        ShowAll,         // four arrows outwards
        ZoomIn,          // a lens with a plus
        ZoomOut,         // a lens with a minus
        Window,          // a dashed green frame
        Scrolling,       // a hand's four-way cross
        Curvimeter,      // a wheel on a curve
        Multicircuit,    // a polyline with its corners
        TrackMaker,      // a pencil drawing a red line
        Distance,        // a ruler between two points
        Exit,            // a door
    };
    static constexpr int kSize = 16;

    static QImage image(Picture picture, int scale);
    static QIcon icon(Picture picture);
};

} // namespace korv
