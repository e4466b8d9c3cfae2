#pragma once

#include <QRect>

class QImage;
class QPainter;

namespace korv {

// The flat compass: a window onto the compass strip with the course at its middle, under a
// small marker.
class FlatCompass {
public:
    // The window's rectangle inside the cell and the strip column at its left edge.
    struct Window {
        QRect target;    // where the strip rows land in the field
        int firstColumn; // strip column drawn at target.left(), in 0..719
        int middleX;     // x of the marker
    };

    static Window window(const QRect& cell, double scale, double courseDegrees);
    static void paint(QPainter& p, const QRect& cell, double scale, double courseDegrees,
                      const QImage& strip, bool dayMode);
};

} // namespace korv
