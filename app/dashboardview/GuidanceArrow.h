#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

class QPainter;

namespace korv {

// The arrow of Waypoint and Track fields: it shows the target's direction relative to the
// direction of travel, ahead being up. The head is red, the shaft in the text colour.
class GuidanceArrow {
public:
    struct Points {
        QPoint tip;
        QPoint tail;
        QPoint left;
        QPoint right;
        bool operator==(const Points&) const = default;
    };

    static QPoint centreFor(const QRect& cell, double scale);
    // What a field remembers before it has drawn an arrow.
    static Points initialFor(const QRect& cell);
    // All four points at the centre: the arrow of an unknown direction, which draws nothing.
    static Points collapsed(QPoint centre);
    // From the target's east and north offsets in metres; nullopt when they give no direction.
    static std::optional<Points> compute(QPoint centre, double scale, double east, double north,
                                         double courseDegrees);

    // Erases the last arrow (when the tip moved and it lies in the field), then draws the new
    // one unless it is collapsed.
    static void paint(QPainter& p, const Points& arrow, const Points* previous, const QRect& field,
                      bool dayMode);
};

} // namespace korv
