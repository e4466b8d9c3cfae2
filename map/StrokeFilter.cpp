/*
 * Thins a stroke in one pass over its pixels, remembering the last three points looked at and the
 * last one kept. Distances are compared squared and angles as signed squared cosines, so the loop
 * needs neither roots nor trigonometry; turnThresholdFor turns an angle into the same measure
 * beforehand.
 */
#include "map/StrokeFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korv {

namespace {

double squaredDistance(StrokeFilter::Pixel a, StrokeFilter::Pixel b) {
    // Converted before subtracting, so that distant pixels cannot overflow an int.
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return dx * dx + dy * dy;
}

} // namespace

double StrokeFilter::turnThresholdFor(double angleDegrees) {
    const double k = std::cos((180.0 - std::clamp(angleDegrees, 0.0, 180.0)) * std::numbers::pi / 180.0);
    return k * std::fabs(k);
}

// A straight run gives -1, a right angle 0 and a full reversal 1. The -2 for a repeated point lies
// below any threshold from turnThresholdFor, so it never counts as a turn.
double StrokeFilter::turnMeasure(Pixel a, Pixel b, Pixel c) {
    if (a == b || b == c)
        return -2.0;
    const double bax = static_cast<double>(a.x) - b.x;
    const double bay = static_cast<double>(a.y) - b.y;
    const double bcx = static_cast<double>(c.x) - b.x;
    const double bcy = static_cast<double>(c.y) - b.y;
    const double s = bax * bcx + bay * bcy;
    const double measure = s * std::fabs(s) / ((bax * bax + bay * bay) * (bcx * bcx + bcy * bcy));
    return std::clamp(measure, -1.0, 1.0);
}

StrokeFilter::Result StrokeFilter::filter(const std::vector<Pixel>& stroke, const Rules& rules,
                                          std::optional<Pixel> lastAccepted) {
    Result out;
    out.lastAccepted = lastAccepted;
    std::optional<Pixel> last;
    std::optional<Pixel> previous;
    std::optional<Pixel> beforePrevious;
    const double step2 = rules.step * rules.step;
    const double anyway2 = rules.anyway * rules.anyway;
    for (const Pixel p : stroke) {
        // Pixels outside the area leave the history alone; the next one inside is compared with
        // the last one inside.
        if (!rules.client.contains(p))
            continue;
        if (last && squaredDistance(p, *last) < step2)
            continue;
        const bool first = !last;
        const bool second = last && !previous;
        // Shifted oldest first, or a value would be overwritten before it is passed on.
        beforePrevious = previous;
        previous = last;
        last = p;
        // A stroke's first point inside the area is kept wherever the previous stroke ended.
        bool accept = first;
        if (!accept)
            accept = !out.lastAccepted || squaredDistance(p, *out.lastAccepted) >= anyway2;
        // The turn is measured at the previous point, but the current one is kept: with the
        // default rules (0, 0), (10, 0), (10, 10) keeps the first and the third.
        if (!accept && !second && beforePrevious)
            accept = turnMeasure(*beforePrevious, *previous, p) > rules.turnThreshold;
        if (accept) {
            out.lastAccepted = p;
            out.accepted.push_back(p);
        }
    }
    return out;
}

} // namespace korv
