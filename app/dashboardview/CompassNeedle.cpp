/*
 * Computes the needle's five points from the course and draws it as thin lines, without touching
 * the rest of the field. Callers get the centre from one of the two centre methods, pass it to
 * compute, and hand the result to paint together with the points drawn last time. The class keeps
 * no state, so remembering the previous needle is the caller's task. Erasing relies on the old
 * points and the same k, from which it retraces the old lines with a wider pen.
 */
#include "app/dashboardview/CompassNeedle.h"

#include "app/dashboardview/FieldColours.h"

#include <QPainter>
#include <QPen>

#include <cmath>
#include <numbers>

namespace korv {

namespace {

constexpr double kRadians = std::numbers::pi / 180.0;

int trunc(double v) { return static_cast<int>(v); }

// Screen y grows downwards, so an angle of -90 degrees points up and 0 points left. Offsets are
// cut towards zero before they are added to the centre.
QPoint along(QPoint centre, double length, double angle) {
    return {centre.x() - trunc(length * std::cos(angle)), centre.y() + trunc(length * std::sin(angle))};
}

// One point outside is enough to refuse, and paint then leaves the old needle unerased.
bool inside(const QRect& field, const CompassNeedle::Points& n) {
    for (const QPoint& pt : {n.centre, n.north, n.south, n.east, n.west})
        if (!field.contains(pt))
            return false;
    return true;
}

// The point at the given fraction of the way from a to b.
QPoint between(QPoint a, QPoint b, double t) {
    return {a.x() + trunc((b.x() - a.x()) * t), a.y() + trunc((b.y() - a.y()) * t)};
}

} // namespace

CompassNeedle::Points CompassNeedle::compute(QPoint centre, double k, double courseDegrees) {
    // Course 0 gives -90 degrees and a tip 30 * k above the centre; course 90 gives 0 degrees and
    // a tip to the left, where north lies when travelling east.
    const double theta = (courseDegrees - 90.0) * kRadians;
    Points n;
    n.centre = centre;
    n.north = along(centre, 30.0 * k, theta);
    // Mirroring the already rounded north tip keeps the centre exactly midway between both tips.
    n.south = QPoint(2 * centre.x() - n.north.x(), 2 * centre.y() - n.north.y());
    n.east = along(centre, 8.0 * k, theta + 90.0 * kRadians);
    n.west = along(centre, 8.0 * k, theta + 270.0 * kRadians);
    return n;
}

QPoint CompassNeedle::compassCentre(const QRect& cell, double scale) {
    // At scale 0.5 the centre lies 20 right of the cell's corner and 22 + 5 = 27 below it; from
    // scale 1 on nothing is added.
    const int lower = scale < 1.0 ? 5 : 0;
    return {cell.left() + trunc(40.0 * scale), cell.top() + trunc(45.0 * scale) + lower};
}

QPoint CompassNeedle::smallCompassCentre(const QRect& cell, double k) {
    return {cell.left() + trunc(120.0 * k), cell.top() + trunc(55.0 * k)};
}

void CompassNeedle::erase(QPainter& p, const Points& old, bool dayMode, double k) {
    // A 6-pixel pen along every line of the old needle, and along its axis a little beyond
    // the north tip, covers every pixel it drew.
    const double length = std::hypot(old.north.x() - old.centre.x(), old.north.y() - old.centre.y());
    QPoint farNorth = old.north;
    // With a very small k the north tip can round onto the centre; the check then avoids a
    // division by zero.
    if (length > 0.0) {
        const double f = 32.0 * k / length;
        farNorth = QPoint(old.centre.x() + trunc((old.north.x() - old.centre.x()) * f),
                          old.centre.y() + trunc((old.north.y() - old.centre.y()) * f));
    }
    p.setPen(QPen(FieldColours::background(dayMode), 6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    for (const QLine& line : northHalf(old))
        p.drawLine(line);
    for (const QLine& line : southHalf(old))
        p.drawLine(line);
    p.drawLine(old.centre, farNorth);
    p.drawLine(old.east, old.west);
}

std::vector<QLine> CompassNeedle::northHalf(const Points& n) {
    std::vector<QLine> lines{{n.centre, n.north}, {n.north, n.west}, {n.west, n.east}, {n.east, n.north}};
    // Lines from points on the base towards the tip fill the red half.
    for (double t : {1.0 / 3.0, 2.0 / 3.0}) {
        // With side points 8 pixels out, the filling lines start 2 and 5 pixels from the centre on
        // either side.
        lines.emplace_back(between(n.centre, n.east, t), n.north);
        lines.emplace_back(between(n.centre, n.west, t), n.north);
    }
    return lines;
}

std::vector<QLine> CompassNeedle::southHalf(const Points& n) {
    return {{n.east, n.south}, {n.south, n.west}};
}

void CompassNeedle::paint(QPainter& p, const Points& n, const Points* previous, const QRect& field,
                          bool dayMode, double k) {
    p.save();
    // Without antialiasing no blended edge pixels arise, which the erasing pen would have to cover
    // as well.
    p.setRenderHint(QPainter::Antialiasing, false);
    // The old needle goes first, since the wide pen would otherwise cut into the new one. An
    // unchanged needle is simply drawn over itself.
    if (previous && !(*previous == n) && inside(field, *previous))
        erase(p, *previous, dayMode, k);
    p.setPen(QPen(FieldColours::red(), 1));
    for (const QLine& line : northHalf(n))
        p.drawLine(line);
    // The south half comes last, so the side points shared by both halves end in the text colour.
    p.setPen(QPen(FieldColours::text(dayMode), 1));
    for (const QLine& line : southHalf(n))
        p.drawLine(line);
    p.restore();
}

} // namespace korv
