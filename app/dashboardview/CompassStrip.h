#pragma once

#include <QImage>

namespace korv {

// The two scales of the flat compass (day and night), drawn once at start-up: 720 columns,
// two per degree, column 0 being north. They are taller than the 20 rows of the scale itself
// because the flat compass copies 25 rows; the extra rows are plain background.
class CompassStrip {
public:
    static constexpr int kWidth = 720;
    static constexpr int kScaleHeight = 20;
    static constexpr int kHeight = 25;
    static constexpr int kPixelsPerDegree = 2;

    static QImage draw(bool dayMode);

    // The program's two strips, drawn on first use.
    static const QImage& strip(bool dayMode);
};

} // namespace korv
