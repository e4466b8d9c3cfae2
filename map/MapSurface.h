#pragma once

#include <QLine>
#include <QPoint>
#include <QRect>

namespace korv {

// What the map's models ask of the window that shows the map: parts to paint again, painting
// at once, and the two tools that draw straight onto the screen between paints.
class MapSurface {
public:
    virtual ~MapSurface() = default;

    virtual void invalidate(const QRect& rect) = 0;
    virtual void invalidateAll() = 0;
    // Paints what is invalid now rather than when the event loop comes round.
    virtual void updateNow() = 0;

    // The curvimeter's step, drawn in black over the picture until the next full paint.
    virtual void drawStroke(const QLine& /*step*/) {}
    // Scrolling: the picture as it stands is kept (all but the bottom 22 px) and then shown
    // shifted by the stylus' run from the press point, the uncovered strips white.
    virtual void beginScroll() {}
    virtual void showScrolled(QPoint /*shift*/) {}
};

} // namespace korv
