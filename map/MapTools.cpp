/*
 * Turns stylus presses, moves and releases into measurements, pans and zooms according to the
 * selected tool. press sets the anchor, move advances previous_ and current_ and asks the surface
 * to repaint what changed, and release finishes the gesture after a last move. zoomWindow,
 * distanceLine, multicircuit and readout then tell the painter what to show of that state. A move
 * or release without a press before it does nothing, because both check down_.
 */
#include "map/MapTools.h"

#include "geo/CFormat.h"
#include "map/MapSurface.h"
#include "map/MapViewport.h"
#include "map/MapZoom.h"
#include "map/TrackMaker.h"
#include "resources/StringCatalogue.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korv {

namespace {

constexpr double kMaxDistanceKm = 1e12;

double length(QPoint from, QPoint to) { return std::hypot(to.x() - from.x(), to.y() - from.y()); }

// Client over window along one side; a side of no length leaves the other to decide.
double ratio(int client, int window) {
    return window == 0 ? std::numeric_limits<double>::infinity()
                       : static_cast<double>(client) / window;
}

} // namespace

MapTools::MapTools(MapViewport& viewport, MapZoom& zoom, MapSurface& surface)
    : viewport_(viewport), zoom_(zoom), surface_(surface) {}

void MapTools::select(MapTool tool) {
    down_ = false;
    showText_ = false;
    if (tool_ == MapTool::MulticircuitCalculator && tool != MapTool::MulticircuitCalculator)
        vertices_.clear();
    if (tool == MapTool::MulticircuitCalculator) {
        multicircuitLength_ = 0.0;
        distance_ = 0.0;
    }
    tool_ = tool;
}

// The scale is in pixels per kilometre: at 50, a run of 100 pixels is 2 km. Without a positive
// scale the result is 0 instead of a division by zero.
double MapTools::pixelsToKm(double pixels) const {
    return viewport_.scale() > 0.0 ? pixels / viewport_.scale() : 0.0;
}

void MapTools::setDistance(double km) {
    distance_ = km;
    showText_ = true;
    surface_.invalidate(readoutArea());
}

void MapTools::press(QPoint at) {
    const bool wasDown = down_;
    // All three start equal, so holding() is true until the stylus reaches another pixel.
    press_ = current_ = previous_ = at;
    down_ = true;
    switch (tool_) {
    case MapTool::Scrolling:
        surface_.beginScroll();
        frozen_ = true;
        break;
    case MapTool::Curvimeter:
    case MapTool::DistanceCalculator:
        setDistance(0.0);
        break;
    case MapTool::MulticircuitCalculator:
        // Only the first press adds a vertex. Later sides start from the last release point, so
        // the gap between that and the new press is counted as well.
        if (vertices_.empty())
            vertices_.push_back(at);
        setDistance(multicircuitLength_ + pixelsToKm(length(vertices_.back(), at)));
        break;
    case MapTool::TrackMaker:
        if (maker_)
            maker_->press(at);
        surface_.invalidate(readoutArea());
        break;
    default:
        break;
    }
    // A press while already down means that no release was seen, and marks of the broken-off drag
    // may still be on the picture.
    if (wasDown)
        surface_.invalidateAll();
}

void MapTools::move(QPoint to) {
    if (!down_ || to == current_)
        return;
    previous_ = current_;
    current_ = to;
    switch (tool_) {
    case MapTool::Scrolling:
        if (frozen_)
            surface_.showScrolled(current_ - press_);
        break;
    case MapTool::ZoomWindow:
        invalidateFrame(previous_);
        invalidateFrame(current_);
        break;
    case MapTool::Curvimeter: {
        const double before = distance_;
        double total = distance_ + pixelsToKm(length(previous_, current_));
        // A step that would take the total past the limit is not added; the distance stays as it
        // was, though the stroke is still drawn.
        if (total > kMaxDistanceKm)
            total = before;
        setDistance(total);
        surface_.drawStroke(QLine(previous_, current_));
        break;
    }
    case MapTool::DistanceCalculator:
        // The old line goes and the new one comes: both areas are painted again.
        invalidateLine(press_, previous_, 4);
        invalidateLine(press_, current_, 4);
        setDistance(pixelsToKm(length(press_, current_)));
        break;
    case MapTool::MulticircuitCalculator:
        invalidateLine(vertices_.back(), previous_, 4);
        invalidateLine(vertices_.back(), current_, 4);
        setDistance(multicircuitLength_ + pixelsToKm(length(vertices_.back(), current_)));
        break;
    case MapTool::TrackMaker:
        if (maker_)
            maker_->move(current_);
        surface_.invalidate(readoutArea());
        break;
    default:
        break;
    }
}

