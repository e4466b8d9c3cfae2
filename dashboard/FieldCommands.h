#pragma once

#include <cstdint>

namespace korv {

// Command numbers the field model itself handles. They are stored in layout files.
struct FieldCommands {
    static constexpr int32_t kNoTapAction = 33011; // "Empty Button" as a tap command: no action
    static constexpr int32_t kEmptyField = 33017;
    static constexpr int32_t kEmptyButton = 33030;

    // Commands that, sent to a field, bind a tap action and record themselves as its
    // tapCommand (33011 removes the action).
    static bool isTapBinding(int32_t command);
    // The tap command a button meaning's Make Button command binds after changing the
    // meaning, or 0 for a meaning that is not such a button.
    static int32_t buttonTapCommand(int32_t meaningId);
};

} // namespace korv
