/*
 * Turns an east and north offset and a course into four pixel points and draws them as a shaft
 * with a two-stroke head. The caller keeps the points drawn last and hands them to paint, which
 * wipes them first.
 */
#include "app/dashboardview/GuidanceArrow.h"

#include "app/dashboardview/FieldColours.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korv {

namespace {

constexpr double kRadians = std::numbers::pi / 180.0;

// Halves go upwards: 2.5 gives 3 and -2.5 gives -2.
int roundDown(double v) { return static_cast<int>(std::floor(v + 0.5)); }

bool isCollapsed(const GuidanceArrow::Points& a) {
    return a.tip == a.tail && a.tip == a.left && a.tip == a.right;
}

void drawArrow(QPainter& p, const GuidanceArrow::Points& a, const QColor& shaft, const QColor& head) {
    p.setPen(QPen(shaft, 1));
    p.drawLine(a.tail, a.tip);
    p.setPen(QPen(head, 1));
    const QPoint headLines[] = {a.left, a.tip, a.right};
    p.drawPolyline(headLines, 3);
}

} // namespace

QPoint GuidanceArrow::centreFor(const QRect& cell, double scale) {
    return {roundDown(cell.left() + 60.0 * scale), roundDown(cell.top() + 26.0 * scale)};
}

GuidanceArrow::Points GuidanceArrow::initialFor(const QRect& cell) {
    return collapsed(QPoint(cell.left() + 60, cell.top() + 26));
}

GuidanceArrow::Points GuidanceArrow::collapsed(QPoint centre) { return {centre, centre, centre, centre}; }

std::optional<GuidanceArrow::Points> GuidanceArrow::compute(QPoint c, double scale, double east,
                                                            double north, double courseDegrees) {
    const double d = std::sqrt(east * east + north * north);
    // The negated test also catches NaN, which fails every comparison.
    if (!(d > 0.0) || !std::isfinite(d))
        return std::nullopt;
    // acos covers only 0 to 180 degrees, so the sign of north picks the half; the clamp keeps
    // rounding errors inside its domain.
    double bearing = std::acos(std::clamp(east / d, -1.0, 1.0));
    if (north < 0.0)
        bearing = -bearing;
    // Turns the clockwise course from north into an angle counted like the bearing, from east: 270
    // gives -180, then 180.
    double heading = 90.0 - courseDegrees;
    while (heading > 180.0)
        heading -= 360.0;
    while (heading <= -180.0)
        heading += 360.0;
    // Alpha 0 is straight ahead. A target due east on course 0 gives -90 degrees: at scale 1 the
    // tip lies 15 pixels right of the centre.
    const double alpha = bearing - heading * kRadians;
    const double s = std::sin(alpha);
    const double co = std::cos(alpha);
    Points a;
    a.tip = QPoint(c.x() - roundDown(15.0 * scale * s), c.y() - roundDown(15.0 * scale * co));
    // Mirroring the rounded tip keeps the centre exactly halfway.
    a.tail = QPoint(2 * c.x() - a.tip.x(), 2 * c.y() - a.tip.y());
    a.left = QPoint(c.x() - roundDown(3.0 * scale * co), c.y() + roundDown(3.0 * scale * s));
    a.right = QPoint(c.x() + roundDown(3.0 * scale * co), c.y() - roundDown(3.0 * scale * s));
    return a;
}

void GuidanceArrow::paint(QPainter& p, const Points& a, const Points* previous, const QRect& field,
                          bool dayMode) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    if (previous && previous->tip != a.tip && field.contains(previous->tip) &&
        field.contains(previous->tail)) {
        const QColor bg = FieldColours::background(dayMode);
        drawArrow(p, *previous, bg, bg);
    }
    if (!isCollapsed(a))
        drawArrow(p, a, FieldColours::text(dayMode), FieldColours::red());
    p.restore();
}

} // namespace korv
