/*
 * Paints the scale of the flat compass as an image that wraps round, once for day and once for
 * night. draw makes a fresh image, with ticks along the bottom of the scale and labels at its top,
 * while strip keeps one finished image for each mode and hands out references to them.
 */
#include "app/dashboardview/CompassStrip.h"

#include "app/dashboardview/FieldColours.h"
#include "app/dashboardview/FieldFontBuilder.h"

#include <QPainter>

#include <array>

namespace korv {

namespace {

struct Mark {
    int degrees;
    const char* text;
};

constexpr std::array<Mark, 8> kPoints = {{
    {0, "N"}, {45, "NE"}, {90, "E"}, {135, "SE"}, {180, "S"}, {225, "SW"}, {270, "W"}, {315, "NW"},
}};

void drawTicks(QPainter& p, const QColor& ink) {
    p.setPen(QPen(ink, 1));
    for (int degrees = 0; degrees < 360; degrees += 5) {
        const int x = degrees * CompassStrip::kPixelsPerDegree;
        // The tests run from coarse to fine, as a multiple of 45 is also one of 15. At 45 degrees
        // the tick stands in column 90 and covers rows 13 to 19.
        const int length = degrees % 45 == 0 ? 7 : (degrees % 15 == 0 ? 5 : 3);
        p.drawLine(x, CompassStrip::kScaleHeight - length, x, CompassStrip::kScaleHeight - 1);
    }
}

// A label is drawn at its column and, for the ones near an end, once more beyond the other
// end, so that the wrapped window shows it whole.
void drawLabels(QPainter& p, const QColor& ink, const QColor& red) {
    for (const Mark& mark : kPoints) {
        const bool major = mark.degrees % 90 == 0;
        p.setFont(FieldFontBuilder::font({major ? 12 : 10, 0, major}));
        p.setPen(mark.degrees == 0 ? red : ink);
        const int x = mark.degrees * CompassStrip::kPixelsPerDegree;
        // N is centred on column 0, so its box runs from -20 to 19 and loses its left half; the
        // copy shifted by 720 puts that half into columns 700 to 719.
        for (int shift : {0, -CompassStrip::kWidth, CompassStrip::kWidth}) {
            const QRect box(x + shift - 20, 0, 40, 12);
            p.drawText(box, Qt::AlignHCenter | Qt::AlignTop, QString::fromLatin1(mark.text));
        }
    }
}

} // namespace

QImage CompassStrip::draw(bool dayMode) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(FieldColours::background(dayMode));
    QPainter p(&image);
    drawTicks(p, FieldColours::text(dayMode));
    drawLabels(p, FieldColours::text(dayMode), dayMode ? QColor(176, 0, 0) : QColor(255, 80, 80));
    // The painter must let go of the image before the image is returned.
    p.end();
    return image;
}

const QImage& CompassStrip::strip(bool dayMode) {
    // The first call draws both strips, whichever is asked for. It needs a running GUI
    // application, because the labels use fonts.
    static const QImage day = draw(true);
    static const QImage night = draw(false);
    return dayMode ? day : night;
}

} // namespace korv
