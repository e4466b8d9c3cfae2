#include "app/files/LayoutFile.h"

#include "app/files/ArchiveFile.h"
#include "app/files/ArchiveWriter.h"
#include "dashboard/CounterBounds.h"
#include "dashboard/FieldCommands.h"
#include "dashboard/FieldPool.h"
#include "dashboard/FieldGrid.h"
#include "dashboard/FieldStateRecord.h"
#include "dashboard/MeaningId.h"
#include "dashboard/MeaningTable.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace korv {

namespace {

constexpr int32_t kWrittenAsOne = 1;

struct CellRecord {
    int32_t active = 0;
    int32_t meaning = MeaningId::None;
    Rect rect;
    int32_t normalView = 1;
    uint32_t tapCommand = FieldCommands::kNoTapAction;
    std::size_t stateAt = 0; // where the cell's state starts in the file
};

struct Body {
    GridSize grid;
    std::vector<CellRecord> cells;
};

// ---- the 64-bit values of meanings 11, 14 and 61
//
// Their value lies at bytes 8-15 of the counter area; the file keeps 8-11 in place and, in
// the place of the unused bytes 4-7, the high half 12-15.

constexpr std::size_t kLowHalf = 8;
constexpr std::size_t kHighHalf = 12;
constexpr std::size_t kCarrier = 4;
constexpr std::size_t kHalf = 4;

static_assert(CounterLayout::AverageSpeed::meanSpeed.offset == kLowHalf);
static_assert(CounterLayout::Odometer::distance.offset == kLowHalf);
static_assert(CounterLayout::StopWatch::milliseconds.offset == kLowHalf);
static_assert(CounterLayout::AverageSpeed::countedSeconds.offset + 4 <= kCarrier);
static_assert(CounterLayout::Odometer::running.offset + 4 <= kCarrier);
static_assert(CounterLayout::StopWatch::running.offset + 4 <= kCarrier);

bool carriesHighHalf(int32_t meaning) {
    return meaning == MeaningId::AverageSpeed || meaning == MeaningId::Odometer ||
           meaning == MeaningId::StopWatch;
}

void copyHalf(CounterArea& area, std::size_t from, std::size_t to) {
    std::copy_n(area.bytes.begin() + from, kHalf, area.bytes.begin() + to);
}

// After the state was read over the field: the high half goes to its place, and bytes 4-7
// get back what the field held before, as if the file had kept bytes 12-15 themselves.
void restoreHighHalf(FieldState& state, int32_t meaning, const CounterArea& before) {
    CounterArea& area = state.counterArea;
    copyHalf(area, kCarrier, kHighHalf);
    std::copy_n(before.bytes.begin() + kCarrier, kHalf, area.bytes.begin() + kCarrier);
    if (meaning == MeaningId::StopWatch)
        return;
    // A file from a writer that did not carry the high half holds anything there; a speed or
    // a distance must stay a number that can be shown.
    const CounterSlot<double> value{kLowHalf};
    const double v = area.get(value);
    if (!std::isfinite(v) || v < 0.0)
        area.set(value, 0.0);
}

// ---- writing

void writeCell(const Field& f, ByteWriter& out) {
    out.writeInt32(f.inUse ? 1 : 0);
    out.writeInt32(f.meaningId);
    out.writeInt32(f.cellRect.left);
    out.writeInt32(f.cellRect.top);
    out.writeInt32(f.cellRect.right);
    out.writeInt32(f.cellRect.bottom);
    out.writeInt32(f.displayMode);
    out.writeInt32(static_cast<int32_t>(f.tapCommand));
    if (f.inUse && carriesHighHalf(f.meaningId)) {
        FieldState state = f.state;
        copyHalf(state.counterArea, kHighHalf, kCarrier);
        FieldStateRecord::write(state, out);
    } else {
        FieldStateRecord::write(f.state, out);
    }
}

// ---- reading

bool readCell(ArchiveReader& in, CellRecord& c) {
    int32_t tap = 0;
    in.readInt32(c.active);
    in.readInt32(c.meaning);
    in.readInt32(c.rect.left);
    in.readInt32(c.rect.top);
    in.readInt32(c.rect.right);
    in.readInt32(c.rect.bottom);
    in.readInt32(c.normalView);
    in.readInt32(tap);
    c.tapCommand = static_cast<uint32_t>(tap);
    if (!in.ok())
        return false;
    if (c.active && (c.meaning < MeaningId::None || c.meaning >= MeaningId::kCount)) {
        in.fail();
        return false;
    }
    c.stateAt = in.position();
    FieldState scratch;
    return FieldStateRecord::read(scratch, in);
}

bool readFrame(ArchiveReader& in, GridSize& grid) {
    int32_t ignored = 0;
    if (!in.readTag(LayoutFile::kTag))
        return false;
    in.readInt32(ignored);
    in.readInt32(grid.columns);
    in.readInt32(grid.rows);
    if (!in.ok() || grid.columns < 0 || grid.rows < 0) {
        in.fail();
        return false;
    }
    return true;
}

bool readBody(ArchiveReader& in, Body& b) {
    if (!readFrame(in, b.grid))
        return false;
    // Records are kept only as they are read, so a damaged count allocates nothing.
    const std::size_t count = b.grid.cells();
    for (std::size_t i = 0; i < count; ++i) {
        CellRecord cell;
        if (!readCell(in, cell))
            return false;
        b.cells.push_back(cell);
    }
    return true;
}

void readStateOver(Field& f, const CellRecord& c, std::span<const uint8_t> bytes) {
    const CounterArea before = f.state.counterArea;
    ByteReader in(bytes.subspan(c.stateAt));
    FieldStateRecord::read(f.state, in);
    if (c.active && carriesHighHalf(c.meaning))
        restoreHighHalf(f.state, c.meaning, before);
    if (c.active)
        CounterBounds::settle(f.state.counterArea, c.meaning, f.pool().defaults());
}

int32_t displayModeOf(const CellRecord& c) {
    return c.normalView == 1 ? Field::kNormal : Field::kFullField;
}

void bindCell(FieldPool& pool, Field& f, const CellRecord& c, const Rect& rect,
              std::span<const uint8_t> bytes) {
    pool.bind(f, c.meaning, rect, nullptr, displayModeOf(c), c.tapCommand);
    readStateOver(f, c, bytes);
}

void deactivateAll(FieldPool& pool) {
    for (std::size_t i = 0; i < pool.size(); ++i) {
        Field& f = pool.field(i);
        if (!f.isSpare())
            pool.unbind(f);
    }
}

// The same grid: each record rebuilds its own field, spare ones included, so that writing
// the layout again gives the same file.
void applySameGrid(const Body& b, FieldPool& pool, std::span<const uint8_t> bytes) {
    const std::size_t count = std::min(b.cells.size(), pool.size());
    for (std::size_t i = 0; i < count; ++i) {
        const CellRecord& c = b.cells[i];
        Field& f = pool.field(i);
        if (c.active) {
            bindCell(pool, f, c, c.rect, bytes);
            continue;
        }
        // A spare field keeps what its record says, meaning number too, for the next save.
        pool.resetField(f);
        f.meaningId = c.meaning;
        f.cellRect = c.rect;
        f.displayMode = displayModeOf(c);
        f.tapCommand = c.tapCommand;
        f.tapAction = {};
        readStateOver(f, c, bytes);
    }
}

// Where an active record goes: the pool field it takes and its rectangle there.
struct Placement {
    const CellRecord* cell;
    std::size_t field;
    Rect rect;
};

// The same grid: each record goes to its own field with its own rectangle. Another grid: the
// cells that start inside it take the next fields in the order of the records, clipped to one
// cell where they reach beyond it. The placements are tried on a scratch pool first, so that a
// damaged file (a cell off the cell lines, outside the grid, covering nothing or over a cell
// placed before) is refused before anything of the dashboard changes.
std::optional<std::vector<Placement>> placeCells(const Body& b, const FieldPool& pool,
                                                 GridSize grid) {
    MeaningTable scratchMeanings;
    FieldPool scratch(pool.size(), scratchMeanings, pool.defaults());
    const FieldGrid sketch(scratch, grid);
    const bool sameGrid = b.grid == grid;
    std::vector<Placement> placements;
    for (std::size_t i = 0; i < b.cells.size(); ++i) {
        const CellRecord& c = b.cells[i];
        const std::size_t field = sameGrid ? i : placements.size();
        if (field >= pool.size())
            break;
        if (!c.active)
            continue;
        const std::optional<Rect> rect =
            sameGrid ? std::optional<Rect>(c.rect) : sketch.clipFromOtherGrid(c.rect);
        if (!rect)
            continue;
        if (!sketch.fitsFree(*rect))
            return std::nullopt;
        scratch.bind(scratch.field(field), MeaningId::None, *rect, nullptr, Field::kNormal,
                     FieldCommands::kNoTapAction);
        placements.push_back({&c, field, *rect});
    }
    return placements;
}

void applyOtherGrid(const std::vector<Placement>& placements, FieldPool& pool,
                    std::span<const uint8_t> bytes) {
    for (const Placement& p : placements)
        bindCell(pool, pool.field(p.field), *p.cell, p.rect, bytes);
}

void tell(Prompter& prompter, const QString& text) {
    prompter.warn(StringCatalogue::text(str::ProgramCaption), text);
}

} // namespace

