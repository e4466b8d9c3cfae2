/*
 * Each fix goes through step, which first finds the nearest track point when there is none to
 * build on, then tests the fix against the segments on both sides of that point, and last compares
 * the course with the segment's direction. The result is kept between fixes as target_ (nearest
 * point), far_ (the segment's other end), ahead_ (the point travelled towards) and flags_. The
 * stages must run in this order, since each reads the flags the one before has just set. A fix
 * that has run past its segment is taken through another pass at once.
 */
#include "map/RouteGuide.h"

#include "map/GuideHost.h"

#include <cmath>
#include <numbers>

namespace korv {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A pass after a reset starts with no flags and cannot ask for another one.
constexpr int kMaxPasses = 3;

double dot(double ae, double an, double be, double bn) { return ae * be + an * bn; }

// S(u, v) = (u.v)|u.v| / |u|^2: the sign of the cosine between u and v, comparable between
// the two ends of one segment without square roots.
double projectionMeasure(double ue, double un, double ve, double vn) {
    // The early return below also covers a zero-length u, which would otherwise divide zero by
    // zero.
    const double d = dot(ue, un, ve, vn);
    if (d == 0.0)
        return 0.0;
    return d * std::fabs(d) / dot(ue, un, ue, un);
}

// A compass course as a mathematical angle in radians: east 0, counter-clockwise, (-pi, pi].
// fmod rather than a loop of whole turns: a receiver's course of 1e20 must not hang the step.
double courseAsAngle(double courseDegrees) {
    // Course 0 (north) gives 90, course 90 gives 0, and course 180 gives 270, which is folded to
    // -90. A course above 450 makes fmod negative, so the range is folded from both sides: 720
    // gives -270, then 90.
    double h = std::fmod(450.0 - courseDegrees, 360.0);
    if (h > 180.0)
        h -= 360.0;
    else if (h <= -180.0)
        h += 360.0;
    return h * kPi / 180.0;
}

} // namespace

// At most one of on, behind and beyond is set, and d2 is filled in only when neither behind nor
// beyond is. advance and pastEnd stay set when the tunnel test then clears on, so the target can
// move along the track while the fix is outside the tunnel.
struct RouteGuide::SegmentResult {
    bool on = false;
    bool behind = false;
    bool beyond = false;
    bool advance = false;
    bool pastEnd = false;
    bool nearVertex = false;
    double d2 = 0.0; // squared distance from the segment's line, or from A past its end
};

RouteGuide::RouteGuide(Track& track, GuideHost& host) : track_(track), host_(host) {}

RouteGuide::Index RouteGuide::valid(Index index) const {
    if (index && *index < track_.size())
        return index;
    return std::nullopt;
}

void RouteGuide::reset() {
    // The mark has to go first: which point is the current target depends on the indices and flags
    // cleared below.
    markTarget(currentTargetIndex());
    target_.reset();
    ahead_.reset();
    far_.reset();
    flags_ = 0;
}

// Points removed behind the guide's back leave indices past the end; such a guide starts over.
void RouteGuide::dropStaleIndices() {
    // One stale index drops all three, because the flags describe them together.
    const auto stale = [this](Index i) { return i && *i >= track_.size(); };
    if (stale(target_) || stale(ahead_) || stale(far_)) {
        target_.reset();
        ahead_.reset();
        far_.reset();
        flags_ = 0;
    }
}

void RouteGuide::set(int32_t flag, bool on) {
    if (on)
        flags_ |= flag;
    else
        flags_ &= ~flag;
}

// The offset is cached under the current-fix key, so within one step the fix has to be the same
// for every call.
RouteGuide::Vec RouteGuide::offsetOf(const GeoPoint& fix, std::size_t index) const {
    const RoutePoint& p = track_.points()[index];
    const RoutePoint::CachedOffset& offset = p.computeOffsetFrom(fix, RoutePoint::kCurrentFixKey);
    return {offset.east, offset.north};
}

