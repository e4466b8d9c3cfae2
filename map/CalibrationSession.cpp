/*
 * Carries a calibration from opening a picture to handing it to the route map. Opening fills the
 * working route map and picture and resets the view. Points then pass through the point editor
 * into the view's list, and apply() hands the result over. Screen positions are turned into
 * picture pixels by the view, so they have to belong to the zoom and origin in force at the time
 * of the call.
 */
#include "map/CalibrationSession.h"

#include "map/CalibrationDialogs.h"
#include "map/CalibrationMenu.h"
#include "map/ImageFileChoice.h"
#include "map/RasterImage.h"
#include "navdata/RouteMap.h"
#include "platform/Prompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

namespace korv {

namespace {

// The number is counted from 1: with one point defined, a new one is titled 2, and the point at
// index 0 is titled 1.
QString pointTitle(std::size_t number) {
    return StringCatalogue::text(str::CalibrationPointTitle).arg(number);
}

} // namespace

bool CalibrationSession::openPicture(const QString& path, int depth) {
    if (!picture_.openForRouteMap(path, depth, s_.prompter, s_.files))
        return false;
    // Set only after the picture opened, so a failed opening leaves the working depth as it was.
    work_.colourDepth = depth;
    view_.pictureOpened(QString::fromStdString(work_.imagePath),
                        QSize(picture_.width(), picture_.height()));
    return true;
}

bool CalibrationSession::openNewPicture() {
    // Both questions come before anything is opened, so cancelling either leaves the working
    // picture, path and depth untouched.
    const QString path = ImageFileChoice::choose(s_.files, s_.prompter, "jpg");
    if (path.isEmpty())
        return false;
    const std::optional<int> depth = s_.colours.chooseDepth();
    if (!depth)
        return false;
    return openPicture(path, *depth);
}

bool CalibrationSession::openProperties() {
    const QString path = QString::fromStdString(s_.map.imagePath);
    work_.imagePath = s_.map.imagePath;
    work_.colourDepth = s_.map.colourDepth;
    work_.calibration = s_.map.calibration;
    // The path has to match as well as a picture being loaded, since the shared image may hold a
    // different file from the one the route map names.
    const bool open = s_.image.loaded() && !path.isEmpty() && s_.image.path() == path;
    if (open)
        picture_.adopt(s_.image);
    else if (!openPicture(path, s_.map.colourDepth))
        return false;
    view_.pictureOpened(QString::fromStdString(work_.imagePath),
                        QSize(picture_.width(), picture_.height()));
    // pictureOpened() leaves the points alone, so the route map's points are put in separately.
    view_.points = work_.calibration;
    return true;
}

bool CalibrationSession::openNewMap() {
    if (!openNewPicture())
        return false;
    // Cleared only on success: after a cancelled choice the user still has the points set so far.
    view_.points.clear();
    return true;
}

bool CalibrationSession::definePoint(QPoint screen) {
    if (!CalibrationView::fixUsable(s_.fix(), s_.prompter))
        return false;
    return definePointAt(screen, s_.fix());
}

bool CalibrationSession::definePointAt(QPoint screen, const GeoPoint& position) {
    CachedGeoPoint edited;
    edited = position;
    // The editor works on a copy, so a cancelled edit adds no point.
    if (!s_.editor.edit(pointTitle(view_.points.size() + 1), edited))
        return false;
    view_.addPoint(screen, edited);
    return true;
}

bool CalibrationSession::editPoint(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= view_.points.size())
        return false;
    CalibrationEntry& point = view_.points[static_cast<std::size_t>(index)];
    CachedGeoPoint edited = point.position;
    if (!s_.editor.edit(pointTitle(static_cast<std::size_t>(index) + 1), edited))
        return false;
    point.position = edited;
    return true;
}

// The result tells whether the window stays open, not whether a point changed: a cancelled editor
// still gives true.
bool CalibrationSession::runMenuCommand(int command, QPoint press) {
    switch (command) {
    case CalibrationMenu::kCancel:
        return false;
    case CalibrationMenu::kNew:
        definePoint(press);
        return true;
    case CalibrationMenu::kNewInsteadFirst:
        view_.deletePoint(0);
        definePoint(press);
        return true;
    case CalibrationMenu::kNewInsteadSecond:
        view_.deletePoint(1);
        definePoint(press);
        return true;
    case CalibrationMenu::kDelete:
        // With no points nearestPoint() gives -1, which deletePoint() ignores, as editPoint() does
        // below.
        view_.deletePoint(view_.nearestPoint(press));
        return true;
    case CalibrationMenu::kProperties:
        editPoint(view_.nearestPoint(press));
        return true;
    default:
        break;
    }
    const Track& waypoints = s_.map.waypoints();
    const long index = CalibrationMenu::waypointIndex(command, waypoints);
    // A command that names no valid waypoint gives -1 and does nothing.
    if (index >= 0)
        definePointAt(press, waypoints.points()[static_cast<std::size_t>(index)].data.position);
    return true;
}

// Only warns; it has no result with which to hold the window open.
void CalibrationSession::confirmClose() {
    if (view_.points.size() < 2)
        s_.prompter.warn(StringCatalogue::text(str::ProgramCaption),
                         StringCatalogue::text(str::CalibrationNotPutUnder));
}

bool CalibrationSession::apply() {
    // The shared image takes the working picture first, because applyTo() may then drop the bitmap
    // from that same image.
    s_.image.adopt(picture_);
    s_.map.colourDepth = work_.colourDepth;
    return view_.applyTo(s_.map, s_.image, s_.prompter);
}

} // namespace korv
