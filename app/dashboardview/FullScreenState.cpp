/*
 * Computes the frame left by the bars still shown: with both, 240 by 320 gives top 26, height 268.
 */
#include "app/dashboardview/FullScreenState.h"

namespace korv {

QRect FullScreenState::frameRect(QSize screen) const {
    int height = hides(kCommandBar) ? screen.height() : screen.height() - kBarHeight;
    int top = 0;
    if (!hides(kTaskbar)) {
        top = kBarHeight;
        height -= kBarHeight;
    }
    return QRect(0, top, screen.width(), height < 0 ? 0 : height);
}

} // namespace korv
