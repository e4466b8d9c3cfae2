#pragma once

#include "dashboard/FieldGrid.h"
#include "dashboard/FieldPool.h"

#include <cstdint>
#include <vector>

namespace korv::trip {

// Where the replay's fields sit: on the grid of the handheld's screen (3 x 7 cells, more rows
// when more fields are asked for), either the program's default layout of a new document or
// one cell per asked meaning, row by row, the cells left over empty.
class TripLayout {
  public:
    static constexpr FieldGrid::Size kScreenGrid{3, 7};

    static FieldGrid::Size gridFor(const std::vector<int32_t>& asked);

    // Binds the fields into the pool, which holds the grid's cells.
    static void place(FieldPool& pool, FieldGrid::Size grid, const std::vector<int32_t>& asked);

    // The fields that show a meaning, in pool order.
    static std::vector<Field*> shownFields(FieldPool& pool);
};

} // namespace korv::trip
