#pragma once

#include <QPoint>
#include <QPolygon>

namespace korv {

// The arrow at the fix: a dart whose tip points along the course (degrees from north,
// clockwise), drawn at twice its size, turned, then halved so its corners round well.
class PositionArrow {
public:
    static constexpr int kReach = 22; // how far the arrow reaches from the fix, in pixels
    static QPolygon polygon(QPoint fix, double course);
};

} // namespace korv
