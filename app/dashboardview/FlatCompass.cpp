#include "app/dashboardview/FlatCompass.h"

#include "app/dashboardview/CompassStrip.h"
#include "app/dashboardview/FieldColours.h"

#include <QImage>
#include <QPainter>

namespace korv {

namespace {

int wrapColumn(int column) {
    const int w = CompassStrip::kWidth;
    return ((column % w) + w) % w;
}

} // namespace

FlatCompass::Window FlatCompass::window(const QRect& cell, double scale, double courseDegrees) {
    // The cell shrunk by 3 pixels left and right and 2 top and bottom.
    const int left = cell.left() + 3;
    const int width = cell.width() - 6;
    const int y = cell.top() + 2 + static_cast<int>(13.0 * scale);
    const int half = width / 2;
    const int p = 2 * static_cast<int>(courseDegrees);
    Window w;
    w.target = QRect(left, y, width < 0 ? 0 : width, CompassStrip::kHeight);
    w.firstColumn = wrapColumn(p - half);
    w.middleX = left + half;
    return w;
}

void FlatCompass::paint(QPainter& p, const QRect& cell, double scale, double courseDegrees,
                        const QImage& strip, bool dayMode) {
    const Window w = window(cell, scale, courseDegrees);
    // Rows beyond the field's inner bottom are left alone.
    const int innerBottom = cell.bottom() - 2;
    const int rows = std::min(CompassStrip::kHeight, innerBottom - w.target.top() + 1);
    if (rows <= 0 || w.target.width() <= 0)
        return;
    // The window may run off either end of the strip: copy it in pieces, wrapping round.
    int x = 0;
    int column = w.firstColumn;
    while (x < w.target.width()) {
        const int piece = std::min(w.target.width() - x, CompassStrip::kWidth - column);
        p.drawImage(QPoint(w.target.left() + x, w.target.top()), strip, QRect(column, 0, piece, rows));
        x += piece;
        column = 0;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(FieldColours::text(dayMode), 1));
    const int y = w.target.top();
    const QPoint marker[] = {{w.middleX, y + 18}, {w.middleX + 3, y + 23}, {w.middleX - 3, y + 23},
                             {w.middleX, y + 18}};
    if (y + 23 <= innerBottom)
        p.drawPolyline(marker, 4);
    p.restore();
}

} // namespace korv
