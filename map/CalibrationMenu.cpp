/*
 * Builds the context menu of the calibration view and maps a chosen waypoint command back to its
 * place in the track. Calibration uses two points, so the number already set and the point nearest
 * the press decide which rows are enabled and how they are worded. Both methods number the valid
 * waypoints in track order, so the track must not change between showing the menu and resolving
 * the command.
 */
#include "map/CalibrationMenu.h"

#include "map/CalibrationView.h"
#include "navdata/Track.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

namespace korv {

namespace {

QString text(int id) { return StringCatalogue::text(id); }

} // namespace

std::vector<CalibrationMenuRow> CalibrationMenu::rows(const CalibrationView& view, QPoint press,
                                                      const Track& waypoints) {
    const std::size_t count = view.points.size();
    CalibrationMenuRow fromWaypoints{0, text(str::MenuNewFromWaypoints), false, {}};
    int command = kFirstWaypoint;
    for (const RoutePoint& point : waypoints.points()) {
        // The limit keeps the commands inside the range that waypointIndex accepts; invalid points
        // use up neither a command nor a place.
        if (fromWaypoints.submenu.size() >= kMaxWaypoints)
            break;
        if (!point.isValid())
            continue;
        fromWaypoints.submenu.push_back(
            {command++,
             text(str::MenuWaypointEntry)
                 .arg(QString::fromStdString(point.data.name),
                      QString::fromStdString(point.data.symbol)),
             true,
             {}});
    }
    // This is decided only once the submenu is filled, because an empty one must not be opened.
    fromWaypoints.enabled = count < 2 && !fromWaypoints.submenu.empty();

    const int nearest = view.nearestPoint(press);
    int deleteText = str::MenuDelete;
    int propertiesText = str::MenuProperties;
    if (nearest == 0) {
        deleteText = str::MenuDeleteFirst;
        propertiesText = str::MenuPropertiesFirst;
    } else if (nearest == 1) {
        deleteText = str::MenuDeleteSecond;
        propertiesText = str::MenuPropertiesSecond;
    }
    // Only the first two points calibrate; the menu names no other.
    const bool nearOne = nearest == 0 || nearest == 1;

    std::vector<CalibrationMenuRow> menu;
    menu.push_back({kNew, text(str::MenuNewPoint), count < 2, {}});
    // With one point set, a new point and replacing the first are offered, but replacing the
    // second is not.
    menu.push_back({kNewInsteadFirst, text(str::MenuNewInsteadFirst), count >= 1, {}});
    menu.push_back({kNewInsteadSecond, text(str::MenuNewInsteadSecond), count >= 2, {}});
    menu.push_back(std::move(fromWaypoints));
    menu.push_back({kDelete, text(deleteText), nearOne, {}});
    menu.push_back({kProperties, text(propertiesText), nearOne, {}});
    menu.push_back({kCancel, text(str::MenuCancel), true, {}});
    return menu;
}

long CalibrationMenu::waypointIndex(int command, const Track& waypoints) {
    if (command < kFirstWaypoint ||
        command >= kFirstWaypoint + static_cast<int>(kMaxWaypoints))
        return -1;
    int wanted = command - kFirstWaypoint;
    const auto& points = waypoints.points();
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!points[i].isValid())
            continue;
        // The count passes over invalid points as rows does. For an invalid point followed by two
        // valid ones, kFirstWaypoint + 1 gives index 2.
        if (wanted-- == 0)
            return static_cast<long>(i);
    }
    return -1;
}

} // namespace korv
