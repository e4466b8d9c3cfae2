/*
 * Paints the command bar's pictures with vector strokes instead of loading them. image sets up a
 * transparent canvas and hands its painter to one small drawing function, and icon calls it once
 * per scale. The drawing functions share the 16-unit coordinate space and the colours and pen
 * helper below. Each starts on a fresh painter without a brush and need not restore what it
 * changes.
 */
#include "map/MapBarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace korv {

namespace {

const QColor kInk(0, 0, 0);
const QColor kBlue(0, 0, 200);
const QColor kRed(220, 0, 0);
const QColor kGreen(0, 170, 0);
const QColor kGlass(200, 230, 255);
const QColor kWood(150, 90, 30);
const QColor kYellow(255, 210, 0);

QPen pen(const QColor& c, double w = 1.0) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void trackProperties(QPainter& p) {
    p.setPen(pen(kBlue, 1.5));
    // The curve is drawn before any brush is set, because drawPath would fill the open shape with
    // it. The white box comes afterwards and covers the curve's end.
    QPainterPath path(QPointF(1.5, 13));
    path.cubicTo(QPointF(5, 4), QPointF(8, 14), QPointF(14.5, 3));
    p.drawPath(path);
    p.setPen(pen(kInk));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8.5, 9.5, 6, 6));
    p.setPen(pen(kGreen, 1.5));
    p.drawLine(QPointF(9.5, 12.5), QPointF(11, 14));
    p.drawLine(QPointF(11, 14), QPointF(14, 10.5));
}

// Uses the pen and brush the caller has set, so both must be chosen before the call.
void arrowHead(QPainter& p, QPointF tip, QPointF back1, QPointF back2) {
    p.drawPolygon(QPolygonF({tip, back1, back2}));
}

void showAll(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(kInk);
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
    arrowHead(p, {1, 1}, {5, 1.5}, {1.5, 5});
    arrowHead(p, {15, 1}, {11, 1.5}, {14.5, 5});
    arrowHead(p, {1, 15}, {5, 14.5}, {1.5, 11});
    arrowHead(p, {15, 15}, {11, 14.5}, {14.5, 11});
    // The red dot is painted last so that it lies over the crossing of the two shafts.
    p.setBrush(kRed);
    p.setPen(pen(kRed));
    p.drawEllipse(QPointF(8, 8), 1.5, 1.5);
}

void lens(QPainter& p, bool plus) {
    p.setPen(pen(kInk, 1.2));
    p.setBrush(kGlass);
    p.drawEllipse(QPointF(6.5, 6.5), 5, 5);
    p.setPen(pen(kWood, 2.5));
    // The handle starts about 5.7 units from the lens centre, just outside the radius of 5, and
    // its round cap closes the gap to the rim.
    p.drawLine(QPointF(10.5, 10.5), QPointF(14.5, 14.5));
    p.setPen(pen(kInk, 1.5));
    p.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
    if (plus)
        p.drawLine(QPointF(6.5, 4), QPointF(6.5, 9));
}

void window(QPainter& p) {
    QPen dashed = pen(kGreen, 1.5);
    dashed.setStyle(Qt::DashLine);
    p.setPen(dashed);
    // No brush has been set, so the frame stays hollow.
    p.drawRect(QRectF(2, 3, 12, 10));
    p.setPen(pen(kInk));
    p.drawLine(QPointF(10, 9), QPointF(15, 15));
}

void scrolling(QPainter& p) {
    p.setPen(pen(kInk, 1.2));
    p.setBrush(kInk);
    p.drawLine(QPointF(8, 2), QPointF(8, 14));
    p.drawLine(QPointF(2, 8), QPointF(14, 8));
    arrowHead(p, {8, 0.5}, {5.5, 3.5}, {10.5, 3.5});
    arrowHead(p, {8, 15.5}, {5.5, 12.5}, {10.5, 12.5});
    arrowHead(p, {0.5, 8}, {3.5, 5.5}, {3.5, 10.5});
    arrowHead(p, {15.5, 8}, {12.5, 5.5}, {12.5, 10.5});
}

