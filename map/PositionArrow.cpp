/*
 * Turns a four-cornered dart to the course and places it round the fix as a polygon in screen
 * pixels.
 */
#include "map/PositionArrow.h"

#include <cmath>
#include <numbers>

namespace korv {

QPolygon PositionArrow::polygon(QPoint fix, double course) {
    // Corners at twice the size, x right and y up.
    static constexpr double kCorners[4][2] = {{0, 0}, {24, -34}, {0, 46}, {-24, -34}};
    // Negated because positive angles turn counterclockwise: course 90 swings the tip from up to
    // right. A non-finite course points north.
    const double angle = std::isfinite(course) ? -course * std::numbers::pi / 180.0 : 0.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    QPolygon shape;
    for (const auto& corner : kCorners) {
        const double x = corner[0] * c - corner[1] * s;
        const double y = corner[1] * c + corner[0] * s;
        shape << QPoint(fix.x() + static_cast<int>(std::floor(0.5 * x + 0.5)),
                        fix.y() - static_cast<int>(std::floor(0.5 * y + 0.5)));
    }
    return shape;
}

} // namespace korv
