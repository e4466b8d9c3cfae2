/*
 * Draws the map's flags in code on a transparent square: flag paints one shape in a given colour,
 * and each accessor keeps its image in a static built on the first call.
 */
#include "map/MapIcons.h"

#include <QPainter>

namespace korv {

namespace {

// A pennant on a staff from the bottom-left corner.
QImage flag(QColor cloth) {
    QImage image(MapIcons::kSize, MapIcons::kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    // The staff stands in column 0 and reaches down to row 15, the last row of the image.
    painter.drawLine(0, 15, 0, 1);
    const QPoint cloth_[] = {QPoint(1, 1), QPoint(13, 5), QPoint(1, 9)};
    painter.setBrush(cloth);
    painter.drawPolygon(cloth_, 3);
    return image;
}

} // namespace

const QImage& MapIcons::waypoint() {
    static const QImage image = flag(QColor(255, 200, 0));
    return image;
}

const QImage& MapIcons::trackStart() {
    static const QImage image = flag(QColor(0, 170, 0));
    return image;
}

const QImage& MapIcons::trackEnd() {
    static const QImage image = flag(QColor(220, 0, 0));
    return image;
}

} // namespace korv
