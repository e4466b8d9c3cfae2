/*
 * Converts a requested cell height and digit width into a pixel size and a stretch percentage.
 */
#include "app/dashboardview/FieldFontBuilder.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <cmath>

namespace korv {

namespace {

// DejaVu Sans's ascent plus descent, in ems.
constexpr double kCellPerEm = 1.164;

} // namespace

// Rounds down so the cell never exceeds the height asked for: 24 / 1.164 gives 20. Zero means the
// default, 13, which gives 11. Qt accepts no pixel size below 1.
int FieldFontBuilder::pixelSizeFor(int cellHeight) {
    const int height = cellHeight == 0 ? kDefaultHeight : cellHeight;
    const int pixels = static_cast<int>(height / kCellPerEm);
    return pixels < 1 ? 1 : pixels;
}

QFont FieldFontBuilder::font(const FontSpec& request) {
    QFont f(QString::fromLatin1(kFamily));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSizeFor(request.height));
    f.setBold(request.bold);
    f.setHintingPreference(QFont::PreferVerticalHinting);
    // Measured before any stretch is set: 12 wanted over a natural 16 gives 75 percent.
    if (request.width > 0) {
        // Value texts are digits: the width asked for is that of a digit.
        const int natural = QFontMetrics(f).horizontalAdvance(QLatin1Char('0'));
        if (natural > 0) {
            const int stretch = static_cast<int>(std::lround(100.0 * request.width / natural));
            f.setStretch(std::clamp(stretch, 1, 4000));
        }
    } else {
        f.setStretch(kStretch);
    }
    return f;
}

bool FieldFontBuilder::usable(const FontSpec& request) {
    if (request.height < 0 || request.width < 0)
        return false;
    // Qt silently substitutes another face for a missing one; QFontInfo names the face really
    // used.
    return QFontInfo(font(request)).family() == QString::fromLatin1(kFamily);
}

} // namespace korv
