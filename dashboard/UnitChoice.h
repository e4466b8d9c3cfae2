#pragma once

#include <string>

namespace korv {

// A displayed unit: the factor from the stored unit and the label in both languages ("\n"
// breaks a label into two lines).
struct UnitChoice {
    double factor = 1.0;
    std::string labelEnglish;
    std::string labelRussian;
};

} // namespace korv