std::vector<uint8_t> LayoutFile::write(const FieldPool& pool, GridSize grid) {
    return ArchiveWriter::write([&](ArchiveWriter& out) {
        out.writeTag(kTag);
        out.writeInt32(kWrittenAsOne);
        out.writeInt32(grid.columns);
        out.writeInt32(grid.rows);
        for (std::size_t i = 0; i < pool.size(); ++i)
            writeCell(pool.field(i), out);
    });
}

ArchiveResult LayoutFile::read(std::span<const uint8_t> bytes, FieldPool& pool, GridSize grid,
                               const Dashboard& dashboard) {
    Body body;
    const ArchiveResult result =
        ArchiveReader::read(bytes, [&](ArchiveReader& in) { return readBody(in, body); });
    if (result != ArchiveResult::Ok)
        return result;

    const std::optional<std::vector<Placement>> placements = placeCells(body, pool, grid);
    if (!placements)
        return ArchiveResult::Refused;

    deactivateAll(pool);
    if (body.grid == grid) {
        applySameGrid(body, pool, bytes);
    } else {
        applyOtherGrid(*placements, pool, bytes);
        if (dashboard.fillFreeCells)
            dashboard.fillFreeCells(placements->size());
        else
            fillFreeCells(pool, grid, placements->size());
    }
    if (dashboard.layOut)
        dashboard.layOut();
    return ArchiveResult::Ok;
}

