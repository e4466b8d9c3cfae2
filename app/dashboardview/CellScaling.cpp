/*
 * Converts between the design, layout and client planes with one floor rule and its inverse.
 * Drawing goes from design to layout and then through the painter's squeeze, and a click goes back
 * through both steps. The layout plane is never smaller than the client, so the second step
 * shrinks or changes nothing.
 */
#include "app/dashboardview/CellScaling.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace korv {

namespace {

// Rounds towards minus infinity where C++ division rounds towards zero: -1 / 2 gives -1 here, so
// points left of or above the origin follow the same rule.
int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

// The 1 x 1 minimum keeps every divisor above zero. layout_ is computed from the other two
// members, so it must stay declared after them.
CellScaling::CellScaling(QSize design, QSize screen)
    : design_(design.expandedTo(QSize(1, 1))), screen_(screen.expandedTo(QSize(1, 1))),
      layout_(screen_.expandedTo(design_)) {}

// floor(value * to / from).
int CellScaling::forward(int value, int from, int to) {
    return static_cast<int>(floorDiv(static_cast<int64_t>(value) * to, from));
}

// The largest d with forward(d, from, to) <= value: d * to < (value + 1) * from.
int CellScaling::backward(int value, int from, int to) {
    // With from 80 and to 120, value 2 gives 239 / 120 = 1: forward(1) is 1 and forward(2) is
    // already 3.
    return static_cast<int>(floorDiv((static_cast<int64_t>(value) + 1) * from - 1, to));
}

QRect CellScaling::toLayout(const Rect& r) const {
    // Edges are mapped, not widths: 240 design columns on 320 give cell edges 0, 106, 213 and 320,
    // so widths differ by a pixel but no gap opens.
    const int left = forward(r.left, design_.width(), layout_.width());
    const int top = forward(r.top, design_.height(), layout_.height());
    const int right = forward(r.right, design_.width(), layout_.width());
    const int bottom = forward(r.bottom, design_.height(), layout_.height());
    return QRect(left, top, right - left, bottom - top);
}

QRect CellScaling::toLayout(const QRect& r) const {
    // Rect holds exclusive right and bottom edges, while QRect::right() is one less than left plus
    // width.
    return toLayout(Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
}

QTransform CellScaling::squeeze() const {
    return QTransform::fromScale(static_cast<double>(screen_.width()) / layout_.width(),
                                 static_cast<double>(screen_.height()) / layout_.height());
}

QRect CellScaling::toScreen(const QRect& r) const {
    const QRectF mapped = squeeze().mapRect(QRectF(r));
    const int left = static_cast<int>(std::floor(mapped.left()));
    const int top = static_cast<int>(std::floor(mapped.top()));
    const int right = static_cast<int>(std::ceil(mapped.right()));
    const int bottom = static_cast<int>(std::ceil(mapped.bottom()));
    return QRect(left, top, right - left, bottom - top);
}

QPoint CellScaling::toDesign(QPoint p) const {
    // Client to layout plane: the pixel's first layout pixel; layout plane to the grid.
    const int x = backward(p.x(), layout_.width(), screen_.width());
    const int y = backward(p.y(), layout_.height(), screen_.height());
    return {backward(x, design_.width(), layout_.width()),
            backward(y, design_.height(), layout_.height())};
}

QPoint CellScaling::toScreen(QPoint d) const {
    const int x = forward(d.x(), design_.width(), layout_.width());
    const int y = forward(d.y(), design_.height(), layout_.height());
    return {forward(x, layout_.width(), screen_.width()), forward(y, layout_.height(), screen_.height())};
}

} // namespace korv
