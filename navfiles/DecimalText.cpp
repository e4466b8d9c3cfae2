/*
 * Formats doubles with a fixed number of decimals. Padding and trimming both let append produce
 * the text and then edit it.
 */
#include "navfiles/DecimalText.h"

#include <charconv>
#include <cmath>

namespace korv {

void DecimalText::append(std::string& out, double value, int decimals) {
    char text[400]; // the largest double has 309 digits before the point
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (error == std::errc())
        out.append(text, end);
}

void DecimalText::appendPadded(std::string& out, double value, int decimals, int width) {
    const std::size_t start = out.size();
    append(out, value, decimals);
    const std::size_t length = out.size() - start;
    if (!std::isfinite(value) || length >= static_cast<std::size_t>(width))
        return;
    // The zeros go behind a minus sign, that of negative zero included: -1.5 with one decimal and
    // width 6 becomes -001.5.
    const std::size_t digitsAt = start + (value < 0 || std::signbit(value) ? 1 : 0);
    out.insert(digitsAt, static_cast<std::size_t>(width) - length, '0');
}

std::string DecimalText::trimmed(double value, int decimals) {
    std::string t;
    append(t, value, decimals);
    // Without a point the zeros belong to the whole number: 100 with no decimals must stay 100.
    if (t.find('.') != std::string::npos) {
        while (t.back() == '0')
            t.pop_back();
        if (t.back() == '.')
            t.pop_back();
    }
    return t;
}

} // namespace korv
