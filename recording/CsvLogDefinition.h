#pragma once

#include <array>
#include <cstdint>

namespace korv {

// What one of the four CSV trip logs writes, in the order the settings file keeps its values.
// The column switches are 1 on, 0 off; the period is in seconds.
struct CsvLogDefinition {
    int32_t altitude = 0;
    int32_t coords = 0;
    int32_t course = 0;
    int32_t dop = 0;
    int32_t date = 0;
    int32_t period = 10;
    int32_t speed = 0;
    int32_t status = 0;
    int32_t satsInUse = 0;
    int32_t satsInView = 0;
    int32_t time = 0;

    // Every column off: the log writes no lines, only its header at each opening.
    bool writesNothing() const {
        return altitude == 0 && coords == 0 && course == 0 && dop == 0 && date == 0 &&
               speed == 0 && status == 0 && satsInUse == 0 && satsInView == 0 && time == 0;
    }

    bool operator==(const CsvLogDefinition&) const = default;
};

using CsvLogDefinitions = std::array<CsvLogDefinition, 4>;

} // namespace korv
