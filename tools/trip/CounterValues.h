#pragma once

#include "positioning/sentrel2.h"

#include <string>
#include <vector>

namespace korv {
class Field;
}

namespace korv::trip {

// A field's counter as numbers, each named with its unit: what the field stores (knots,
// nautical miles, seconds, metres, milliseconds) and, for speeds and distances, the same in
// km/h and metres. Fields without a counter have none; the two minima are the record's.
class CounterValues {
  public:
    struct Value {
        std::string name;
        double value;
    };

    static std::vector<Value> of(const Field& field, const GPSInfo& record);
};

} // namespace korv::trip