std::optional<GridSize> LayoutFile::savedGrid(std::span<const uint8_t> bytes) {
    GridSize grid;
    if (ArchiveReader::read(bytes, [&](ArchiveReader& in) { return readFrame(in, grid); }) != ArchiveResult::Ok)
        return std::nullopt;
    return grid;
}

std::size_t LayoutFile::fillFreeCells(FieldPool& pool, GridSize grid, std::size_t firstSpare) {
    return FieldGrid(pool, grid).fillFreeCells(firstSpare);
}

bool LayoutFile::save(const QString& path, const FieldPool& pool, GridSize grid,
                      Prompter& prompter) {
    QString reason;
    bool existed = false;
    if (ArchiveFile::save(path, write(pool, grid), &reason, &existed))
        return true;
    tell(prompter, StringCatalogue::text(existed ? str::FileNotSaved : str::NewFileNotSaved)
                       .arg(path, reason));
    return false;
}

ArchiveResult LayoutFile::load(const QString& path, FieldPool& pool, GridSize grid,
                               Prompter& prompter, const Dashboard& dashboard) {
    std::vector<uint8_t> bytes;
    switch (ArchiveFile::load(path, bytes)) {
    case ArchiveFile::LoadStatus::NotFound:
        tell(prompter, StringCatalogue::text(str::LayoutFileNotFound).arg(path));
        return ArchiveResult::Refused;
    case ArchiveFile::LoadStatus::NotAFile:
        tell(prompter, StringCatalogue::text(str::FileNotRegular).arg(path));
        return ArchiveResult::Refused;
    case ArchiveFile::LoadStatus::Unreadable:
        tell(prompter, StringCatalogue::text(str::FileCannotBeRead).arg(path));
        return ArchiveResult::Refused;
    case ArchiveFile::LoadStatus::TooLarge:
        tell(prompter, StringCatalogue::text(str::LayoutFileUnreadable).arg(path));
        return ArchiveResult::Refused;
    case ArchiveFile::LoadStatus::Read:
        break;
    }
    const ArchiveResult result = read(bytes, pool, grid, dashboard);
    if (result == ArchiveResult::OldVersion)
        tell(prompter, StringCatalogue::text(str::FileOldVersion));
    else if (result == ArchiveResult::Refused)
        tell(prompter, StringCatalogue::text(str::LayoutFileUnreadable).arg(path));
    return result;
}

} // namespace korv
