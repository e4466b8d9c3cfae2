#pragma once

// The calibration window's questions answered without a screen: the colour depth from a
// queue, the point editor accepting (optionally moving the point north) or cancelling.

#include "geo/CachedGeoPoint.h"
#include "map/CalibrationDialogs.h"

#include <QStringList>

#include <deque>

namespace korvtest {

class ScriptedColours : public korv::ColourDepthChooser {
public:
    std::deque<std::optional<int>> answers;
    std::optional<int> chooseDepth() override {
        if (answers.empty())
            return std::nullopt;
        const auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

// Accepts every position, moved by the given offset, or cancels.
class ScriptedEditor : public korv::PointEditor {
public:
    bool accept = true;
    double moveNorth = 0.0;
    QStringList titles;
    bool edit(const QString& title, korv::CachedGeoPoint& position) override {
        titles << title;
        if (!accept)
            return false;
        if (moveNorth != 0.0) {
            korv::CachedGeoPoint moved;
            moved.moveBy(position, 0.0, moveNorth);
            position = moved;
        }
        return true;
    }
};

} // namespace korvtest
