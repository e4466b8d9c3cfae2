/*
 * Paints the toolbar pictures with drawing calls, so no image files are needed. image prepares a
 * transparent canvas and passes a painter to the one function for the picture; icon collects the
 * result at two scales. The functions work in the same logical coordinates at either scale, and
 * since each image gets a new painter, they may leave pen, brush and hints changed.
 */
#include "app/dashboardview/ToolBarIcons.h"

#include "app/dashboardview/FieldFontBuilder.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace korv {

namespace {

const QColor kInk(0, 0, 0);
const QColor kBlue(0, 0, 160);
const QColor kRed(200, 0, 0);
const QColor kYellow(255, 210, 0);
const QColor kWood(150, 90, 30);
const QColor kPaper(255, 255, 255);
const QColor kGrey(128, 128, 128);

// Square caps carry a line half its width beyond its end points, and mitred joins keep the corners
// of outlines sharp.
QPen pen(const QColor& c, double w = 1.0) { return QPen(c, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin); }

void fullScreen(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(kPaper);
    // Half coordinates put a one-pixel outline on whole pixels: the line at 1.5 covers 1 to 2, and
    // the blue bar starts at 2, just inside it.
    p.drawRect(QRectF(1.5, 2.5, 14, 11));
    p.fillRect(QRectF(2, 3, 13, 2), kBlue);
    p.setPen(pen(kRed, 1.5));
    p.drawLine(QPointF(5, 11), QPointF(12, 6.5));
    p.drawLine(QPointF(12, 6.5), QPointF(8.5, 6.5));
    p.drawLine(QPointF(12, 6.5), QPointF(12, 10));
}

void settings(QPainter& p) {
    // A spanner crossed with a screwdriver.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(pen(kGrey, 2.5));
    p.drawLine(QPointF(4, 13), QPointF(11, 6));
    p.setPen(pen(kInk, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 4.5), 2.8, 2.8);
    p.setPen(pen(kWood, 2.5));
    p.drawLine(QPointF(12.5, 13.5), QPointF(9, 10));
    p.setPen(pen(kInk, 1.2));
    // Continues the handle from 9,10 and, being drawn last, passes over the grey shaft near 8,9.
    p.drawLine(QPointF(9, 10), QPointF(3.5, 4.5));
}

void eraser(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath body;
    body.moveTo(2, 11);
    body.lineTo(8, 4);
    body.lineTo(15, 4);
    body.lineTo(9, 11);
    body.closeSubpath();
    p.setPen(pen(kInk));
    p.setBrush(QColor(240, 130, 150));
    p.drawPath(body);
    QPainterPath tip;
    tip.moveTo(2, 11);
    tip.lineTo(5, 7.5);
    tip.lineTo(9.5, 7.5);
    tip.lineTo(6.5, 11);
    tip.closeSubpath();
    // The tip shares the body's corner at 2,11 and covers its lower left part, so it has to come
    // after the body.
    p.setBrush(kPaper);
    p.drawPath(tip);
    p.drawLine(QPointF(1, 14.5), QPointF(15, 14.5));
}

void pencil(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath body;
    body.moveTo(3, 13);
    body.lineTo(4, 10);
    body.lineTo(12, 2);
    body.lineTo(15, 5);
    body.lineTo(7, 13);
    body.closeSubpath();
    p.setPen(pen(kInk));
    p.setBrush(kYellow);
    p.drawPath(body);
    p.setBrush(kInk);
    QPainterPath point;
    point.moveTo(3, 13);
    point.lineTo(3.6, 11.2);
    point.lineTo(4.8, 12.4);
    point.closeSubpath();
    p.drawPath(point);
}

void page(QPainter& p) {
    QPainterPath sheet;
    sheet.moveTo(3.5, 1.5);
    sheet.lineTo(10.5, 1.5);
    sheet.lineTo(13.5, 4.5);
    sheet.lineTo(13.5, 14.5);
    sheet.lineTo(3.5, 14.5);
    sheet.closeSubpath();
    p.setPen(pen(kInk));
    p.setBrush(kPaper);
    p.drawPath(sheet);
    // Together with the slanted edge of the sheet these two lines close the triangle of the folded
    // corner.
    p.drawLine(QPointF(10.5, 1.5), QPointF(10.5, 4.5));
    p.drawLine(QPointF(10.5, 4.5), QPointF(13.5, 4.5));
    p.setPen(pen(kBlue));
    for (double y : {6.5, 8.5, 10.5, 12.5})
        p.drawLine(QPointF(5.5, y), QPointF(11.5, y));
}

void trackMode(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    QFont f = FieldFontBuilder::font({15, 0, true});
    // Sets the letters to unstretched width, whatever stretch the built font has.
    f.setStretch(100);
    p.setFont(f);
    p.setPen(kBlue);
    p.drawText(QRectF(0, 0, 17, 16), Qt::AlignCenter, QStringLiteral("Tr"));
}

void moon(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath disc;
    disc.addEllipse(QPointF(8.5, 8), 6, 6);
    QPainterPath bite;
    bite.addEllipse(QPointF(11.5, 6), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 190, 0));
    // Cutting the second disc out of the path leaves a crescent and keeps the bite transparent;
    // painting over it would need to know the button's colour.
    p.drawPath(disc.subtracted(bite));
}

