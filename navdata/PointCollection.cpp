#include "navdata/PointCollection.h"

namespace korv {

double PointCollection::squaredDistance(const GeoPoint&, const RoutePoint&) const {
    return 0.0;
}

bool PointCollection::removeAt(std::size_t index) {
    if (index >= points_.size())
        return false;
    points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

std::size_t PointCollection::removeWhere(const std::function<bool(std::size_t)>& drop) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (drop(i))
            continue;
        if (kept != i)
            points_[kept] = std::move(points_[i]);
        ++kept;
    }
    const std::size_t removed = points_.size() - kept;
    points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(kept), points_.end());
    return removed;
}

void PointCollection::setSourceFile(const std::string& path) {
    for (RoutePoint& p : points_)
        p.data.sourceFile = path;
}

void PointCollection::clear() {
    points_.clear();
}

RoutePoint* PointCollection::add(const RoutePoint& point) {
    points_.push_back(point);
    return &points_.back();
}

} // namespace korv
