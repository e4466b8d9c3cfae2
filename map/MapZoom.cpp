/*
 * Steps the scale through the table, keeping index at the entry last handed out, so the caller
 * must apply the returned scale for the two to agree.
 */
#include "map/MapZoom.h"

#include "map/MapViewport.h"

namespace korv {

namespace {
constexpr int kLast = static_cast<int>(MapZoom::kTable.size()) - 1;
}

std::optional<double> MapZoom::zoomIn(double scale) {
    if (!(scale < MapViewport::kMaxScale) || index >= kLast)
        return std::nullopt;
    if (index >= 0 && kTable[static_cast<std::size_t>(index)] == scale) {
        ++index;
    } else {
        // The index does not match the scale, so the first larger entry is sought: from 10 the
        // step is to 16, while zoomOut would go to 8.
        index = kLast;
        for (int i = 0; i <= kLast; ++i)
            if (kTable[static_cast<std::size_t>(i)] > scale) {
                index = i;
                break;
            }
    }
    return kTable[static_cast<std::size_t>(index)];
}

std::optional<double> MapZoom::zoomOut(double scale) {
    if (!(scale > MapViewport::kMinScale) || index <= 0)
        return std::nullopt;
    if (index <= kLast && kTable[static_cast<std::size_t>(index)] == scale) {
        --index;
    } else {
        index = 0;
        for (int i = kLast; i >= 0; --i)
            if (kTable[static_cast<std::size_t>(i)] < scale) {
                index = i;
                break;
            }
    }
    return kTable[static_cast<std::size_t>(index)];
}

} // namespace korv
