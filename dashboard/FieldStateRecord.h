#pragma once

#include "dashboard/FieldState.h"
#include "navdata/ByteReader.h"
#include "navdata/ByteWriter.h"

namespace korv {

// A field's state inside a layout cell record: double unitFactor; texts unitLabelEnglish,
// unitLabelRussian; the target waypoint's point record; texts valueText, captionEnglish,
// captionRussian; then the counter area in five raw pieces: bytes 16-23, 24-31, 8-11, 0-7,
// 32-39. Bytes 12-15 are not stored: reading keeps what the field held there.
class FieldStateRecord {
public:
    static void write(const FieldState& state, ByteWriter& out);
    // Reads over the state; false when the record is cut short, and then nothing changes.
    static bool read(FieldState& state, ByteReader& in);
};

} // namespace korv
