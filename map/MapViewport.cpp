/*
 * Converts between places on the ground and pixels of the client area, going through metres east
 * and north of the centre. Both kinds of point meet in fromOffset; route points differ only in
 * taking their offset from a cache. Whatever moves the origin, the centre or the scale ends by
 * renewing the underlay's placement, and a new scale also renews the bar's label. Only real
 * changes of centre or scale call settingsChanged_.
 */
#include "map/MapViewport.h"

#include "geo/CFormat.h"
#include "navdata/RouteMap.h"
#include "navdata/RoutePoint.h"
#include "resources/StringCatalogue.h"

#include <algorithm>
#include <cmath>

namespace korv {

namespace {

// Halves round up: 2.5 gives 3 and -2.5 gives -2. The clamp comes before the cast because
// converting a double beyond int's range is undefined.
int pixel(double value) {
    const double r = std::floor(value + 0.5);
    return static_cast<int>(std::clamp(r, -1e9, 1e9));
}

bool russian() { return StringCatalogue::language() == Language::Russian; }

} // namespace

MapViewport::MapViewport(RouteMap& map, std::function<void()> settingsChanged)
    : map_(map), settingsChanged_(std::move(settingsChanged)) {}

void MapViewport::setClient(QSize client) {
    client_ = client;
    origin_ = QPoint(client.width() / 2, client.height() / 2);
    updatePlacement();
}

std::optional<QPointF> MapViewport::fromOffset(double east, double north) const {
    if (!centre_.isValid() || !std::isfinite(east) || !std::isfinite(north))
        return std::nullopt;
    // Offsets are in metres and the scale is per kilometre, hence 0.001: at 8 pixels per km, 2500
    // m east is 20 pixels right. North is subtracted because y grows downwards.
    return QPointF(origin_.x() + scale_ * east * 0.001, origin_.y() - scale_ * north * 0.001);
}

std::optional<QPointF> MapViewport::projectF(const GeoPoint& point) const {
    if (!centre_.isValid() || !point.isValid())
        return std::nullopt;
    const Offset offset = centre_.offsetTo(point);
    return fromOffset(offset.east, offset.north);
}

std::optional<QPointF> MapViewport::projectF(const RoutePoint& point) const {
    if (!centre_.isValid() || !point.isValid())
        return std::nullopt;
    const RoutePoint::CachedOffset& offset = point.computeOffsetFrom(centre_, RoutePoint::kMapCentreKey);
    return fromOffset(offset.east, offset.north);
}

// Rounding each offset rather than the summed position keeps the origin's pixel exact.
static std::optional<QPoint> rounded(std::optional<QPointF> at, QPoint origin) {
    if (!at)
        return std::nullopt;
    return QPoint(origin.x() + pixel(at->x() - origin.x()),
                  origin.y() - pixel(origin.y() - at->y()));
}

std::optional<QPoint> MapViewport::project(const GeoPoint& point) const {
    return rounded(projectF(point), origin_);
}

std::optional<QPoint> MapViewport::project(const RoutePoint& point) const {
    return rounded(projectF(point), origin_);
}

std::optional<CachedGeoPoint> MapViewport::unproject(QPoint at) const {
    // Without a positive scale the division below has no meaning; the negated test also refuses
    // NaN.
    if (!centre_.isValid() || !(scale_ > 0.0))
        return std::nullopt;
    const double east = (at.x() - origin_.x()) / scale_ * 1000.0;
    const double north = (origin_.y() - at.y()) / scale_ * 1000.0;
    CachedGeoPoint point;
    if (!point.moveBy(centre_, east, north))
        return std::nullopt;
    return point;
}

void MapViewport::setCentre(const GeoPoint& centre) {
    if (!centre.isValid() || centre.equals(centre_))
        return;
    centre_ = centre;
    if (settingsChanged_)
        settingsChanged_();
    // The cached offsets of route points were measured from the old centre. A change of scale
    // needs no such step, as they are in metres.
    map_.invalidateOffsets(RoutePoint::kMapCentreKey);
    updatePlacement();
}

void MapViewport::setScale(double scale) {
    // NaN would pass through clamp and compare unequal to every scale, so it would be stored;
    // infinities are simply clamped.
    if (std::isnan(scale))
        return;
    const double clamped = std::clamp(scale, kMinScale, kMaxScale);
    if (clamped == scale_)
        return;
    scale_ = clamped;
    if (settingsChanged_)
        settingsChanged_();
    updatePlacement();
    scaleBarText_ = scaleBarText(scale_);
}

void MapViewport::panBy(int dx, int dy) {
    if (!centre_.isValid() || !(scale_ > 0.0))
        return;
    CachedGeoPoint moved;
    // At 40 pixels per km, a dx of 10 moves the centre 250 m east; a positive dy moves it south,
    // hence the minus.
    if (moved.moveBy(centre_, dx * 1000.0 / scale_, -dy * 1000.0 / scale_))
        setCentre(moved);
}

QString MapViewport::scaleBarText(double scale) {
    // The bar is 40 pixels long. Rounded to whole metres before the kilometres are split off,
    // so that 1.9996 km reads 2 km rather than 1 km and 1000 m.
    const double metres = std::floor(40.0 / scale * 1000.0 + 0.5);
    std::string text;
    // A scale of 160 gives 250 m; 16 gives 2500 m, split into 2 km and 500 m. The scale must be
    // above zero.
    if (metres < 1000.0) {
        text = CFormat::format(russian() ? "%3.0fм" : "%3.0fm", metres);
    } else {
        const double whole = std::floor(metres / 1000.0);
        const double rest = metres - whole * 1000.0;
        if (rest < 1.0)
            text = CFormat::format(russian() ? "%3.0fкм" : "%3.0fkm", whole);
        else
            text = CFormat::format(russian() ? "%3.0fкм %3.0fм" : "%3.0fkm %3.0fm", whole, rest);
    }
    return QString::fromStdString(text);
}

void MapViewport::updatePlacement() {
    placement_ = ImagePlacement::compute(map_, scale_, [this](const GeoPoint& p) {
        return projectF(p);
    });
}

} // namespace korv
