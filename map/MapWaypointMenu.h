#pragma once

#include <QFontMetrics>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

namespace korv {

class MapViewport;
class Prompter;
class RouteMap;
class WaypointEditing;

// The map's tap-and-hold menu: add a waypoint at the press point, edit or delete the waypoint
// nearest to it (however far), close the map; below, greyed, the press point's latitude and
// longitude.
class MapWaypointMenu {
public:
    enum Command { None = 0, Add = 33128, Properties = 33179, Delete = 33186, Close = 33211 };
    struct Item {
        Command command = None; // None with no text: a separator
        QString text;
        bool enabled = true;
    };

    MapWaypointMenu(RouteMap& map, const MapViewport& viewport, QPoint press);

    const std::vector<Item>& items() const { return items_; }
    // The first waypoint of the smallest distance; nothing with no waypoints.
    std::optional<std::size_t> nearest() const { return nearest_; }

    // The waypoint commands; Delete gives the area to paint again, the editor's two whether
    // the map changed. Showing hidden waypoints after an edit is asked of the user.
    std::optional<QRect> deleteNearest(const QFontMetrics& names);
    bool add(WaypointEditing& editor, Prompter& prompter);
    bool properties(WaypointEditing& editor, Prompter& prompter);

private:
    void offerToShow(Prompter& prompter);

    RouteMap& map_;
    const MapViewport& viewport_;
    QPoint press_;
    std::optional<std::size_t> nearest_;
    std::vector<Item> items_;
};

} // namespace korv
