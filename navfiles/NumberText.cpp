/*
 * Reads numbers with a digit loop and from_chars, neither of which looks at the locale. The two
 * leading readers take what they can and give 0 when there is no number, while wholeDouble insists
 * that the entire text is used and reports failure apart from the value.
 */
#include "navfiles/NumberText.h"

#include <charconv>
#include <limits>

namespace korv {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view skipSpace(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && isSpace(t[i]))
        ++i;
    return t.substr(i);
}

} // namespace

int NumberText::leadingInt(std::string_view text) {
    std::string_view t = skipSpace(text);
    bool negative = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    long long value = 0;
    for (const char c : t) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        // Stopping here keeps value far below the long long limit. "-2147483648" also ends here
        // and still gets its exact value, the int minimum.
        if (value > std::numeric_limits<int>::max()) // saturate instead of overflowing
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return static_cast<int>(negative ? -value : value);
}

double NumberText::leadingDouble(std::string_view text) {
    std::string_view t = skipSpace(text);
    // from_chars takes a minus but not a plus, so the plus is removed. In "+-5" it stays, so the
    // text reads as 0 instead of -5.
    if (!t.empty() && t[0] == '+' && (t.size() < 2 || t[1] != '-'))
        t.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars leaves value unset here, so the exponent's sign tells the cases apart: "1e-400"
    // gives 0 and "-1e400" minus infinity.
    if (error == std::errc::result_out_of_range) {
        const std::string_view used(t.data(), static_cast<std::size_t>(end - t.data()));
        if (used.find("e-") != std::string_view::npos || used.find("E-") != std::string_view::npos)
            return 0.0;
        return !t.empty() && t[0] == '-' ? -std::numeric_limits<double>::infinity()
                                         : std::numeric_limits<double>::infinity();
    }
    return error == std::errc() ? value : 0.0;
}

bool NumberText::wholeDouble(std::string_view text, double& value) {
    std::string_view t = skipSpace(text);
    while (!t.empty() && isSpace(t.back()))
        t.remove_suffix(1);
    if (!t.empty() && t[0] == '+')
        t.remove_prefix(1);
    if (t.empty())
        return false;
    double v = 0.0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), v);
    // from_chars also accepts "inf" and "nan", so both are refused here; v != v is true only for
    // NaN. In "12abc" end stops at the 'a', which fails too.
    if (error != std::errc() || end != t.data() + t.size() || v != v ||
        v == std::numeric_limits<double>::infinity() ||
        v == -std::numeric_limits<double>::infinity())
        return false;
    value = v;
    return true;
}

} // namespace korv
