/*
 * Joins the dashboard's pool, grid and gesture handler to recorders in place of the window and the
 * timer, so a test can play strokes and read what they caused. A test lays a picture, drives the
 * gestures with stroke or directly, then compares picture() or the recorded lists. The layout
 * lives in the pool, which the grid works on and the gestures reach through the grid.
 */
#pragma once

// A dashboard grid without a window for the layout and gesture tests, its layouts written as
// pictures (GridPicture.h).

#include "GridPicture.h"

#include "dashboard/ButtonActions.h"
#include "dashboard/Field.h"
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

using korv::Field;
using korv::FieldGrid;
using korv::Rect;

class GridHooks : public korv::FieldHooks {
public:
    void setModified() override { ++modified; }
    void invalidate(Field& f) override { invalidated.push_back(f.index()); }
    // The tap is recorded when the returned action runs, not when it is made. The action refers to
    // this object and the field, so both must still exist then.
    korv::TapAction tapActionFor(Field& f, int32_t command) override {
        return [this, &f, command] { taps.push_back({f.index(), command}); };
    }
    int modified = 0;
    std::vector<std::size_t> invalidated;
    std::vector<std::pair<std::size_t, int32_t>> taps;
};

// Nothing expires by itself: running only tells whether the timer is armed, and a test has to
// report a long press itself.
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
    void drawPressed(Field& f) override { events.push_back("pressed " + std::to_string(f.index())); }
    void drawRaised(Field& f) override { events.push_back("raised " + std::to_string(f.index())); }
    void highlightChanged(const korv::EdgeHighlight& before, const korv::EdgeHighlight& after) override {
        highlights.push_back({before, after});
    }
    // onMenu runs before this returns, so a test can change the layout while the caller is still
    // in the middle of its work.
    void openContextMenu(Field& f, korv::GridPoint p) override {
        menus.push_back(f.index());
        menuPoint = p;
        if (onMenu)
            onMenu(f);
    }
    std::vector<std::string> events;
    std::vector<std::size_t> menus;
    std::vector<std::pair<korv::EdgeHighlight, korv::EdgeHighlight>> highlights;
    korv::GridPoint menuPoint;
    std::function<void(Field&)> onMenu;
};

// The grid's size comes from the first picture, or is given.
class GridRig {
public:
    explicit GridRig(FieldGrid::Size size)
        : pool(static_cast<std::size_t>(size.columns * size.rows), table, defaults, &hooks),
          grid(pool, size), gestures(grid, timer, &view) {}

    // The first row alone sets the width; an empty picture throws std::out_of_range at at(0).
    explicit GridRig(const std::vector<std::string>& picture)
        : GridRig(FieldGrid::Size{static_cast<int32_t>(picture.at(0).size()),
                                  static_cast<int32_t>(picture.size())}) {
        lay(picture);
    }

    // Replaces the layout by the picture (gridpicture::lay) and forgets what binding it told.
    void lay(const std::vector<std::string>& picture, const std::map<char, int32_t>& meanings = {}) {
        gridpicture::lay(pool, grid, picture, meanings);
        // Recorded taps and view events are kept.
        hooks.modified = 0;
        hooks.invalidated.clear();
    }

    static std::vector<std::string> canonical(std::vector<std::string> rows) {
        return gridpicture::canonical(std::move(rows));
    }

    std::vector<std::string> picture() const { return gridpicture::picture(pool, grid); }

    // The field that covers the cell.
    Field& at(int32_t column, int32_t row) {
        // The added 1 puts the point inside the 80 by 45 cell, off its edge: column 2, row 1 asks
        // for (161, 46).
        Field* f = grid.fieldPtrAt(column * 80 + 1, row * 45 + 1);
        if (!f)
            throw std::out_of_range("no field in cell " + std::to_string(column) + "," + std::to_string(row));
        return *f;
    }

    // A whole stroke: press, moves along the way, release.
    void stroke(korv::GridPoint from, korv::GridPoint to, int steps = 4) {
        gestures.press(from.x, from.y);
        // Multiplying before dividing makes the last move land exactly on the end: x from 10 to 90
        // in 4 steps gives 30, 50, 70, 90.
        for (int i = 1; i <= steps; ++i)
            gestures.move(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
        gestures.release(to.x, to.y);
    }

    // Declaration order is construction order: table, defaults and hooks must precede pool, and
    // grid, timer and view must precede gestures.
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
