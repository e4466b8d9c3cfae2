#pragma once

#include <cstdint>

namespace korv {

class CounterArea;
struct MeaningDefaults;

// The numbers of a field's counter area as a layout file brings them: a speed, distance,
// altitude, time or target that is not a number or lies outside what the counter can reach
// becomes the value a newly bound field of the meaning starts with, so one damaged byte
// cannot leave an odometer of a 300-digit negative number or a maximum of infinity.
class CounterBounds {
  public:
    static void settle(CounterArea& area, int32_t meaning, const MeaningDefaults& defaults);
};

} // namespace korv
