#pragma once

#include <QPoint>
#include <QLine>
#include <QRect>

#include <vector>

class QPainter;

namespace korv {

// The needle of the Compass field and of the small compass of Course\Compass: it points to
// north with the direction of travel up, so it turns against the course. The red half is the
// north one.
class CompassNeedle {
public:
    struct Points {
        QPoint centre;
        QPoint north; // tip A
        QPoint south; // tip B
        QPoint east;  // side point E
        QPoint west;  // side point F
        bool operator==(const Points&) const = default;
    };

    // k is the field's scale for Compass and half of it for the small compass.
    static Points compute(QPoint centre, double k, double courseDegrees);
    static QPoint compassCentre(const QRect& cell, double scale);
    static QPoint smallCompassCentre(const QRect& cell, double k);

    // Erases the previous needle (when given, different and inside the field) with a wide pen
    // of the background colour, then draws the new one.
    static void paint(QPainter& p, const Points& needle, const Points* previous, const QRect& field,
                      bool dayMode, double k);

    // The red north half (axis, triangle and filling lines) and the outlined south half.
    static std::vector<QLine> northHalf(const Points& needle);
    static std::vector<QLine> southHalf(const Points& needle);

private:
    static void erase(QPainter& p, const Points& old, bool dayMode, double k);
};

} // namespace korv
