#pragma once

#include <cstdint>

namespace korv {

class Field;

// The pixels a field is drawn in.
struct CellPixels {
    int32_t width = 0;
    int32_t height = 0;
};

// What a field's three fonts are built from: heights in pixels of the font's whole cell, as
// the layout rules give them; width 0 leaves the face's natural width.
struct FontSpec {
    int32_t height = 0; // 0 = the default height of the face
    int32_t width = 0;  // average character width; 0 = natural
    bool bold = false;
};

struct FieldFontSpecs {
    FontSpec value;
    FontSpec caption;
    FontSpec small;
};

// Scale and text offsets of a field for its cell and display mode, and the fonts it needs.
// Plain arithmetic on the field and its meaning; the painter turns these sizes into fonts.
class FieldLayout {
public:
    // Sets scale, the six offsets and the scaled font heights of the field; returns its fonts.
    // Without pixels the field is drawn at its cell's design size.
    static FieldFontSpecs apply(Field& field);
    static FieldFontSpecs apply(Field& field, CellPixels pixels);
    static double scaleFor(const Field& field);
    static double scaleFor(const Field& field, CellPixels pixels);
};

} // namespace korv
