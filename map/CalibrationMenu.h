#pragma once

#include <QPoint>
#include <QString>

#include <cstddef>
#include <vector>

namespace korv {

class CalibrationView;
class Track;

// The calibration window's tap-and-hold menu as data: what it offers at a press point and
// which of its entries are enabled. The window turns the rows into a menu and hands the
// chosen command back to the session.
struct CalibrationMenuRow {
    int command = 0;
    QString text;
    bool enabled = true;
    std::vector<CalibrationMenuRow> submenu;
};

class CalibrationMenu {
public:
    static constexpr int kDelete = 33190;
    static constexpr int kProperties = 33191;
    static constexpr int kNew = 33192;
    static constexpr int kNewInsteadFirst = 33193;
    static constexpr int kNewInsteadSecond = 33194;
    static constexpr int kCancel = 33210;
    static constexpr int kFirstWaypoint = 3000;
    static constexpr std::size_t kMaxWaypoints = 400;

    static std::vector<CalibrationMenuRow> rows(const CalibrationView& view, QPoint press,
                                                const Track& waypoints);
    // The index in the waypoint list of the valid waypoint a command names, or -1.
    static long waypointIndex(int command, const Track& waypoints);
};

} // namespace korv
