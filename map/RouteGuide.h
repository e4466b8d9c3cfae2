#pragma once

#include "map/GuideFix.h"
#include "navdata/Track.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace korv {

class GuideHost;

// Where the fix is relative to a followed track: its nearest point (the target), whether the
// fix lies inside the tunnel around the track, and from the course which point lies ahead.
//
// Points are held by their index in the track, never by address: the track's storage moves
// when points are appended (the Track page adds points without a reset), and an index is
// checked against the track's size before every use. All geometry is on the points' east and
// north offsets from the fix, cached under the current-fix key; whoever moves the fix empties
// those caches (the dispatcher does, once per handled fix).
class RouteGuide {
public:
    enum Flag : int32_t {
        NearestDefined = 0x001, // a target has been found
        OnRoad = 0x002,         // the fix lies inside the tunnel
        Direction = 0x004,      // the direction of travel along the track is known
        Straight = 0x008,       // travel goes towards higher indices
        PartFind = 0x010,       // the fix ran past its segment: search on from the target
        FindPrevious = 0x020,   // that search walks towards lower indices
        DriveOut = 0x040,       // never set
        AngleDefined = 0x080,   // the segment angle is known
        EndWay = 0x100,         // the fix lies beyond an end of the track
        RoadPrevious = 0x200,   // the fix lies on the segment before the target
        NearNearest = 0x400,    // the fix is near the target's vertex
    };

    static constexpr double kCourseTolerance = 1.0471975511965976; // pi/3
    static constexpr double kDefaultTunnelWidth = 156.0;           // metres

    RouteGuide(Track& track, GuideHost& host);

    // Target, ahead, far and the flags are forgotten; the angle and the active flag stay.
    void reset();
    // One fix at least 5 m from the previous one handled, with the tunnel's full width.
    void step(const GuideFix& fix, double tunnelWidth);

    // Ahead while on the road with a known direction, else the nearest point.
    std::optional<std::size_t> currentTargetIndex() const;
    const RoutePoint* currentTarget() const;
    // Straight metres from the position to the current target; 0 without one.
    double distanceToTarget(const GeoPoint& position) const;
    // East and north metres from the position to the current target.
    std::optional<Offset> offsetToTarget(const GeoPoint& position) const;

    std::optional<std::size_t> targetIndex() const { return valid(target_); }
    std::optional<std::size_t> aheadIndex() const { return valid(ahead_); }
    std::optional<std::size_t> farIndex() const { return valid(far_); }
    int32_t flags() const { return flags_; }
    bool has(int32_t flag) const { return (flags_ & flag) != 0; }
    double segmentAngle() const { return segmentAngle_; }
    bool active() const { return active_; }
    void setActive(bool active) { active_ = active; }
    Track& track() { return track_; }
    const Track& track() const { return track_; }

private:
    struct Vec {
        double east = 0.0;
        double north = 0.0;
    };
    struct SegmentResult;
    using Index = std::optional<std::size_t>;

    Index valid(Index index) const;
    void dropStaleIndices();
    void findNearest(const GeoPoint& fix);
    void checkRoad(const GeoPoint& fix, double h2);
    SegmentResult segmentTest(const GeoPoint& fix, std::size_t a, std::size_t b, bool atEnd,
                              bool wasOnRoad, double h2) const;
    void checkCourse(const GuideFix& fix);
    void findRoute(const GuideFix& fix);
    Index distinctNeighbour(std::size_t from, bool forward) const;
    Vec offsetOf(const GeoPoint& fix, std::size_t index) const;
    void set(int32_t flag, bool on);
    void markTarget(Index index) const;

    Track& track_;
    GuideHost& host_;
    Index target_;
    Index ahead_;
    Index far_;
    int32_t flags_ = 0;
    double segmentAngle_ = 0.0;
    bool active_ = false;
};

} // namespace korv
