#pragma once

#include "geo/GeoPoint.h"
#include "navdata/RoutePoint.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korv {

// An ordered list of owned point copies with the proximity-sound settings of the list.
// Handing a point to a collection never transfers the caller's object.
class PointCollection {
public:
    static constexpr double kDefaultSoundRadius = 160.0;

    PointCollection();
    PointCollection(const PointCollection& other);
    // Moving hands the list over whole, so a track of many points moves without copying.
    PointCollection(PointCollection&& other) noexcept;
    PointCollection& operator=(const PointCollection& other);
    PointCollection& operator=(PointCollection&& other) noexcept;
    virtual ~PointCollection() = default;

    virtual bool isSoundEnabled() const { return soundEnabled != 0; }
    // Called once at the end of every proximity-sound pass.
    virtual void afterSoundPass() {}
    virtual double squaredDistance(const GeoPoint& position, const RoutePoint& point) const;
    virtual bool removeAt(std::size_t index);
    // Removes, in one pass, every point whose position in the list the predicate picks; the
    // points left keep their order. Returns how many went.
    virtual std::size_t removeWhere(const std::function<bool(std::size_t index)>& drop);
    virtual void clear();
    // Appends a copy; the returned pointer stays valid until the collection next changes.
    virtual RoutePoint* add(const RoutePoint& point);

    const std::vector<RoutePoint>& points() const { return points_; }
    // The point at the index for changing in place, or null past the end. A caller that moves
    // it recomputes what depends on the positions (a track's box, offset caches).
    RoutePoint* at(std::size_t index);
    std::size_t size() const { return points_.size(); }
    bool empty() const { return points_.empty(); }
    // Every point's sourceFile becomes the path, once the collection was saved there.
    void setSourceFile(const std::string& path);

    // Renewed whenever a point already in the list may have changed, moved or gone (handing a
    // point out for changing counts), and on every copy, move and assignment; appending keeps
    // it. Revisions come from one counter for the whole process, one for every list made, so
    // while a list's revision holds, its first points up to any earlier size are the very
    // points they were, and no other list shares it.
    uint64_t revision() const { return revision_; }

    double soundRadius = kDefaultSoundRadius; // metres
    int32_t soundEnabled = 1;

protected:
    void renewRevision();

    std::vector<RoutePoint> points_;

private:
    uint64_t revision_ = 0;
};

} // namespace korv
