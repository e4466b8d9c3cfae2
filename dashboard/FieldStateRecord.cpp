/*
 * Stores a field's state as one fixed sequence of values, so write and read must visit the same
 * members in the same order and share one piece table for the counter area. Reading fills a copy,
 * which replaces the caller's state only when the whole record has come through.
 */
#include "dashboard/FieldStateRecord.h"

#include "navdata/RoutePointRecord.h"

#include <span>

namespace korv {

namespace {

struct Piece {
    std::size_t offset;
    std::size_t size;
};

// The order here is the order in the file, so it can't be sorted by offset without making existing
// layouts unreadable.
constexpr Piece kPieces[] = {{16, 8}, {24, 8}, {8, 4}, {0, 8}, {32, 8}};

} // namespace

void FieldStateRecord::write(const FieldState& s, ByteWriter& out) {
    out.writeDouble(s.unitFactor);
    out.writeText(s.unitLabelEnglish);
    out.writeText(s.unitLabelRussian);
    RoutePointRecord::write(s.targetWaypoint, out);
    out.writeText(s.valueText);
    out.writeText(s.captionEnglish);
    out.writeText(s.captionRussian);
    const auto& bytes = s.counterArea.bytes;
    for (const Piece& p : kPieces)
        out.writeRaw(std::span<const uint8_t>(bytes.data() + p.offset, p.size));
}

bool FieldStateRecord::read(FieldState& state, ByteReader& in) {
    // The copy starts from the present state, not an empty one, because no piece covers counter
    // bytes 12 to 15 and they must survive the assignment below.
    FieldState s = state;
    in.readDouble(s.unitFactor);
    in.readText(s.unitLabelEnglish);
    in.readText(s.unitLabelRussian);
    RoutePointRecord::read(s.targetWaypoint, in);
    in.readText(s.valueText);
    in.readText(s.captionEnglish);
    in.readText(s.captionRussian);
    auto& bytes = s.counterArea.bytes;
    for (const Piece& p : kPieces)
        in.readRaw(std::span<uint8_t>(bytes.data() + p.offset, p.size));
    if (!in.ok())
        return false;
    state = std::move(s);
    return true;
}

} // namespace korv