std::optional<std::size_t> RouteGuide::currentTargetIndex() const {
    // All three conditions are needed: ahead_ may be empty or stale although the direction is
    // known, for instance past the last point, and then the nearest point serves.
    if (has(OnRoad) && has(Direction) && valid(ahead_))
        return ahead_;
    return valid(target_);
}

const RoutePoint* RouteGuide::currentTarget() const {
    const Index i = currentTargetIndex();
    return i ? &track_.points()[*i] : nullptr;
}

std::optional<Offset> RouteGuide::offsetToTarget(const GeoPoint& position) const {
    const RoutePoint* target = currentTarget();
    if (!target || !position.isValid())
        return std::nullopt;
    // The cached offset may belong to another position, so it is dropped before the offset from
    // this one is computed.
    target->invalidateOffset(RoutePoint::kCurrentFixKey);
    const RoutePoint::CachedOffset& offset = target->computeOffsetFrom(position, RoutePoint::kCurrentFixKey);
    return Offset{offset.east, offset.north};
}

double RouteGuide::distanceToTarget(const GeoPoint& position) const {
    const std::optional<Offset> o = offsetToTarget(position);
    if (!o)
        return 0.0;
    return std::sqrt(o->east * o->east + o->north * o->north);
}

void RouteGuide::markTarget(Index index) const {
    if (valid(index))
        host_.invalidateTargetMark(track_.points()[*index]);
}

// A fix that is invalid or not finite leaves the guide's state untouched. The tunnel width is
// halved and squared once, so that the distance tests need no square roots.
void RouteGuide::step(const GuideFix& fix, double tunnelWidth) {
    if (!fix.position.isValid() || !std::isfinite(fix.position.latitude.value) ||
        !std::isfinite(fix.position.longitude.value))
        return;
    const double half = tunnelWidth / 2.0;
    const double h2 = half * half;
    for (int pass = 0; pass < kMaxPasses && !track_.empty(); ++pass) {
        dropStaleIndices();
        // Taken after stale indices are gone and before the searches change anything; the end of
        // the pass compares against these to decide what to announce.
        const int32_t rememberedFlags = flags_;
        Index rememberedTarget = currentTargetIndex();

        // On the road with a settled segment the search is skipped, and checkRoad moves the target
        // along the track by itself.
        if (!has(NearestDefined) || !has(OnRoad) || has(PartFind))
            findNearest(fix.position);
        checkRoad(fix.position, h2);

        if ((rememberedFlags & PartFind) && has(PartFind)) {
            host_.resetBothGuides();
            continue;
        }
        // The fix has just run past the end of its segment. The next pass searches from the target
        // with the same fix, instead of leaving the guide off the road until another fix comes.
        if ((rememberedFlags & OnRoad) && has(PartFind))
            continue;

        // While track back is on, an inactive guide changes nothing outside itself until its road
        // is reached.
        if (host_.trackBackMode() && !active_) {
            if (!has(OnRoad))
                return;
            host_.switchTrackBackOff();
            // With nothing remembered, the comparison below sees a change even if the index is the
            // same, so an active guide publishes its target.
            rememberedTarget.reset();
        }
        // If checkRoad kept the segment angle, only the course has to be compared again; otherwise
        // findRoute computes the angle first.
        if (has(OnRoad) && has(AngleDefined))
            checkCourse(fix);
        else if (has(OnRoad) && !has(Direction))
            findRoute(fix);

        const Index now = currentTargetIndex();
        // A new target is published only by the active guide. With the same target, a change of
        // OnRoad or Direction still refreshes the fields.
        if (now != rememberedTarget) {
            if (active_)
                host_.publishTarget(*this);
        } else if ((flags_ ^ rememberedFlags) & (OnRoad | Direction)) {
            host_.refreshTrackFields();
        }
        markTarget(rememberedTarget);
        markTarget(now);
        return;
    }
}

