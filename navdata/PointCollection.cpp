/*
 * Implements the list of route points and the numbering that lets a cache notice when its points
 * may have changed. Construction, assignment, removal, clearing and access through at() take a
 * fresh number from one process-wide counter, while appending keeps the current one.
 */
#include "navdata/PointCollection.h"

#include <atomic>

namespace korv {

namespace {
// The last number handed out; the first list made gets 1.
std::atomic<uint64_t> lastRevision{0};
}

PointCollection::PointCollection() { renewRevision(); }

PointCollection::PointCollection(const PointCollection& other)
    : soundRadius(other.soundRadius), soundEnabled(other.soundEnabled), points_(other.points_) {
    renewRevision();
}

PointCollection::PointCollection(PointCollection&& other) noexcept
    : soundRadius(other.soundRadius), soundEnabled(other.soundEnabled),
      points_(std::move(other.points_)) {
    renewRevision();
    // The source has lost its points, so its old number must not go on standing for them.
    other.renewRevision();
}

PointCollection& PointCollection::operator=(const PointCollection& other) {
    if (this != &other) {
        soundRadius = other.soundRadius;
        soundEnabled = other.soundEnabled;
        points_ = other.points_;
        renewRevision();
    }
    return *this;
}

PointCollection& PointCollection::operator=(PointCollection&& other) noexcept {
    // Moving a vector onto itself could lose its contents.
    if (this != &other) {
        soundRadius = other.soundRadius;
        soundEnabled = other.soundEnabled;
        points_ = std::move(other.points_);
        renewRevision();
        other.renewRevision();
    }
    return *this;
}

void PointCollection::renewRevision() {
    // fetch_add returns the value before the addition, hence the + 1. Relaxed order is enough
    // because only the uniqueness of the number matters.
    revision_ = lastRevision.fetch_add(1, std::memory_order_relaxed) + 1;
}

RoutePoint* PointCollection::at(std::size_t index) {
    if (index >= points_.size())
        return nullptr;
    // Renewed on handing out, since later writes through the pointer cannot be seen here. Ask for
    // the point again before a new round of changes rather than keeping the pointer.
    renewRevision();
    return &points_[index];
}

double PointCollection::squaredDistance(const GeoPoint&, const RoutePoint&) const {
    return 0.0;
}

bool PointCollection::removeAt(std::size_t index) {
    if (index >= points_.size())
        return false;
    points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(index));
    renewRevision();
    return true;
}

std::size_t PointCollection::removeWhere(const std::function<bool(std::size_t)>& drop) {
    std::size_t kept = 0;
    // Compacts in place, with kept as the next slot to fill. Dropping 1 and 3 of five points moves
    // 2 to slot 1 and 4 to slot 2, then erases the last two slots. The predicate gets original
    // indices, and point i has not yet moved when it is asked about.
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (drop(i))
            continue;
        // Until something is dropped, a point would be moved onto itself.
        if (kept != i)
            points_[kept] = std::move(points_[i]);
        ++kept;
    }
    const std::size_t removed = points_.size() - kept;
    points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(kept), points_.end());
    if (removed > 0)
        renewRevision();
    return removed;
}

void PointCollection::setSourceFile(const std::string& path) {
    for (RoutePoint& p : points_)
        p.data.sourceFile = path;
}

void PointCollection::clear() {
    points_.clear();
    renewRevision();
}

RoutePoint* PointCollection::add(const RoutePoint& point) {
    points_.push_back(point);
    return &points_.back();
}

} // namespace korv
