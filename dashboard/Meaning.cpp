/*
 * Copies a table row into the meaning and builds the design rectangle at the origin from the row's
 * width and height. The list of bound fields is not touched, so setting a row again keeps the
 * bindings.
 */
#include "dashboard/Meaning.h"

namespace korv {

void Meaning::setRow(const MeaningRow& row) {
    labelX = row.labelX;
    labelY = row.labelY;
    smallFontHeight = row.smallFontHeight;
    valueChars = row.valueChars;
    labelWidth = row.labelWidth;
    designRect = Rect{0, 0, row.designWidth, row.designHeight};
    nameEnglish = row.nameEnglish;
    nameRussian = row.nameRussian;
    valueFontHeight = row.valueFontHeight;
    captionFontHeight = row.captionFontHeight;
    unitsMenuEnglish = row.unitsMenuEnglish;
    unitsMenuRussian = row.unitsMenuRussian;
    selectCommand = row.selectCommand;
    tapCommand = row.tapCommand;
}

} // namespace korv
