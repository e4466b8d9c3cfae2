#pragma once

#include "dashboard/MeaningRow.h"
#include "dashboard/Rect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korv {

class Field;

// One entry of the meaning table: what a field showing this meaning looks like, and the
// fields currently bound to it in binding order.
class Meaning {
public:
    Meaning() { fields.reserve(10); }

    void setRow(const MeaningRow& row);

    std::string fixedLabelEnglish; // always empty
    std::string fixedLabelRussian; // always empty
    int32_t labelX = -1;
    int32_t labelY = -1;
    std::vector<Field*> fields;
    int32_t smallFontHeight = 0; // 0 = the system's default height
    int32_t valueChars = 0;      // 0 = fonts are not rebuilt in full-field mode
    int32_t labelWidth = 0;
    Rect designRect;
    std::string emptyValueText; // always empty
    std::string nameEnglish;
    std::string nameRussian;
    int32_t valueFontHeight = 0;
    int32_t captionFontHeight = 0;
    int32_t unitsMenuEnglish = 0;
    int32_t unitsMenuRussian = 0;
    int32_t selectCommand = 0;
    int32_t tapCommand = 0;
};

} // namespace korv
