#pragma once

#include <string_view>

namespace korv {

// The number at the start of a text, read the way atoi and atof read it (leading white space,
// an optional sign, as many characters as form a number, 0 when none do) but always in the C
// locale, whatever the user's locale says about decimal commas.
class NumberText {
public:
    static int leadingInt(std::string_view text);
    static double leadingDouble(std::string_view text);

    // The whole text (white space around it allowed) as a finite number; false otherwise.
    static bool wholeDouble(std::string_view text, double& value);
};

} // namespace korv
