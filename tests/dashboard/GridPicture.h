#pragma once

// Dashboard layouts written as pictures, one string per row of cells, one letter per field:
// "AAB" / "CDB" is a field two cells wide, a field two cells high and two single cells.
// Pictures of a grid come back relabelled by first appearance (A, B, C, ...), so equal
// pictures mean equal layouts whatever pool fields hold them; "." marks a cell nobody covers
// and "#" a cell covered twice.

#include "dashboard/Field.h"
#include "dashboard/FieldCommands.h"
#include "dashboard/FieldGrid.h"
#include "dashboard/FieldPool.h"
#include "dashboard/MeaningId.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace gridpicture {

using Picture = std::vector<std::string>;

// The picture with its letters renamed by first appearance.
inline Picture canonical(Picture rows) {
    std::map<char, char> names;
    for (std::string& row : rows)
        for (char& ch : row)
            if (ch != '.' && ch != '#')
                ch = names.emplace(ch, static_cast<char>('A' + names.size())).first->second;
    return rows;
}

// The grid as a picture: which pool field covers each cell.
inline Picture picture(const korv::FieldPool& pool, const korv::FieldGrid& grid) {
    Picture rows(static_cast<std::size_t>(grid.rows()), std::string(static_cast<std::size_t>(grid.columns()), '.'));
    std::vector<std::vector<int>> count(rows.size(), std::vector<int>(rows[0].size(), 0));
    std::vector<std::vector<std::size_t>> owner(rows.size(), std::vector<std::size_t>(rows[0].size(), 0));
    for (std::size_t i = 0; i < pool.size(); ++i) {
        const korv::Field& f = pool.field(i);
        if (f.isSpare())
            continue;
        for (int32_t y = f.cellRect.top / 45; y < f.cellRect.bottom / 45; ++y) {
            for (int32_t x = f.cellRect.left / 80; x < f.cellRect.right / 80; ++x) {
                if (y < 0 || x < 0 || y >= grid.rows() || x >= grid.columns())
                    continue;
                ++count[y][x];
                owner[y][x] = i;
            }
        }
    }
    std::map<std::size_t, char> labels;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            if (count[y][x] > 1)
                rows[y][x] = '#';
            else if (count[y][x] == 1)
                rows[y][x] = labels.emplace(owner[y][x], static_cast<char>('A' + labels.size())).first->second;
        }
    }
    return rows;
}

// Replaces the layout by the picture ("." leaves the cell uncovered); letters in `meanings`
// get that meaning, the others are empty fields. The pool field of a letter is its order of
// first appearance. A picture whose letters are not rectangles is refused.
inline void lay(korv::FieldPool& pool, const korv::FieldGrid& grid, const Picture& rows,
                const std::map<char, int32_t>& meanings = {}) {
    for (std::size_t i = 0; i < pool.size(); ++i)
        if (!pool.field(i).isSpare())
            pool.unbind(pool.field(i));
    std::vector<char> order;
    std::map<char, korv::Rect> boxes;
    for (int32_t r = 0; r < static_cast<int32_t>(rows.size()); ++r) {
        for (int32_t c = 0; c < static_cast<int32_t>(rows[r].size()); ++c) {
            const char ch = rows[r][c];
            if (ch == '.')
                continue;
            const korv::Rect cell = grid.cellRect(c, r);
            auto [it, fresh] = boxes.emplace(ch, cell);
            if (fresh) {
                order.push_back(ch);
                continue;
            }
            korv::Rect& b = it->second;
            b.left = std::min(b.left, cell.left);
            b.top = std::min(b.top, cell.top);
            b.right = std::max(b.right, cell.right);
            b.bottom = std::max(b.bottom, cell.bottom);
        }
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto m = meanings.find(order[i]);
        pool.bind(pool.field(i), m == meanings.end() ? korv::MeaningId::None : m->second, boxes[order[i]],
                  nullptr, korv::Field::kNormal, korv::FieldCommands::kNoTapAction);
    }
    if (picture(pool, grid) != canonical(rows))
        throw std::invalid_argument("the picture's letters are not rectangles");
}

} // namespace gridpicture
