#pragma once

#include "navdata/RoutePoint.h"

#include <cstddef>
#include <unordered_set>

namespace korv {

// The points of one collection that were within its sound radius at its last sound pass, as
// copies, found by hash: a pass looks up every point inside the radius.
class AnnouncedPoints {
public:
    struct Hash {
        std::size_t operator()(const RoutePoint& point) const;
    };
    using Set = std::unordered_set<RoutePoint, Hash>;

    Set& set() { return set_; }
    const Set& set() const { return set_; }
    std::size_t size() const { return set_.size(); }

private:
    Set set_;
};

} // namespace korv
