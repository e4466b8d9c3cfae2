#pragma once

#include <cstdint>
#include <span>

namespace korv {

// The menus of a field as the program's resources hold them. Texts are numbers of the string
// catalogue (resources/EditingStringId.h).

// One item of the field context menu (menus 131 and 133 have the same structure; only the
// texts differ by language): the popup and nested popup it stands in (0 = directly in the
// menu above), its command and its text.
struct FieldMenuRow {
    int32_t popup;
    int32_t subPopup;
    int32_t command;
    int32_t text;
};

// One item of a meaning's options menu (135 to 226), in menu order. `handled` is false for the
// commands of the second and third odometers, which nothing carries out.
struct UnitsMenuRow {
    int32_t menu;
    int32_t command;
    int32_t text;
    bool handled;
};

// The fixed text a button meaning shows as its value.
struct ButtonFaceRow {
    int32_t meaning;
    int32_t text;
};

std::span<const FieldMenuRow> fieldMenuRows();
std::span<const UnitsMenuRow> unitsMenuRows();
std::span<const ButtonFaceRow> buttonFaceRows();

} // namespace korv
