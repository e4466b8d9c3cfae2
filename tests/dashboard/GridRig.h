#pragma once

// A dashboard grid without a window for the layout and gesture tests. Layouts are written as
// pictures, one string per row of cells, one letter per field: "AAB" / "CDB" is a field two
// cells wide, a field two cells high and two single cells. Pictures of the grid come back
// relabelled by first appearance (A, B, C, ...), so equal pictures mean equal layouts whatever
// pool fields hold them; "." marks a cell nobody covers and "#" a cell covered twice.

#include "dashboard/ButtonActions.h"
#include "dashboard/CField.h"
#include "dashboard/FieldGrid.h"
#include "dashboard/FieldHooks.h"
#include "dashboard/FieldPool.h"
#include "dashboard/GridGestures.h"
#include "dashboard/MeaningDefaults.h"
#include "dashboard/MeaningId.h"
#include "dashboard/MeaningTable.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace gridtest {

using korv::CField;
using korv::FieldGrid;
using korv::Rect;

class GridHooks : public korv::FieldHooks {
public:
    void setModified() override { ++modified; }
    void invalidate(CField& f) override { invalidated.push_back(f.index()); }
    korv::TapAction tapActionFor(CField& f, int32_t command) override {
        return [this, &f, command] { taps.push_back({f.index(), command}); };
    }
    int modified = 0;
    std::vector<std::size_t> invalidated;
    std::vector<std::pair<std::size_t, int32_t>> taps;
};

class FakeTimer : public korv::LongPressTimer {
public:
    void restart() override {
        running = true;
        ++restarts;
    }
    void stop() override { running = false; }
    bool running = false;
    int restarts = 0;
};

class RecordingButtonHost : public korv::ButtonHost {
public:
    void run(korv::ButtonAction action) override { actions.push_back(action); }
    std::vector<korv::ButtonAction> actions;
};

class RecordingView : public korv::GestureView {
public:
    void drawPressed(CField& f) override { events.push_back("pressed " + std::to_string(f.index())); }
    void drawRaised(CField& f) override { events.push_back("raised " + std::to_string(f.index())); }
    void highlightChanged(const korv::EdgeHighlight& before, const korv::EdgeHighlight& after) override {
        highlights.push_back({before, after});
    }
    void openContextMenu(CField& f, korv::GridPoint p) override {
        menus.push_back(f.index());
        menuPoint = p;
        if (onMenu)
            onMenu(f);
    }
    std::vector<std::string> events;
    std::vector<std::size_t> menus;
    std::vector<std::pair<korv::EdgeHighlight, korv::EdgeHighlight>> highlights;
    korv::GridPoint menuPoint;
    std::function<void(CField&)> onMenu;
};

// The grid's size comes from the first picture, or is given.
class GridRig {
public:
    explicit GridRig(FieldGrid::Size size)
        : pool(static_cast<std::size_t>(size.columns * size.rows), table, defaults, &hooks),
          grid(pool, size), gestures(grid, timer, &view) {}

    explicit GridRig(const std::vector<std::string>& picture)
        : GridRig(FieldGrid::Size{static_cast<int32_t>(picture.at(0).size()),
                                  static_cast<int32_t>(picture.size())}) {
        lay(picture);
    }

    // Replaces the layout by the picture ("." leaves the cell uncovered); letters in `meanings` get that meaning, the others
    // are empty fields. The pool field of a letter is its order of first appearance.
    void lay(const std::vector<std::string>& picture, const std::map<char, int32_t>& meanings = {}) {
        for (std::size_t i = 0; i < pool.size(); ++i) {
            if (!pool.field(i).isSpare())
                pool.unbind(pool.field(i));
        }
        std::vector<char> order;
        std::map<char, Rect> boxes;
        for (int32_t r = 0; r < static_cast<int32_t>(picture.size()); ++r) {
            for (int32_t c = 0; c < static_cast<int32_t>(picture[r].size()); ++c) {
                const char ch = picture[r][c];
                if (ch == '.')
                    continue; // a cell left to nobody
                const Rect cell = grid.cellRect(c, r);
                auto it = boxes.find(ch);
                if (it == boxes.end()) {
                    order.push_back(ch);
                    boxes[ch] = cell;
                } else {
                    Rect& b = it->second;
                    b.left = std::min(b.left, cell.left);
                    b.top = std::min(b.top, cell.top);
                    b.right = std::max(b.right, cell.right);
                    b.bottom = std::max(b.bottom, cell.bottom);
                }
            }
        }
        for (std::size_t i = 0; i < order.size(); ++i) {
            const auto m = meanings.find(order[i]);
            const int32_t meaning = m == meanings.end() ? korv::MeaningId::None : m->second;
            pool.bind(pool.field(i), meaning, boxes[order[i]], nullptr, CField::kNormal, 33011);
        }
        if (canonical(picture) != this->picture())
            throw std::invalid_argument("the picture's letters are not rectangles");
        hooks.modified = 0;
        hooks.invalidated.clear();
    }

    // The picture with its letters renamed by first appearance.
    static std::vector<std::string> canonical(std::vector<std::string> rows) {
        std::map<char, char> names;
        for (std::string& row : rows) {
            for (char& ch : row) {
                if (ch == '.' || ch == '#')
                    continue;
                auto it = names.find(ch);
                if (it == names.end())
                    it = names.emplace(ch, static_cast<char>('A' + names.size())).first;
                ch = it->second;
            }
        }
        return rows;
    }

    std::vector<std::string> picture() const {
        std::vector<std::string> rows(static_cast<std::size_t>(grid.rows()),
                                      std::string(static_cast<std::size_t>(grid.columns()), '.'));
        std::map<std::size_t, char> labels;
        std::vector<std::vector<int>> count(rows.size(), std::vector<int>(rows[0].size(), 0));
        std::vector<std::vector<std::size_t>> owner(rows.size(), std::vector<std::size_t>(rows[0].size(), 0));
        for (std::size_t i = 0; i < pool.size(); ++i) {
            const CField& f = pool.field(i);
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
        for (std::size_t y = 0; y < rows.size(); ++y) {
            for (std::size_t x = 0; x < rows[y].size(); ++x) {
                if (count[y][x] > 1) {
                    rows[y][x] = '#';
                } else if (count[y][x] == 1) {
                    auto it = labels.find(owner[y][x]);
                    if (it == labels.end())
                        it = labels.emplace(owner[y][x], static_cast<char>('A' + labels.size())).first;
                    rows[y][x] = it->second;
                }
            }
        }
        return rows;
    }

    // The field that covers the cell.
    CField& at(int32_t column, int32_t row) {
        CField* f = grid.fieldPtrAt(column * 80 + 1, row * 45 + 1);
        if (!f)
            throw std::out_of_range("no field in cell " + std::to_string(column) + "," + std::to_string(row));
        return *f;
    }

    // A whole stroke: press, moves along the way, release.
    void stroke(korv::GridPoint from, korv::GridPoint to, int steps = 4) {
        gestures.press(from.x, from.y);
        for (int i = 1; i <= steps; ++i)
            gestures.move(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
        gestures.release(to.x, to.y);
    }

    korv::MeaningTable table;
    korv::MeaningDefaults defaults;
    GridHooks hooks;
    korv::FieldPool pool;
    FieldGrid grid;
    FakeTimer timer;
    RecordingView view;
    korv::GridGestures gestures;
};

using Picture = std::vector<std::string>;

} // namespace gridtest
