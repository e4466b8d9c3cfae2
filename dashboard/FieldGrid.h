#pragma once

#include "dashboard/Rect.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace korv {

class Field;
class FieldPool;

// A point in dashboard pixels.
struct GridPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const GridPoint&) const = default;
};

// The edges of a field, in the numbering of the drag state.
enum class FieldEdge : int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };

// The dashboard's grid of 80 x 45 pixel cells and the fields of the pool laid over it. Every
// edit here keeps the fields in use whole cells, without overlaps and covering the grid; a
// refused edit changes nothing. The pool must hold columns x rows fields; the grid lays out
// fields only, the pool's hooks redraw them, rebuild their fonts and set the modified flag.
class FieldGrid {
public:
    static constexpr int32_t kCellWidth = 80;
    static constexpr int32_t kCellHeight = 45;

    struct Size {
        int32_t columns = 0;
        int32_t rows = 0;
        std::size_t cells() const { return static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows); }
        bool operator==(const Size&) const = default;
    };
    // The grid a client area of this size gets when the view is created; never below 1 x 1,
    // so that a tiny or not yet shown window still has one field.
    static Size sizeForClient(int32_t clientWidth, int32_t clientHeight);

    FieldGrid(FieldPool& pool, Size size);

    Size size() const { return size_; }
    int32_t columns() const { return size_.columns; }
    int32_t rows() const { return size_.rows; }
    int32_t width() const { return size_.columns * kCellWidth; }
    int32_t height() const { return size_.rows * kCellHeight; }
    Rect cellRect(int32_t column, int32_t row) const;
    FieldPool& pool() const { return *pool_; }

    // True when the point lies in the rectangle (right and bottom exclusive).
    static bool contains(const Rect& r, GridPoint p);
    static Rect shrunk(const Rect& r, int32_t by);

    // The first field in use, in pool order, whose rectangle holds the point; -1 for none.
    int32_t fieldAt(int32_t x, int32_t y) const;
    Field* fieldPtrAt(int32_t x, int32_t y) const;

    // Binds spare pool fields, from firstSpare on, as empty fields into every cell no field in
    // use covers, row by row. Returns the index after the last field used.
    std::size_t fillFreeCells(std::size_t firstSpare);
    // The dashboard as the view is created: every uncovered cell gets the next pool field.
    void createDashboard();
    // The layout of a new document; clears nothing but the fields (the caller clears the
    // document's modified flag).
    void defaultLayout();

    // The first broken rule of the grid (a field in use off the cell lines or outside the
    // grid, two fields overlapping, a cell nobody covers, a pool of the wrong size); none when
    // the grid is sound.
    std::optional<std::string> invariantViolation() const;

    // Placing a cell of a layout file saved on a grid of another size: none when the stored
    // rectangle does not start inside this grid, else the rectangle with each side that reaches
    // beyond the grid cut back to one cell. Cells of a damaged file (off the cell lines, empty,
    // or over a field already placed) are refused by fitsFree.
    std::optional<Rect> clipFromOtherGrid(const Rect& stored) const;
    // True when the rectangle is made of whole cells of this grid and no field in use overlaps it.
    bool fitsFree(const Rect& r) const;

    // Edits. Each returns true when it changed the layout (and set the modified flag).
    // Moves edge E of the field by one cell outward (+1: right or down) or inward (-1).
    bool moveEdge(Field& field, FieldEdge edge, int step);
    // The pen: a stroke along a grid line inside one field cuts it there.
    bool penCut(GridPoint from, GridPoint to);
    // The eraser: a stroke along the boundary of two fields of the same span joins them.
    bool eraserJoin(GridPoint from, GridPoint to);
    // Break Cell Into Multiple: the field shrinks to its design size and empty fields fill the
    // rest of its old rectangle.
    static bool canBreakCell(const Field& field);
    bool breakCell(Field& field);
    // Dropping one field onto another: they exchange meaning, display mode, tap command and
    // state (so their counters travel with them), each keeping its own rectangle.
    void exchange(Field& pressed, Field& releasedOn);

private:
    Field* fieldPtrAt(GridPoint p) const { return fieldPtrAt(p.x, p.y); }
    bool edgeIsClean(const Field& field, FieldEdge edge) const;
    bool edgeOnBorder(const Field& field, FieldEdge edge) const;
    void moveFacingEdge(Field& field, FieldEdge edge, int32_t pixels);
    void settleAfterMove(Field& field);
    Field* lastSpare() const;
    void bindEmpty(Field& field, const Rect& r);

    FieldPool* pool_;
    Size size_;
};

} // namespace korv