// With PartFind set the search walks from the old target in the direction of FindPrevious;
// otherwise it looks at the whole track.
void RouteGuide::findNearest(const GeoPoint& fix) {
    const bool local = valid(target_) && has(PartFind);
    const bool backwards = local && has(FindPrevious);
    const std::size_t count = track_.size();
    Index best;
    double bestD2 = 0.0;
    std::size_t i = local ? *target_ : 0;
    while (i < count) {
        const double d2 = track_.squaredDistance(fix, track_.points()[i]);
        if (!best || d2 < bestD2) {
            best = i;
            bestD2 = d2;
        } else if (local) {
            // A local walk ends at the first point that is no nearer: distances 90, 60, 75 stop at
            // the third and choose the second. A full search goes on, since a later part of the
            // track may come closer. Equal distances keep the point met first.
            break;
        }
        if (backwards) {
            // The index is unsigned, so the walk must end at 0 before the decrement wraps round.
            if (i == 0)
                break;
            --i;
        } else {
            ++i;
        }
    }
    if (!best) {
        host_.resetBothGuides();
        return;
    }
    target_ = best;
    // Assigned, not added: OnRoad, PartFind and AngleDefined go too. checkRoad therefore tests the
    // new target as not yet on the road, where segmentTest reports neither advance nor beyond.
    flags_ = NearestDefined;
}

// The nearest point in one direction whose position differs from the point's own.
RouteGuide::Index RouteGuide::distinctNeighbour(std::size_t from, bool forward) const {
    const GeoPoint& here = track_.points()[from].data.position;
    const std::size_t count = track_.size();
    std::size_t i = from;
    while (forward ? i + 1 < count : i > 0) {
        i = forward ? i + 1 : i - 1;
        if (!track_.points()[i].data.position.equals(here))
            return i;
    }
    return std::nullopt;
}

// Tests the fix against the segment from A (the target) to B (a neighbour). atEnd says that a fix
// behind A is to be measured from A itself instead of being reported as behind.
RouteGuide::SegmentResult RouteGuide::segmentTest(const GeoPoint& fix, std::size_t ia,
                                                  std::size_t ib, bool atEnd, bool wasOnRoad,
                                                  double h2) const {
    SegmentResult r;
    const Vec A = offsetOf(fix, ia);
    const Vec B = offsetOf(fix, ib);
    // X, the fix, is the origin of the offsets.
    const double a = projectionMeasure(-A.east, -A.north, B.east - A.east, B.north - A.north);
    // Only a fix already on the road may move on. With A at (0, 0), B at (100, 0) and the fix at
    // (70, 10), a is 9800 and b is 9000, so B is the nearer end and advance is set. At (110, 10) b
    // is negative and the fix is beyond B.
    if (a > 0.0 && wasOnRoad) {
        const double b = projectionMeasure(-B.east, -B.north, A.east - B.east, A.north - B.north);
        if (b < a) {
            if (b < 0.0)
                r.beyond = true;
            else
                r.advance = true;
        }
    }
    if (r.beyond)
        return r;
    const double l2 = dot(B.east - A.east, B.north - A.north, B.east - A.east, B.north - A.north);
    double d2 = 0.0;
    if (a >= 0.0 && l2 > 0.0) {
        // The cross product is twice the area of the triangle A, B, fix; its square over the
        // squared length is the squared distance from the line.
        const double cross = A.east * B.north - A.north * B.east; // (A - X) x (B - X)
        d2 = cross * cross / l2;
        r.on = true;
    } else if (atEnd || l2 == 0.0) {
        d2 = dot(A.east, A.north, A.east, A.north);
        r.on = true;
        r.pastEnd = atEnd;
    } else {
        r.behind = true;
        return r;
    }
    r.d2 = d2;
    // Written as a negation so that a distance that is not a number counts as outside.
    if (r.on && !(d2 <= h2))
        r.on = false;
    if (r.on) {
        const Vec V = r.advance ? B : A;
        // The vertex is the end that will be the target after an advance. 1.44 is 1.2 squared:
        // with the default width of 156 m the limit is 93.6 m.
        r.nearVertex = dot(V.east, V.north, V.east, V.north) <= 1.44 * h2;
    }
    return r;
}

