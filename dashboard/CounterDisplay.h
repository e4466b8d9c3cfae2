#pragma once

#include "positioning/sentrel2.h"

namespace korv {

class Field;

// What a refresh hands on once the field's counter has taken its step: the value text and
// the picture. The value formats and the view override these; by default nothing is shown.
class CounterDisplay {
public:
    virtual ~CounterDisplay() = default;

    // Writes the field's value text (and whatever else it shows) from its state and the record.
    virtual void formatValue(Field& /*field*/, const GPSInfo& /*record*/) {}
    // Draws the field into the view at once when it is visible.
    virtual void draw(Field& /*field*/) {}
};

} // namespace korv
