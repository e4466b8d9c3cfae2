#pragma once

#include "app/dashboardview/FieldLayout.h"

#include <QFont>

namespace korv {

// Turns a font request into the dashboard's face, DejaVu Sans sized in pixels. Heights are those
// of the font's whole cell (ascent and descent), as the handheld's fonts were sized, so a
// 24-pixel value font fits five digits into an 80-pixel cell.
class FieldFontBuilder {
public:
    static constexpr const char* kFamily = "DejaVu Sans";
    static constexpr int kDefaultHeight = 13;
    // The condensed cut: the handheld's face was narrow, and five digits with a point must
    // stay clear of a unit label 63 pixels into the cell.
    static constexpr int kStretch = QFont::SemiCondensed;

    static QFont font(const FontSpec& request);
    static int pixelSizeFor(int cellHeight);
    // False when the request cannot give a usable font (no height left, or the face is missing).
    static bool usable(const FontSpec& request);
};

} // namespace korv
