/*
 * Sizes the grid from the number of asked meanings and then binds one pool field per cell. The
 * grid passed to place must have at least as many cells as there are meanings, which gridFor
 * ensures for the same list.
 */
#include "tools/trip/TripLayout.h"

#include "dashboard/FieldCommands.h"

#include <algorithm>

namespace korv::trip {

FieldGrid::Size TripLayout::gridFor(const std::vector<int32_t>& asked) {
    // Division rounded up: 22 fields give (22 + 2) / 3 = 8 rows, 21 give 7. An empty list gives 0,
    // which the maximum lifts to the screen's 7.
    const auto needed =
        static_cast<int32_t>((asked.size() + kScreenGrid.columns - 1) / kScreenGrid.columns);
    return {kScreenGrid.columns, std::max(kScreenGrid.rows, needed)};
}

void TripLayout::place(FieldPool& pool, FieldGrid::Size size, const std::vector<int32_t>& asked) {
    FieldGrid grid(pool, size);
    if (asked.empty()) {
        grid.defaultLayout();
        return;
    }
    grid.fillFreeCells(0);
    // Pool field i now lies in cell i, row by row.
    for (std::size_t cell = 0; cell < asked.size(); ++cell) {
        Field& field = pool.field(cell);
        // Copied before the field is unbound, so that bind receives the cell's place whatever
        // unbind does to the field.
        const Rect rect = field.cellRect;
        pool.unbind(field);
        pool.bind(field, asked[cell], rect, nullptr, Field::kNormal, FieldCommands::kNoTapAction);
    }
}

std::vector<Field*> TripLayout::shownFields(FieldPool& pool) {
    std::vector<Field*> shown;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        Field& field = pool.field(i);
        if (!field.isSpare() && field.hasMeaning())
            shown.push_back(&field);
    }
    return shown;
}

} // namespace korv::trip
