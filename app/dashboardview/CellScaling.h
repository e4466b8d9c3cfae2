#pragma once

#include "dashboard/Rect.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTransform>

namespace korv {

// Where the grid's cells lie on the screen. The grid and the layout files count in design
// pixels, 80 x 45 a cell. Fields are laid out and drawn on the layout plane: the design
// extent stretched, each axis by itself, to the client where the client is larger, so the
// grid keeps its columns and rows and the fields grow with their texts. Where the client is
// smaller than the design extent (the handheld's rule gives 7 rows of 45 pixels to a client
// of 294), the layout plane keeps the design size and the picture is drawn squeezed into the
// client by the painter, so every row is seen and the fields keep their normal look. Cell
// lines are mapped by one rounding rule, so neighbouring fields share their edges.
class CellScaling {
public:
    // The identity: the client is the grid's extent.
    CellScaling() = default;
    CellScaling(QSize design, QSize screen);

    QSize design() const { return design_; }
    QSize screen() const { return screen_; }
    QSize layout() const { return layout_; }

    // A rectangle of the grid on the layout plane.
    QRect toLayout(const Rect& designRect) const;
    QRect toLayout(const QRect& designRect) const;
    // The painter's transform from the layout plane to the client (a squeeze, or none).
    QTransform squeeze() const;
    // A rectangle of the layout plane on the client, rounded outwards.
    QRect toScreen(const QRect& layoutRect) const;
    // The grid point (design pixels) under a pixel of the client.
    QPoint toDesign(QPoint screen) const;
    // The client pixel of a grid point.
    QPoint toScreen(QPoint design) const;

private:
    static int forward(int value, int from, int to);
    static int backward(int value, int from, int to);

    QSize design_{1, 1};
    QSize screen_{1, 1};
    QSize layout_{1, 1};
};

} // namespace korv