// Chooses between the segments after and before the target, then updates the flags, target_ and
// far_ from the chosen result. EndWay needs a missing neighbour: outside a bend in mid-track
// pastEnd is set too, but both neighbours exist.
void RouteGuide::checkRoad(const GeoPoint& fix, double h2) {
    if (!valid(target_)) {
        flags_ = 0;
        far_.reset();
        return;
    }
    const std::size_t target = *target_;
    // The old flags are read now because the tests below overwrite them, and the segment angle is
    // kept or dropped by comparing old with new.
    const bool rememberedEndWay = has(EndWay);
    const bool rememberedRoadPrevious = has(RoadPrevious);
    const bool wasOnRoad = has(OnRoad);

    const Index next = distinctNeighbour(target, true);
    const Index previous = distinctNeighbour(target, false);
    Index advancePoint = next;
    Index candidateFar;
    SegmentResult r;

    bool tryPrevious = false;
    std::optional<SegmentResult> before;
    if (next) {
        r = segmentTest(fix, target, *next, !previous, wasOnRoad, h2);
        if (r.on)
            candidateFar = next;
        set(PartFind, r.beyond);
        set(FindPrevious, false);
        set(RoadPrevious, false);
        tryPrevious = previous && r.behind;
        // The segment after the target claims every fix on its side of the target, measured
        // from its line: after a turn travelled against the order of the points the fix would
        // stay "on" it, ever farther from the way, until it left the tunnel. When the segment
        // before the target claims the fix too (or the fix has already passed the point before
        // the target), the nearer of the two holds.
        if (previous && r.on && !r.advance) {
            before = segmentTest(fix, target, *previous, true, wasOnRoad, h2);
            // A result of beyond returns without a distance, so the distance to the passed point
            // stands in for it.
            const Vec p = offsetOf(fix, *previous);
            tryPrevious = before->on ? !before->pastEnd && before->d2 < r.d2
                                     : before->beyond && dot(p.east, p.north, p.east, p.north) < r.d2;
        }
    } else if (!previous) {
        // With no distinct neighbour there is no segment, and the road is a circle of half the
        // tunnel's width around the point.
        const Vec t = offsetOf(fix, target);
        r = SegmentResult{};
        r.on = dot(t.east, t.north, t.east, t.north) < h2;
    } else {
        // The last distinct point has only the segment before it, which is then tested directly.
        r = SegmentResult{};
        r.behind = true;
        tryPrevious = true;
    }
    if (tryPrevious) {
        r = before ? *before : segmentTest(fix, target, *previous, true, wasOnRoad, h2);
        candidateFar.reset();
        if (r.on)
            candidateFar = previous;
        set(PartFind, r.behind || r.beyond);
        set(FindPrevious, r.beyond);
        set(RoadPrevious, true);
        if (r.advance)
            advancePoint = previous;
    }

    set(OnRoad, r.on);
    set(EndWay, r.pastEnd && !(previous && advancePoint));
    set(NearNearest, r.nearVertex);

    // Target and far end swap roles: advancing from point 4 to point 5 makes 5 the target and 4
    // the far end, and the same segment now lies before the target, so RoadPrevious flips.
    if (r.advance) {
        far_ = has(OnRoad) ? target_ : std::nullopt;
        // The advance point's own index: duplicates of the old target lie in between.
        target_ = advancePoint;
        const bool angleSurvives = !rememberedEndWay && has(AngleDefined) && has(OnRoad) &&
                                   has(RoadPrevious) == rememberedRoadPrevious;
        set(AngleDefined, angleSurvives);
        set(RoadPrevious, !has(RoadPrevious));
        // The angle runs from the far end to the target, so the swap turns it by half a circle: 30
        // degrees becomes -150, and -150 becomes 30.
        if (angleSurvives)
            segmentAngle_ = std::copysign(kPi - std::fabs(segmentAngle_), -segmentAngle_);
    } else {
        // The angle holds only for the same far end, and past an end of the track or just back
        // from one it is computed afresh.
        const bool angleSurvives = !rememberedEndWay && has(AngleDefined) &&
                                   candidateFar == far_ && !has(EndWay);
        set(AngleDefined, angleSurvives);
        far_ = candidateFar;
    }
    set(Direction, has(OnRoad) && has(Direction) && has(AngleDefined));
}

