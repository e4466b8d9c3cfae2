/*
 * Keeps the geometry of the calibration picture and the list of its points. A screen position is
 * the picture pixel times the zoom plus the origin, and the zoom methods change both together so
 * that the chosen part of the picture stays in sight. Points are stored in picture pixels, so
 * zooming and scrolling leave them unchanged. A drag starts by choosing the nearest point, and
 * moveTo() then rewrites that point's pixel. At the end applyTo() hands path and points to the
 * route map and decides by its scale whether the picture can be used.
 */
#include "map/CalibrationView.h"

#include "map/RasterImage.h"
#include "navdata/RouteMap.h"
#include "platform/Prompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace korv {

namespace {

// Rounds down, so callers add 0.5 to get the nearest integer. The negated test also catches NaN,
// for which both comparisons are false; converting such a value or one outside int's range would
// be undefined, so the result is 0.
int rounded(double value) {
    const double r = std::floor(value);
    if (!(r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(r);
}

} // namespace

void CalibrationView::pictureOpened(const QString& openedPath, QSize size) {
    path = openedPath;
    picture = size;
    zoom = 1.0;
    origin = {};
    tool = Tool::Scrolling;
}

void CalibrationView::zoomTo100(QSize client) {
    // Keeps the picture pixel at the client's centre in place. With zoom 2, width 240 and origin
    // -100, the centre shows pixel 110; k is 0.5, the new origin is 60 - 50 = 10, and 120 - 10 is
    // again 110.
    const double k = 1.0 / zoom;
    origin.setX(rounded(client.width() * (1.0 - k) * 0.5 + origin.x() * k + 0.5));
    origin.setY(rounded(client.height() * (1.0 - k) * 0.5 + origin.y() * k + 0.5));
    zoom = 1.0;
}

void CalibrationView::wholePicture(QSize client) {
    // Both sizes are divisors below.
    if (picture.width() <= 0 || picture.height() <= 0)
        return;
    // The tighter side decides, and 0.98 leaves a narrow margin. A 480x400 picture in a 240x280
    // client has ratios 0.5 and 0.7, so the zoom is 0.49 and the origin becomes (2, 42).
    zoom = 0.98 * std::min(static_cast<double>(client.width()) / picture.width(),
                           static_cast<double>(client.height()) / picture.height());
    origin.setX(rounded((client.width() - picture.width() * zoom + 1.0) * 0.5));
    origin.setY(rounded((client.height() - picture.height() * zoom + 1.0) * 0.5));
}

void CalibrationView::zoomIn(QSize client) {
    zoom *= 1.4;
    // The centre stays put: half the client times (1 - 1.4) is -0.2 of the client. From origin 0
    // and width 240 the origin goes to -48.
    origin.setX(rounded(origin.x() * 1.4 - client.width() * 0.2 + 0.5));
    origin.setY(rounded(origin.y() * 1.4 - client.height() * 0.2 + 0.5));
}

void CalibrationView::zoomOut(QSize client) {
    zoom /= 1.4;
    // The inverse step: half the client times (1 - 1 / 1.4) equals 0.2 / 1.4 of the client.
    origin.setX(rounded(origin.x() / 1.4 + client.width() * 0.2 / 1.4 + 0.5));
    origin.setY(rounded(origin.y() / 1.4 + client.height() * 0.2 / 1.4 + 0.5));
}

void CalibrationView::zoomToRectangle(QPoint press, QPoint release, QSize client) {
    const int width = std::abs(release.x() - press.x());
    const int height = std::abs(release.y() - press.y());
    // A tap without a drag has no size to fill the client with.
    if (width == 0 || height == 0)
        return;
    // The smaller ratio keeps the whole rectangle visible. A 60x40 rectangle in a 240x280 client
    // gives 4 and 7, so 4 is used; with its corner at (50, 30) and origin (0, 0), the new origin
    // is (-200, -120), which puts that corner at the client's top left.
    const double factor = std::min(static_cast<double>(client.width()) / width,
                                   static_cast<double>(client.height()) / height);
    origin.setX(rounded((origin.x() - std::min(press.x(), release.x())) * factor + 0.5));
    origin.setY(rounded((origin.y() - std::min(press.y(), release.y())) * factor + 0.5));
    zoom *= factor;
}

QPoint CalibrationView::toScreen(QPoint pixel) const {
    return {rounded(pixel.x() * zoom + 0.5) + origin.x(),
            rounded(pixel.y() * zoom + 0.5) + origin.y()};
}

QPoint CalibrationView::toPicture(QPoint screen) const {
    // Gives the nearest picture pixel, with no clamping to the picture. At zoom 4 a screen offset
    // of 1 gives pixel 0 and an offset of 2 gives pixel 1.
    return {rounded((screen.x() - origin.x()) / zoom + 0.5),
            rounded((screen.y() - origin.y()) / zoom + 0.5)};
}

bool CalibrationView::insidePicture(QPoint pixel) const {
    // The far edges are exclusive: in a picture 480 wide, 479 is inside and 480 is not.
    return pixel.x() >= 0 && pixel.y() >= 0 && pixel.x() < picture.width() &&
           pixel.y() < picture.height();
}

int CalibrationView::nearestPoint(QPoint screen) const {
    const QPoint at = toPicture(screen);
    int best = -1;
    double bestDistance = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Squared distances are enough for comparing, and doubles keep the squares from
        // overflowing an int. There is no distance limit, so even a far-off point is found.
        const double dx = static_cast<double>(points[i].pixelX) - at.x();
        const double dy = static_cast<double>(points[i].pixelY) - at.y();
        const double d = dx * dx + dy * dy;
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

void CalibrationView::moveTo(QPoint screen) {
    // Covers a drag begun with no points, where beginMove() stored -1.
    if (dragged < 0 || static_cast<std::size_t>(dragged) >= points.size())
        return;
    const QPoint at = toPicture(screen);
    points[static_cast<std::size_t>(dragged)].pixelX = at.x();
    points[static_cast<std::size_t>(dragged)].pixelY = at.y();
}

void CalibrationView::addPoint(QPoint screen, const GeoPoint& position) {
    CalibrationEntry entry;
    const QPoint at = toPicture(screen);
    entry.pixelX = at.x();
    entry.pixelY = at.y();
    entry.position = position;
    points.push_back(entry);
    if (points.size() >= 2)
        tool = Tool::Scrolling;
}

void CalibrationView::deletePoint(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= points.size())
        return;
    points.erase(points.begin() + index);
    // Forgetting the deleted point makes later moveTo() calls do nothing.
    if (dragged == index)
        dragged = -1;
}

QString CalibrationView::statusText() const {
    if (points.empty())
        return StringCatalogue::text(str::CalibrationStatusFirst);
    if (points.size() == 1)
        return StringCatalogue::text(str::CalibrationStatusSecond);
    return StringCatalogue::text(str::CalibrationStatusDone);
}

bool CalibrationView::fixUsable(const GeoPoint& fix, Prompter& prompter) {
    if (fix.isValid())
        return true;
    prompter.warn(StringCatalogue::text(str::ProgramCaption),
                  StringCatalogue::text(str::CalibrationNoFixStatus) + u'\t' +
                      StringCatalogue::text(str::CalibrationNoFixAdvice));
    return false;
}

bool CalibrationView::applyTo(RouteMap& map, RasterImage& image, Prompter& prompter) const {
    // Path and points are stored before the checks, so the route map keeps them even when the
    // answer is false.
    map.imagePath = path.toStdString();
    map.calibration = points;
    map.computeScale();
    // No message here, since confirmClose() gives the same warning when the window is closed with
    // OK.
    if (points.size() < 2) {
        image.dropBitmap();
        return false;
    }
    // Two points alone are not enough: the computed scale must be positive on both axes.
    if (map.metresPerPixelX > 0.0 && map.metresPerPixelY > 0.0)
        return true;
    image.dropBitmap();
    prompter.warn(StringCatalogue::text(str::ProgramCaption),
                  StringCatalogue::text(str::CalibrationNotPutUnder));
    return false;
}

} // namespace korv
