#pragma once

#include "navdata/CalibrationEntry.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <vector>

namespace korv {

class GeoPoint;
class Prompter;
class RasterImage;
class RouteMap;

// What the calibration window ("Image Viewer") shows and edits, without the window: the
// picture's path and size, the working calibration points, the zoom (screen pixels per
// picture pixel) and the screen position of the picture's top-left pixel, and the tool.
class CalibrationView {
public:
    enum class Tool { Window = 1, Scrolling = 2, MovePoint = 3, ShowPoint = 4 };

    QString path;
    std::vector<CalibrationEntry> points;
    double zoom = 1.0;
    QPoint origin;
    QSize picture;
    Tool tool = Tool::Scrolling;
    int dragged = -1; // the point being moved, -1 for none

    // A picture was opened: 1:1 at the top-left corner, the Scrolling tool.
    void pictureOpened(const QString& openedPath, QSize size);

    void zoomTo100(QSize client);
    void wholePicture(QSize client);
    void zoomIn(QSize client);
    void zoomOut(QSize client);
    // The "Window" tool's rectangle, from the press to the release in any direction, fills
    // the client.
    void zoomToRectangle(QPoint press, QPoint release, QSize client);
    void scrollBy(QPoint delta) { origin += delta; }

    QPoint toScreen(QPoint pixel) const;
    QPoint toPicture(QPoint screen) const;
    bool insidePicture(QPoint pixel) const;

    // Index of the point nearest to a screen position in picture pixels (the first on ties),
    // -1 with no points.
    int nearestPoint(QPoint screen) const;
    void beginMove(QPoint screen) { dragged = nearestPoint(screen); }
    void moveTo(QPoint screen);
    void endMove() { dragged = -1; }

    bool showPointEnabled() const { return points.size() < 2; }
    bool canAdd() const { return points.size() < 2; }
    bool canReplaceFirst() const { return !points.empty(); }
    bool canReplaceSecond() const { return points.size() >= 2; }

    // A new point at the picture pixel under the screen position; with two points the tool
    // becomes Scrolling, since "Show binding point" is no longer offered.
    void addPoint(QPoint screen, const GeoPoint& position);
    void deletePoint(int index);

    // The status line's text in the current language.
    QString statusText() const;
    // Refuses a point from the fix when the fix is not valid, and says so.
    static bool fixUsable(const GeoPoint& fix, Prompter& prompter);

    // The window ended with OK: the route map takes its path and points and computes its
    // scale. Without a usable calibration the bitmap goes (with a message when there were two
    // points) and the answer is false; true means the map may fit the picture.
    bool applyTo(RouteMap& map, RasterImage& image, Prompter& prompter) const;
};

} // namespace korv