void RouteGuide::checkCourse(const GuideFix& fix) {
    // Without speed or a finite course there is no direction of travel, and the nearest point
    // becomes the current target again.
    const bool moving = fix.speedKnots > 0.0 && std::isfinite(fix.courseDegrees) &&
                        std::isfinite(segmentAngle_);
    if (!moving || !valid(target_)) {
        ahead_.reset();
        set(Direction, false);
        return;
    }
    const double d = std::fabs(courseAsAngle(fix.courseDegrees) - segmentAngle_);
    // Within 60 degrees of the segment angle the fix travels towards the target, above 120 towards
    // the far end, and between them the direction is unknown. The second test covers the wrap at
    // half a circle: course angle 170 against -170 differs by 340, which is really 20.
    if (d < kCourseTolerance || d > kTwoPi - kCourseTolerance) {
        ahead_ = target_;
        set(Straight, has(RoadPrevious) || has(EndWay));
        set(Direction, true);
        // Close to the vertex the target is as good as reached, so the point after it is chosen:
        // target 7 travelled upwards gives 8. Past either end of the list ahead_ is empty and the
        // target remains current.
        if (has(NearNearest)) {
            const std::size_t t = *target_;
            if (has(Straight))
                ahead_ = t + 1 < track_.size() ? Index(t + 1) : std::nullopt;
            else
                ahead_ = t > 0 ? Index(t - 1) : std::nullopt;
        }
    } else if (d > kPi - kCourseTolerance) {
        // Beyond an end, the way back to the track meets the target before the far end.
        if (has(EndWay)) {
            ahead_ = target_;
            set(Straight, has(RoadPrevious));
        } else {
            ahead_ = far_;
            set(Straight, !has(RoadPrevious));
        }
        set(Direction, true);
    } else {
        ahead_.reset();
        set(Direction, false);
    }
}

void RouteGuide::findRoute(const GuideFix& fix) {
    if (!valid(target_) || !(has(OnRoad) || has(EndWay))) {
        ahead_.reset();
        return;
    }
    if (!has(AngleDefined)) {
        // Without a far end the vector starts at the fix itself, the origin of the offsets.
        const Vec from = valid(far_) ? offsetOf(fix.position, *far_) : Vec{};
        const Vec to = offsetOf(fix.position, *target_);
        const double ve = to.east - from.east;
        const double vn = to.north - from.north;
        const double length = std::sqrt(ve * ve + vn * vn);
        double angle = kPi;
        // A zero-length vector has no direction; nor has one of non-finite parts.
        if (length > 0.0 && std::isfinite(length)) {
            // Rounding can push the ratio just past 1, where acos gives no number. The north part
            // supplies the sign: (3, -4) gives -0.927. Due west with a north part of -0.0 gives
            // -pi, which the check below turns into pi.
            angle = std::copysign(std::acos(std::fmin(1.0, std::fmax(-1.0, ve / length))), vn);
            if (!(angle > -kPi && angle <= kPi))
                angle = kPi;
        }
        segmentAngle_ = angle;
        set(AngleDefined, true);
    }
    checkCourse(fix);
}

} // namespace korv
