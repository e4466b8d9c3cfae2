#pragma once

#include "app/files/ArchiveReader.h"
#include "dashboard/FieldGrid.h"
#include "dashboard/FieldPool.h"
#include "platform/Prompter.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace korv {

// Columns and rows of the dashboard's grid of 80 x 45 pixel cells.
using GridSize = FieldGrid::Size;

// The layout file ("*.fl", the document): after the container's version,
//   text "fLu2"; int32 1 (not read); int32 columns; int32 rows;
//   then one record per pool field, in pool order, spare fields too:
//     int32 active (0/1); int32 meaning; 4 x int32 rectangle (left, top, right, bottom);
//     int32 normal view (1 normal, 0 full field); int32 tap command; the field's state
//     (FieldStateRecord).
//
// The state record keeps only bytes 8-11 of the eight at 8-15 of the counter area. Meanings
// 11 (the mean speed), 14 (the distance) and 61 (the milliseconds) hold a 64-bit value there,
// and leave bytes 4-7 unused; for the fields of those meanings the file carries bytes 12-15 in
// the place of bytes 4-7. Reading puts them back at 12-15 (bytes 4-7 keep what the field held),
// so the whole value returns and the dashboard shows what it showed. A file whose bytes 4-7
// hold something else gives a mean speed or distance that is no number or negative as 0.
class LayoutFile {
public:
    static constexpr std::string_view kTag = "fLu2";
    static constexpr int32_t kCellWidth = FieldGrid::kCellWidth;
    static constexpr int32_t kCellHeight = FieldGrid::kCellHeight;

    // What the dashboard does around a read: bind empty fields into the cells no placed field
    // covers (when the grid differed), and lay itself out again. Either may be empty; an empty
    // fillFreeCells uses LayoutFile::fillFreeCells.
    struct Dashboard {
        std::function<void(std::size_t firstSpare)> fillFreeCells;
        std::function<void()> layOut;
    };

    static std::vector<uint8_t> write(const FieldPool& pool, GridSize grid);

    // Reads all of the body first; unless the result is Ok the pool is left as it was.
    // With the grid the file was saved on, every cell is rebuilt from its record. With another
    // grid, the active cells whose rectangle starts inside this grid take the free fields in
    // the order of the records, clipped to one cell where they reach beyond it; the others are
    // dropped, and the cells left over get empty fields. A file whose cells to be placed lie off
    // the cell lines, outside the grid or over one another is refused as damaged.
    static ArchiveResult read(std::span<const uint8_t> bytes, FieldPool& pool, GridSize grid,
                              const Dashboard& dashboard = {});

    // The grid a layout file was saved on, from its frame alone; nothing when the container or
    // the frame is not a layout's.
    static std::optional<GridSize> savedGrid(std::span<const uint8_t> bytes);

    // The empty fields of the cells that no field in use covers, row by row, from the pool
    // field firstSpare on (FieldGrid::fillFreeCells); returns the next spare index.
    static std::size_t fillFreeCells(FieldPool& pool, GridSize grid, std::size_t firstSpare);

    // File operations with their messages in the current language: a layout that cannot be
    // written leaves the file on disk as it was and says so; an old one shows the old-version
    // message; a damaged or foreign one says that it could not be read.
    static bool save(const QString& path, const FieldPool& pool, GridSize grid, Prompter& prompter);
    static ArchiveResult load(const QString& path, FieldPool& pool, GridSize grid,
                              Prompter& prompter, const Dashboard& dashboard = {});
};

} // namespace korv
