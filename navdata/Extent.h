#pragma once

#include "geo/Coordinate.h"

namespace korv {

// Anything with a geographic extent: a single point, a box, a track. West and east are
// longitudes, south and north latitudes, in radians.
class Extent {
public:
    virtual ~Extent() = default;

    virtual Coordinate west() const = 0;
    virtual Coordinate east() const = 0;
    virtual Coordinate south() const = 0;
    virtual Coordinate north() const = 0;
    virtual bool isValid() const = 0;
};

} // namespace korv
