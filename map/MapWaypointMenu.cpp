/*
 * Builds the hold menu for one press and carries out its waypoint commands. The constructor turns
 * the press into a place, finds the nearest waypoint and lists the items; the command methods then
 * work on that stored index. The map and the viewport are held by reference, so both must outlive
 * the menu, and the waypoint list must not change between construction and the command.
 */
#include "map/MapWaypointMenu.h"

#include "geo/CoordinateText.h"
#include "map/MapViewport.h"
#include "map/WaypointEditing.h"
#include "navdata/RouteMap.h"
#include "platform/Prompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

namespace korv {

namespace {

// Squared distances order the points as well as real ones, so no root is taken. The strict
// comparison keeps the first of equals; invalid points are passed over.
std::optional<std::size_t> nearestTo(const Track& waypoints, const std::optional<CachedGeoPoint>& at) {
    if (!at)
        return std::nullopt;
    std::optional<std::size_t> best;
    double bestDistance = 0.0;
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        const RoutePoint& point = waypoints.points()[i];
        if (!point.isValid())
            continue;
        const Offset offset = at->offsetTo(point.data.position);
        const double distance = offset.east * offset.east + offset.north * offset.north;
        if (!best || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

QString text(int id) { return StringCatalogue::text(id); }

} // namespace

MapWaypointMenu::MapWaypointMenu(RouteMap& map, const MapViewport& viewport, QPoint press)
    : map_(map), viewport_(viewport), press_(press) {
    const std::optional<CachedGeoPoint> at = viewport.unproject(press);
    nearest_ = nearestTo(map.waypoints(), at);
    // This only tells that the list has entries. nearest_ can still be empty, when all are invalid
    // or the press has no place, so the commands test it again.
    const bool any = !map.waypoints().empty();
    items_ = {
        {Add, text(str::MapMenuAddWaypoint), true},
        {Properties, text(str::MapMenuWaypointProperties), any},
        {Delete, text(str::MapMenuDeleteWaypoint), any},
        {None, {}, true},
        {Close, text(str::MapMenuCloseWindow), true},
        {None, {}, true},
    };
    const GeoPoint place = at ? GeoPoint(*at) : GeoPoint();
    for (Coordinate::Kind axis : {Coordinate::Latitude, Coordinate::Longitude})
        items_.push_back({None, QString::fromStdString(CoordinateText::list(place, axis)), false});
}

std::optional<QRect> MapWaypointMenu::deleteNearest(const QFontMetrics& names) {
    if (!nearest_)
        return std::nullopt;
    Track& waypoints = map_.waypoints();
    // A copy, because the name and position are still needed after removeAt.
    const RoutePoint point = waypoints.points()[*nearest_];
    const std::optional<QPoint> at = viewport_.project(point);
    waypoints.removeAt(*nearest_);
    // The index would now mean another waypoint or none, so a second call does nothing.
    nearest_.reset();
    // The waypoint is already gone here: an empty result means no area to repaint, not that
    // nothing was deleted.
    if (!at)
        return std::nullopt;
    // The icon stands on the point, the name to its right below it.
    QRect area(QPoint(at->x() - 2, at->y() - 30), QPoint(at->x() + 19, at->y() + 1));
    // With a widest character of 10 pixels, a name of size 5 adds 54 pixels to the right.
    if (waypoints.nameHidden == 0 && !point.data.name.empty())
        area.adjust(0, 0, names.maxWidth() * static_cast<int>(point.data.name.size()) + 4,
                    names.height() + 2);
    return area;
}

bool MapWaypointMenu::add(WaypointEditing& editor, Prompter& prompter) {
    const std::optional<CachedGeoPoint> at = viewport_.unproject(press_);
    if (!at || !editor.addAt(*at))
        return false;
    offerToShow(prompter);
    return true;
}

bool MapWaypointMenu::properties(WaypointEditing& editor, Prompter& prompter) {
    if (!nearest_ || !editor.edit(*nearest_))
        return false;
    // The point may have moved: its place on the map is worked out again.
    map_.invalidateOffsets(RoutePoint::kMapCentreKey);
    offerToShow(prompter);
    return true;
}

void MapWaypointMenu::offerToShow(Prompter& prompter) {
    if (map_.waypoints().hidden == 0)
        return;
    if (prompter.askYesNo(text(str::ProgramCaption), text(str::MapShowHiddenWaypoints)) ==
        PromptAnswer::Yes)
        map_.waypoints().hidden = 0;
}

} // namespace korv
