#pragma once

#include <cstdint>

namespace korv {

// One row of the meaning table as the program defines it. Design sizes are in design pixels;
// labelX/labelY are -1 where the meaning has no unit label; 0 commands and menus mean none.
struct MeaningRow {
    const char* nameEnglish;
    const char* nameRussian;
    int32_t selectCommand;         // Change Meaning / Make Button command
    const char* menuTextEnglish;   // its item text in the English menu; empty when in no menu
    int32_t unitsMenuEnglish;
    int32_t unitsMenuRussian;
    int32_t designWidth;
    int32_t designHeight;
    int32_t valueFontHeight;
    int32_t captionFontHeight;
    int32_t smallFontHeight;
    int32_t labelX;
    int32_t labelY;
    int32_t valueChars;
    int32_t labelWidth;
    int32_t tapCommand;
};

} // namespace korv
