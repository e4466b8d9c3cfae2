#pragma once

#include "dashboard/FieldHooks.h"
#include "dashboard/FieldState.h"
#include "dashboard/Rect.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace korv {

class Meaning;
class FieldPool;

// One dashboard field of the pool: what it shows (its meaning), where (its cell) and how
// (display mode, fonts), with its per-meaning state. It has no window: it is the target of
// the commands of its context menu and of the commands that bind its tap action, and the view
// draws it into its cell. Fonts belong to the view; the sizes here are what it builds them from.
class Field {
public:
    static constexpr int32_t kNormal = 1;
    static constexpr int32_t kFullField = 0;
    static constexpr int32_t kEmptyValueFontHeight = 28;
    static constexpr int32_t kEmptyCaptionFontHeight = 12;

    Field(FieldPool& pool, std::size_t index);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    // Dispatches a command sent to this field; false when nobody handles it.
    bool handleCommand(int32_t command);

    // Position in the pool (the layout file's order); the control identifier is index + 1.
    std::size_t index() const { return index_; }
    int32_t controlId() const { return static_cast<int32_t>(index_) + 1; }
    FieldPool& pool() const { return *pool_; }

    bool isSpare() const { return inUse == 0; }
    bool isEmpty() const { return inUse != 0 && meaningId == -1; }
    bool hasMeaning() const { return meaning != nullptr && meaningId != -1; }

    int32_t pressed = 0; // the stylus is down on it; refreshing skips it meanwhile
    FieldState state;
    uint32_t tapCommand = 33011;
    TapAction tapAction;
    int32_t displayMode = kNormal;
    Meaning* meaning = nullptr;
    int32_t meaningId = -1;
    double scale = 0.0;
    int32_t captionX = 0;
    int32_t captionY = 0;
    int32_t valueX = 0;
    int32_t valueY = 0;
    int32_t labelX = 0;
    int32_t labelY = 0;
    Rect cellRect{0, 0, 80, 45};
    Rect designRect{0, 0, 80, 45};
    int32_t valueFontHeight = kEmptyValueFontHeight;
    int32_t captionFontHeight = kEmptyCaptionFontHeight;
    int32_t scaledValueFontHeight = 0;
    int32_t scaledCaptionFontHeight = 0;
    std::string emptyText;
    std::string nameEnglish;
    std::string nameRussian;
    uint8_t inUse = 0;

private:
    FieldPool* pool_;
    std::size_t index_;
};

} // namespace korv
