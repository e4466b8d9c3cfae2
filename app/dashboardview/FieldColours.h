#pragma once

#include <QColor>

namespace korv {

// The dashboard's colours. Day mode draws black on the light grey of the handheld's dialogs;
// night mode draws white on black so that the screen does not dazzle in the dark.
struct FieldColours {
    static QColor background(bool dayMode) { return dayMode ? QColor(192, 192, 192) : QColor(0, 0, 0); }
    static QColor text(bool dayMode) { return dayMode ? QColor(0, 0, 0) : QColor(255, 255, 255); }
    static QColor red() { return QColor(255, 0, 0); }
    static QColor edgeHighlight() { return QColor(115, 131, 249); }
    // The raised frame's shades, the same in both modes.
    static QColor frameLight() { return QColor(255, 255, 255); }
    static QColor frameShadow() { return QColor(128, 128, 128); }
    static QColor frameDarkShadow() { return QColor(0, 0, 0); }
};

} // namespace korv
