#pragma once

#include <string>

namespace korv {

// Fixed-point number texts, always with a decimal point whatever the locale. They are the
// same texts as printf's "%.Nf" (both round the exact binary value correctly) at a fraction
// of its cost, which matters for files of a hundred thousand points.
class DecimalText {
public:
    static void append(std::string& out, double value, int decimals);
    // "%0W.Nf": zeros in front up to the width.
    static void appendPadded(std::string& out, double value, int decimals, int width);
    // Without the trailing zeros of the fraction, nor a trailing point.
    static std::string trimmed(double value, int decimals);
};

} // namespace korv
