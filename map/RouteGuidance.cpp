/*
 * Keeps two guides in step with one track-back flag: switching the mode resets both, activates one
 * and publishes its target to the Track fields. Each fix enters through step, and the distance and
 * caption queries read the guide in use. The lengths per point are handed in from outside and
 * serve only to work out the way left in track back.
 */
#include "map/RouteGuidance.h"

#include "map/TrackFields.h"
#include "navdata/RouteMap.h"

namespace korv {

RouteGuidance::RouteGuidance(RouteMap& routeMap, const GeoPoint& position)
    : routeMap_(routeMap), position_(position), orientating_(routeMap.orientatingTrack(), *this),
      back_(routeMap.trackBack(), *this) {}

void RouteGuidance::startUp() {
    clearTrack(orientating_);
    clearTrack(back_);
    orientating_.setActive(false);
    back_.setActive(false);
    switchTrackBackMode(false);
}

void RouteGuidance::resetBothGuides() {
    orientating_.reset();
    back_.reset();
}

void RouteGuidance::switchTrackBackMode(bool on) {
    const bool changed = trackBackMode_ != on;
    trackBackMode_ = on;
    resetBothGuides();
    orientating_.setActive(!on);
    back_.setActive(on);
    publishTarget(on ? back_ : orientating_);
    // Runs on every switch off, even when track back was already off, so startUp triggers it too.
    if (!on && trackBackEnded_)
        trackBackEnded_();
    if (changed && redrawMap)
        redrawMap();
}

void RouteGuidance::clearTrack(RouteGuide& guide) {
    resetBothGuides();
    guide.track().clear();
}

bool RouteGuidance::reduceTrack(RouteGuide& guide, int n) {
    if (n < 1)
        return false;
    resetBothGuides();
    const auto step = static_cast<std::size_t>(n);
    // With n = 3 positions 0, 1, 4 and 7 stay; n = 1 removes nothing.
    guide.track().removeWhere([step](std::size_t k) { return k >= 2 && (k - 1) % step != 0; });
    return true;
}

void RouteGuidance::step(const GuideFix& fix) {
    // Goes first because it can end track back through switchTrackBackOff; the mode is tested
    // afterwards, so a track back just ended is not stepped.
    stepOrientating(fix);
    if (trackBackMode_)
        stepTrackBack(fix);
}

void RouteGuidance::publishTarget(const RouteGuide& guide) {
    if (fields_)
        fields_->showTarget(guide.currentTarget(), trackBackMode_);
}

void RouteGuidance::refreshTrackFields() {
    if (fields_)
        fields_->refresh();
}

double RouteGuidance::remainingBackDistance() const {
    if (!trackBackMode_ || !back_.active())
        return 0.0;
    const double straight = back_.distanceToTarget(position_);
    // The way back from the point the fields aim at: the current target's own index, checked
    // against the lengths, which belong to the track as it was loaded.
    const std::optional<std::size_t> i = back_.currentTargetIndex();
    if (!i || *i >= cumulative_.size())
        return straight;
    // Lengths count from the track's first point, so 40 m to a target whose entry is 250 leaves
    // 290 m.
    return straight + cumulative_[*i];
}

double RouteGuidance::shownDistance() const {
    if (trackBackMode_)
        return remainingBackDistance();
    return orientating_.distanceToTarget(position_);
}

bool RouteGuidance::captionMarked() const {
    const RouteGuide& g = activeGuide();
    // Either flag missing is enough to mark the caption.
    return !(g.has(RouteGuide::OnRoad) && g.has(RouteGuide::Direction));
}

TrackGuidance RouteGuidance::trackGuidance() const {
    TrackGuidance g;
    g.mode = trackBackMode_ ? TrackGuidance::Mode::TrackBack : TrackGuidance::Mode::OrientatingTrack;
    g.trackHasPoints = !activeGuide().track().empty();
    g.distanceMetres = shownDistance();
    return g;
}

} // namespace korv
