#pragma once

#include "geo/CachedGeoPoint.h"
#include "map/ImagePlacement.h"

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace korv {

class RoutePoint;
class RouteMap;

// The map's projection: a centre drawn at the middle of the client area and a scale in pixels
// per kilometre, with the underlay's placement and the scale bar's label that follow them.
// Points are placed by their east and north offsets in metres from the centre; route points
// keep theirs in their offset cache under the map's key, renewed when the centre moves.
class MapViewport {
public:
    static constexpr double kMinScale = 0.4;
    static constexpr double kMaxScale = 4000.0;

    explicit MapViewport(RouteMap& map, std::function<void()> settingsChanged = {});

    void setClient(QSize client);
    QSize client() const { return client_; }
    QPoint origin() const { return origin_; }
    const CachedGeoPoint& centre() const { return centre_; }
    double scale() const { return scale_; }

    std::optional<QPointF> projectF(const GeoPoint& point) const;
    std::optional<QPoint> project(const GeoPoint& point) const;
    std::optional<QPointF> projectF(const RoutePoint& point) const;
    std::optional<QPoint> project(const RoutePoint& point) const;
    std::optional<CachedGeoPoint> unproject(QPoint pixel) const;

    // An invalid point, or the centre itself, changes nothing.
    void setCentre(const GeoPoint& centre);
    // Clamped to 0.4..4000 pixels per km; the same scale again changes nothing.
    void setScale(double scale);
    // Forgets the scale so that the next setScale applies even an unchanged value.
    void clearScale() { scale_ = 0.0; }
    // Moves the centre by screen pixels: right and down are positive.
    void panBy(int dx, int dy);

    const QString& scaleBarText() const { return scaleBarText_; }
    static QString scaleBarText(double scale);
    const ImagePlacement& placement() const { return placement_; }
    void updatePlacement();

    // The pixel of a place by its metres east and north of the centre; nothing without a
    // centre or for an offset that is not a number.
    std::optional<QPointF> fromOffset(double east, double north) const;

private:

    RouteMap& map_;
    std::function<void()> settingsChanged_;
    QSize client_;
    QPoint origin_;
    CachedGeoPoint centre_;
    double scale_ = 0.0;
    QString scaleBarText_;
    ImagePlacement placement_;
};

} // namespace korv
