#pragma once

#include <QStringList>

#include <cstdint>

namespace korv {

// Why the source of positions brings nothing, as a text of the catalogue and its arguments;
// textId 0 when nothing went wrong (nothing attached on purpose, or a source attached).
struct SourceProblem {
    int32_t textId = 0;
    QStringList arguments;

    bool operator==(const SourceProblem&) const = default;
};

} // namespace korv
