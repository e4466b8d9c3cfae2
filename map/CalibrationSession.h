#pragma once

#include "map/CalibrationView.h"
#include "map/RasterImage.h"
#include "navdata/RouteMap.h"

#include <QPoint>
#include <QSize>

#include <functional>

namespace korv {

class ColourDepthChooser;
class FileChooser;
class GeoPoint;
class PointEditor;
class Prompter;

// The work of the calibration window without the window: opening the picture in either mode,
// the command bar, defining, deleting and editing points, and the end with OK. The window
// paints what the view holds and hands the stylus and the commands here. The picture is opened
// into a working copy with its own path, depth and points: the route map and its picture are
// touched only by apply(), so a window closed with Cancel leaves them as they were.
class CalibrationSession {
public:
    struct Services {
        RouteMap& map;
        RasterImage& image;
        Prompter& prompter;
        FileChooser& files;
        ColourDepthChooser& colours;
        PointEditor& editor;
        std::function<const GeoPoint&()> fix; // the current fix
    };

    explicit CalibrationSession(Services services) : s_(std::move(services)) {}

    CalibrationView& view() { return view_; }
    const Services& services() const { return s_; }
    const CalibrationView& view() const { return view_; }
    // The picture the window shows; the route map's own until apply().
    const RasterImage& picture() const { return picture_; }
    int colourDepth() const { return work_.colourDepth; }

    // "Put image under..." / "Open new image...": a picture and colours chosen by the user;
    // false when either is cancelled or the picture does not open, and the window closes.
    bool openNewPicture();
    // "Image properties...": the route map's picture (opened unless already open under the
    // same path) with the route map's points; false when it does not open.
    bool openProperties();
    // The command bar's "Open new map": on success the working points are cleared.
    bool openNewMap();

    // A new point at a screen position, from the fix (which must be valid) or from a
    // waypoint's position, through the point editor.
    bool definePoint(QPoint screen);
    bool definePointAt(QPoint screen, const GeoPoint& position);
    // Runs a command of the tap-and-hold menu chosen at the press point. False for Cancel,
    // which closes the window.
    bool runMenuCommand(int command, QPoint press);

    // The window's OK: warns when fewer than two points are defined.
    void confirmClose();
    // The map view's part once the window closed with OK: the route map takes the working
    // picture, its path, depth and points; true when the picture is put under.
    bool apply();

private:
    bool openPicture(const QString& path, int depth);
    bool editPoint(int index);

    Services s_;
    CalibrationView view_;
    // Only the picture's fields of this route map are used.
    RouteMap work_;
    RasterImage picture_{work_};
};

} // namespace korv
