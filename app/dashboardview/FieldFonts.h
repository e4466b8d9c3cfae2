#pragma once

#include <QFont>

namespace korv {

// The three fonts of one field: the value, the caption (also the unit label's) and the small
// one for a field below its design size.
struct FieldFonts {
    QFont value;
    QFont caption;
    QFont small;
};

} // namespace korv
