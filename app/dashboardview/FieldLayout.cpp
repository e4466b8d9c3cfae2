/*
 * Works out a field's scale, text positions and font requests from its cell size. apply() stores
 * the scale first, since the normal layout depends on it, then follows one of three paths: empty
 * field, full-field value, or normal layout with caption. Positions are written into the field,
 * while the fonts are only returned as requests for the caller to build.
 */
#include "app/dashboardview/FieldLayout.h"

#include "dashboard/Field.h"
#include "dashboard/Meaning.h"

namespace korv {

namespace {

CellPixels designPixels(const Field& f) { return {f.cellRect.width(), f.cellRect.height()}; }

// Cuts the fraction off: 13 at scale 1.5 is 19.5 and gives 19.
int32_t scaled(int32_t value, double scale) { return static_cast<int32_t>(value * scale); }

void layoutNormal(Field& f) {
    const Meaning& m = *f.meaning;
    // From the design size upwards everything grows with the scale. At 1.5 the value starts at y =
    // 2 + 18 = 20 and the caption at x = 2 + 9 = 11. A field with no name in either language needs
    // no caption row, so its value moves up to 2.
    if (f.scale >= 1.0) {
        f.labelX = scaled(m.labelX, f.scale);
        f.labelY = scaled(m.labelY, f.scale);
        f.scaledValueFontHeight = scaled(f.valueFontHeight, f.scale);
        f.scaledCaptionFontHeight = scaled(f.captionFontHeight, f.scale);
        f.valueX = 2;
        if (f.nameEnglish.empty() && f.nameRussian.empty()) {
            f.captionX = f.captionY = f.valueY = 2;
        } else {
            f.valueY = 2 + scaled(12, f.scale);
            f.captionX = 2 + scaled(6, f.scale);
            f.captionY = 2;
        }
        return;
    }
    // Below the design size positions and font heights stay fixed rather than shrinking.
    f.valueX = 3;
    f.valueY = 14;
    f.captionX = 8;
    f.captionY = 2;
    f.scaledValueFontHeight = f.valueFontHeight;
    f.scaledCaptionFontHeight = f.captionFontHeight;
}

} // namespace

double FieldLayout::scaleFor(const Field& f) { return scaleFor(f, designPixels(f)); }

double FieldLayout::scaleFor(const Field& f, CellPixels cell) {
    const double widthRatio =
        static_cast<double>(cell.width) / static_cast<double>(f.designRect.width());
    const double heightRatio =
        static_cast<double>(cell.height) / static_cast<double>(f.designRect.height());
    // A zero design size divides to infinity or NaN; neither may give the field a size.
    if (f.designRect.width() <= 0 || f.designRect.height() <= 0 || cell.width <= 0 ||
        cell.height <= 0)
        return 0.0;
    // The smaller ratio wins so the content fits both ways: a 120 by 40 cell over an 80 by 40
    // design gives 1.5 and 1.0, so the scale is 1.0.
    const double scale = widthRatio < heightRatio ? widthRatio : heightRatio;
    return scale < 0.0 ? 0.0 : scale;
}

FieldFontSpecs FieldLayout::apply(Field& f) { return apply(f, designPixels(f)); }

FieldFontSpecs FieldLayout::apply(Field& f, CellPixels cell) {
    f.scale = scaleFor(f, cell);
    FieldFontSpecs wanted;
    if (!f.meaning) {
        // An empty field has no texts; its fonts follow its own heights.
        f.valueX = f.valueY = f.captionX = f.captionY = 2;
        f.scaledValueFontHeight = f.valueFontHeight;
        f.scaledCaptionFontHeight = f.captionFontHeight;
        wanted.value = {f.valueFontHeight, 0, true};
        wanted.caption = {f.captionFontHeight, 0, false};
        return wanted;
    }
    const Meaning& m = *f.meaning;
    if (f.displayMode == Field::kFullField) {
        f.valueX = 3;
        f.valueY = 2;
        if (m.valueChars == 0) {
            wanted.value = {f.scaledValueFontHeight, 0, true};
            wanted.caption = {f.scaledCaptionFontHeight, 0, false};
            wanted.small = {m.smallFontHeight, 0, true};
            return wanted;
        }
        // The value fills the cell, less 2 pixels above and below. The width left beside the label
        // is shared among the characters: a cell of 160 with a label of 20 and 5 characters gives
        // 136 * 0.83 / 5, cut to 22. A cell under 4 pixels high yields a negative height, which
        // FieldFontBuilder::usable() rejects.
        const int32_t height = cell.height - 4;
        const auto width = static_cast<int32_t>(
            static_cast<double>(cell.width - m.labelWidth - 4) * 0.83 / m.valueChars);
        wanted.value = {height, width, true};
        wanted.caption = {0, 0, false};
        wanted.small = {0, 0, false};
        return wanted;
    }
    layoutNormal(f);
    wanted.value = {f.scaledValueFontHeight, 0, true};
    wanted.caption = {f.scaledCaptionFontHeight, 0, false};
    wanted.small = {m.smallFontHeight, 0, true};
    return wanted;
}

} // namespace korv
