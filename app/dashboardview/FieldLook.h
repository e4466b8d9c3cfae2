#pragma once

#include "resources/Language.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace korv {

// What the drawing of a field depends on besides the field itself.
struct FieldLook {
    bool dayMode = true;
    Language language = Language::English;
    // Route guidance is in a state that marks the Track fields: their caption is red.
    bool trackCaptionRed = false;
    // The strip along an edge being dragged, when it belongs to the field drawn.
    std::optional<QRect> edgeHighlight;
    // The face text of a button meaning in the language; empty leaves the value text.
    std::function<QString(int32_t meaningId, Language)> buttonFace;
};

} // namespace korv
