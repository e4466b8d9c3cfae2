/*
 * Turns typed text into bounded numbers, writing value only on success, and builds the message
 * that names the permitted range.
 */
#include "waypoints/NumberEntry.h"

#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <cmath>

namespace korv {

bool NumberEntry::read(const QString& text, int low, int high, int& value) {
    bool ok = false;
    // Parsing in 64 bits lets 3000000000 be compared with the int bounds before the cast narrows
    // it.
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok || n < low || n > high)
        return false;
    value = static_cast<int>(n);
    return true;
}

bool NumberEntry::readDecimal(const QString& text, double low, double high, double& value) {
    bool ok = false;
    const double n = text.trimmed().toDouble(&ok); // QString::toDouble is the C locale's
    // NaN compares false with both bounds, so isfinite() must refuse it.
    if (!ok || !std::isfinite(n) || n < low || n > high)
        return false;
    value = n;
    return true;
}

EntryProblem NumberEntry::rangeProblem(int labelId, int low, int high) {
    return {str::WpNumberRange, {StringCatalogue::text(labelId), QString::number(low), QString::number(high)}};
}

} // namespace korv