void curvimeter(QPainter& p) {
    p.setPen(pen(kBlue, 1.2));
    QPainterPath path(QPointF(1, 14));
    path.cubicTo(QPointF(4, 6), QPointF(9, 16), QPointF(15, 9));
    // Drawn while there is still no brush, or the curve would be filled; the wheel's white disc
    // then goes on top.
    p.drawPath(path);
    p.setPen(pen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 5), 4, 4);
    p.drawLine(QPointF(8, 5), QPointF(8, 1.5));
    p.drawLine(QPointF(8, 5), QPointF(11, 5));
}

void multicircuit(QPainter& p) {
    const QPolygonF line({{1.5, 13}, {5, 4}, {10, 11}, {14.5, 2.5}});
    p.setPen(pen(kInk, 1.2));
    p.drawPolyline(line);
    p.setBrush(kRed);
    p.setPen(pen(kRed));
    // The dots reuse the polyline's own points, so moving a corner moves its dot too.
    for (const QPointF& corner : line)
        p.drawEllipse(corner, 1.2, 1.2);
}

void trackMaker(QPainter& p) {
    p.setPen(pen(kRed, 1.5));
    p.drawLine(QPointF(1, 15), QPointF(6, 12));
    p.setPen(pen(kInk));
    p.setBrush(kYellow);
    p.drawPolygon(QPolygonF({{6, 12}, {13, 2}, {15, 3.5}, {8, 13.5}}));
    p.setBrush(kInk);
    // The lead shares the edge from (6, 12) to (8, 13.5) with the yellow body, so the two must be
    // changed together.
    p.drawPolygon(QPolygonF({{6, 12}, {8, 13.5}, {5.5, 14}}));
}

void distance(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(kYellow);
    p.drawRect(QRectF(1.5, 9.5, 13, 4));
    // Six ticks from 3.5 to 13.5, with those at 7.5 and 11.5 longer. Halves are exact in binary,
    // so comparing doubles with == works here.
    for (double x = 3.5; x < 14; x += 2)
        p.drawLine(QPointF(x, 9.5), QPointF(x, x == 7.5 || x == 11.5 ? 12 : 11));
    p.setBrush(kRed);
    p.setPen(pen(kRed));
    p.drawEllipse(QPointF(2.5, 4), 1.5, 1.5);
    p.drawEllipse(QPointF(13.5, 4), 1.5, 1.5);
    p.drawLine(QPointF(2.5, 4), QPointF(13.5, 4));
}

void exitDoor(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(kWood);
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
    p.setBrush(kYellow);
    p.drawEllipse(QPointF(10, 8.5), 1, 1);
}

} // namespace

QImage MapBarIcons::image(Picture picture, int scale) {
    // At scale 2 this is 32 x 32 real pixels, while the drawing functions still work in 16 units.
    QImage image(kSize * scale, kSize * scale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so it has to be cleared before painting.
    image.fill(Qt::transparent);
    // Set before the painter is opened, which takes its coordinate scaling from the ratio.
    image.setDevicePixelRatio(scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (picture) {
    case Picture::TrackProperties: trackProperties(p); break;
    case Picture::ShowAll: showAll(p); break;
    case Picture::ZoomIn: lens(p, true); break;
    case Picture::ZoomOut: lens(p, false); break;
    case Picture::Window: window(p); break;
    case Picture::Scrolling: scrolling(p); break;
    case Picture::Curvimeter: curvimeter(p); break;
    case Picture::Multicircuit: multicircuit(p); break;
    case Picture::TrackMaker: trackMaker(p); break;
    case Picture::Distance: distance(p); break;
    case Picture::Exit: exitDoor(p); break;
    }
    // Ended explicitly because the painter's destructor would run only after the return value is
    // formed.
    p.end();
    return image;
}

// QPixmap needs a QGuiApplication to exist, so this cannot be called before one is created.
QIcon MapBarIcons::icon(Picture picture) {
    QIcon icon;
    for (int scale : {1, 2})
        icon.addPixmap(QPixmap::fromImage(image(picture, scale)));
    return icon;
}

} // namespace korv
