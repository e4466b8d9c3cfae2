#pragma once

#include <cstdint>
#include <string>

namespace korv::trip {

// A meaning as a user names it on the command line: its number (0 to 61), its English name
// as the field shows it ("Avr. speed") or its item in the Change Meaning menu ("Average
// Speed"), in any letter case. Where names are shared ("Course", "Compass") the menu item
// decides; a name that still fits several meanings is refused.
class MeaningLookup {
  public:
    // The meaning, or -1 with the reason in error.
    static int32_t find(const std::string& text, std::string& error);
};

} // namespace korv::trip