void sun(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(pen(QColor(230, 120, 0), 1.2));
    // Save and restore keep the turns from adding up: ray 3 stands at 135 degrees. Rays start 4.8
    // from the centre, clear of the disc's radius of 3.6.
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(8.5, 8);
        p.rotate(45.0 * i);
        p.drawLine(QPointF(0, 4.8), QPointF(0, 7.2));
        p.restore();
    }
    p.setPen(pen(QColor(230, 120, 0)));
    p.setBrush(kYellow);
    p.drawEllipse(QPointF(8.5, 8), 3.6, 3.6);
}

void door(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(kPaper);
    p.drawRect(QRectF(3.5, 1.5, 10, 13));
    QPainterPath leaf;
    // The free edge at 9.5 sits lower than the hinge edge at 3.5, which makes the leaf look swung
    // open.
    leaf.moveTo(3.5, 1.5);
    leaf.lineTo(9.5, 3.5);
    leaf.lineTo(9.5, 15.5);
    leaf.lineTo(3.5, 14.5);
    leaf.closeSubpath();
    p.setBrush(kWood);
    p.drawPath(leaf);
    p.fillRect(QRectF(7.5, 8, 1, 1.5), kYellow);
}

void switchIcon(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(QRectF(0.5, 0.5, 15, 15));
    p.setBrush(kPaper);
    p.drawRect(QRectF(3.5, 3.5, 9, 9));
    p.fillRect(QRectF(4, 4, 8.5, 2), kBlue);
}

} // namespace

QImage ToolBarIcons::image(Picture picture, int scale) {
    const int width = picture == Picture::Switch ? 16 : kWidth;
    QImage image(width * scale, kHeight * scale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before anything is painted.
    image.fill(Qt::transparent);
    // Must be set before the painter starts, which then scales by it: at scale 2 the coordinate
    // 8.5 lands at pixel 17.
    image.setDevicePixelRatio(scale);
    QPainter p(&image);
    switch (picture) {
    case Picture::FullScreen: fullScreen(p); break;
    case Picture::Settings: settings(p); break;
    case Picture::Eraser: eraser(p); break;
    case Picture::Pen: pencil(p); break;
    case Picture::ChangeLayouts: page(p); break;
    case Picture::TrackMode: trackMode(p); break;
    case Picture::Moon: moon(p); break;
    case Picture::Sun: sun(p); break;
    case Picture::Exit: door(p); break;
    case Picture::Switch: switchIcon(p); break;
    }
    // Ends the painting before the return, as p would otherwise still be active on the image being
    // handed out.
    p.end();
    return image;
}

QIcon ToolBarIcons::icon(Picture picture) {
    QIcon icon;
    // Qt chooses between the two pixmaps by the screen's pixel ratio. QPixmap needs a
    // QGuiApplication to exist.
    for (int scale : {1, 2})
        icon.addPixmap(QPixmap::fromImage(image(picture, scale)));
    return icon;
}

} // namespace korv
