#pragma once

#include "map/CalibrationView.h"

#include <QPoint>
#include <QSize>

#include <functional>

namespace korv {

class ColourDepthChooser;
class FileChooser;
class GeoPoint;
class PointEditor;
class Prompter;
class RasterImage;
class RouteMap;

// The work of the calibration window without the window: opening the picture in either mode,
// the command bar, defining, deleting and editing points, and the end with OK. The window
// paints what the view holds and hands the stylus and the commands here.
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
    // The map view's part once the window closed with OK.
    bool apply();

private:
    bool openPicture(const QString& path, int depth);
    bool editPoint(int index);

    Services s_;
    CalibrationView view_;
};

} // namespace korv
