#pragma once

#include "dashboard/Meaning.h"
#include "dashboard/MeaningId.h"
#include "dashboard/MeaningRow.h"

#include <array>
#include <cstdint>
#include <vector>

namespace korv {

// The 62 meanings, filled from the program's rows in index order when constructed. The index
// is the meaning number used everywhere. The rows never change; the lists of bound fields do.
class MeaningTable {
public:
    MeaningTable();
    MeaningTable(const MeaningTable&) = delete;
    MeaningTable& operator=(const MeaningTable&) = delete;

    static const std::array<MeaningRow, MeaningId::kCount>& rows();

    // Null outside 0..61.
    Meaning* find(int32_t id);
    const Meaning* find(int32_t id) const;
    Meaning& meaning(int32_t id) { return meanings_.at(static_cast<std::size_t>(id)); }

    // The fields bound to the meaning, in binding order; empty for a number outside 0..61.
    const std::vector<Field*>& fieldsOf(int32_t id) const;

    // The meaning a Change Meaning / Make Button command selects, or MeaningId::None.
    static int32_t meaningForSelectCommand(int32_t command);

private:
    std::array<Meaning, MeaningId::kCount> meanings_;
};

} // namespace korv