void MapTools::release(QPoint at) {
    if (!down_)
        return;
    // Brings the last stretch into the distance and the marks. It has to run before down_ is
    // cleared, since move ignores a raised stylus.
    move(at);
    down_ = false;
    switch (tool_) {
    case MapTool::Scrolling:
        if (frozen_) {
            // Press point minus release point: dragging from x = 100 to x = 130 pans by -30, so
            // the centre moves left and the picture follows the stylus.
            panBy(press_.x() - at.x(), press_.y() - at.y());
            frozen_ = false;
            surface_.invalidateAll();
        }
        break;
    case MapTool::ZoomWindow:
        if (at != press_)
            zoomTo(QRect(press_, at).normalized());
        surface_.invalidateAll();
        break;
    case MapTool::Curvimeter:
        showText_ = false;
        surface_.invalidateAll();
        break;
    case MapTool::DistanceCalculator:
        showText_ = false;
        invalidateLine(press_, at, 4);
        surface_.invalidate(readoutArea());
        break;
    case MapTool::MulticircuitCalculator:
        // At 50 pixels per kilometre, a drag from (0, 0) to (100, 0) adds 2 km; a tap at (100, 50)
        // then adds the side from (100, 0), 1 km, for 3 km in all.
        multicircuitLength_ += pixelsToKm(length(vertices_.back(), at));
        vertices_.push_back(at);
        distance_ = multicircuitLength_;
        surface_.invalidate(readoutArea());
        break;
    case MapTool::TrackMaker:
        if (maker_)
            maker_->release(at);
        break;
    default:
        break;
    }
}

void MapTools::panBy(int dx, int dy) {
    if (dy == 0 && (dx == 0 || menuOpen_))
        return;
    viewport_.panBy(dx, dy);
}

// The window's corner points are the press point and the stylus: the rectangle spans them,
// right and bottom included.
void MapTools::zoomTo(QRect window) {
    const int width = window.right() - window.left();
    const int height = window.bottom() - window.top();
    const QSize client = viewport_.client();
    // The smaller ratio wins so that the whole window fits: a window 60 wide and 40 high in a
    // client 240 wide and 320 high gives 320 / 40 = 8 and 240 / 60 = 4, hence 4.
    const double factor = std::min(ratio(client.height(), height), ratio(client.width(), width));
    const QPoint middle((window.left() + window.right()) / 2, (window.top() + window.bottom()) / 2);
    // The middle is a pixel of the old view, so it is turned into a place before the centre and
    // scale change.
    const auto centre = viewport_.unproject(middle);
    if (centre) {
        viewport_.setCentre(*centre);
        viewport_.setScale(viewport_.scale() * factor);
    }
    zoom_.index = 1;
}

void MapTools::invalidateFrame(QPoint corner) {
    const QRect frame = QRect(press_, corner).normalized();
    // drawRect with a 1-pixel pen reaches one pixel past the right and bottom of the QRect, hence
    // the + 1. Only the four thin edges are invalidated, which leaves the inside of the frame
    // alone.
    const int l = frame.left(), t = frame.top(), r = frame.right() + 1, b = frame.bottom() + 1;
    for (const QRect edge : {QRect(QPoint(l, t), QPoint(r, t)), QRect(QPoint(l, b), QPoint(r, b)),
                             QRect(QPoint(l, t), QPoint(l, b)), QRect(QPoint(r, t), QPoint(r, b))})
        surface_.invalidate(edge.adjusted(-1, -1, 1, 1));
}

void MapTools::invalidateLine(QPoint from, QPoint to, int grow) {
    surface_.invalidate(QRect(from, to).normalized().adjusted(-grow, -grow, grow, grow));
}

std::optional<QRect> MapTools::zoomWindow() const {
    if (tool_ != MapTool::ZoomWindow || !down_)
        return std::nullopt;
    return QRect(press_, current_);
}

std::optional<QLine> MapTools::distanceLine() const {
    if (tool_ != MapTool::DistanceCalculator || !down_)
        return std::nullopt;
    return QLine(press_, current_);
}

QPolygon MapTools::multicircuit() const {
    QPolygon line;
    if (vertices_.empty())
        return line;
    for (const QPoint& vertex : vertices_)
        line << vertex;
    // The stylus is the loose end of the line; right after a release it lies on the last vertex
    // and is left out.
    if (current_ != vertices_.back())
        line << current_;
    return line;
}

QString MapTools::kilometres(double km) {
    const bool russian = StringCatalogue::language() == Language::Russian;
    return QString::fromStdString(CFormat::format(russian ? "%6.3fкм" : "%6.3fkm", km));
}

QString MapTools::readout() const {
    if (tool_ == MapTool::TrackMaker)
        return maker_ ? maker_->readout() : QString();
    return showText_ ? kilometres(distance_) : QString();
}

QRect MapTools::readoutArea() const {
    const QSize client = viewport_.client();
    return QRect(QPoint(client.width() - 70, client.height() - 15),
                 QPoint(client.width() - 1, client.height() - 3));
}

} // namespace korv
