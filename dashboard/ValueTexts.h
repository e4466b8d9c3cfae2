#pragma once

#include "resources/Language.h"

#include <string>

namespace korv {

// The fixed words of the value texts: compass points, weekday names and the fix status.
// They are part of the value tables and live beside them, in both languages, UTF-8.
class ValueTexts {
public:
    static constexpr const char* kDegreeSign = "\u00B0";

    // The point of the 16-point compass a course (degrees) falls in, 0 = north, counting
    // clockwise: the course is turned on by 11.25 degrees and cut to whole degrees, and each
    // point takes 22.5 of those. Courses outside 0..360 are brought into it; a course that is
    // not a number counts as north.
    static int compassPointIndex(double course);
    // The point's text as a field shows it (padded to the field's width).
    static const char* compassPoint(int index, Language language);
    static const char* compassPointOf(double course, Language language);

    // 0 = Sunday .. 6 = Saturday; empty for any other number.
    static const char* weekdayName(int weekday, Language language);

    // The Status field's text by fix mode (1 no fix yet, 2 2D, 3 3D); empty for other modes.
    static const char* statusText(int fixMode);
    // The short status of the Union Information field.
    static const char* shortStatusText(int fixMode);
};

} // namespace korv
