/*
 * Takes one fix through the route map: dispatch either drops it or makes it the new reference
 * position, then sounds the waypoints, steps the guidance and sounds the track being followed.
 * soundPass measures from that shared position, so it has to be stored first. What each collection
 * had in range is kept between passes, so a point is announced on entry and stays silent while it
 * remains inside.
 */
#include "map/FixDispatcher.h"

#include "map/RouteGuidance.h"
#include "navdata/CollectionRole.h"
#include "navdata/RouteMap.h"
#include "platform/SoundPlayer.h"
#include "platform/VoiceNote.h"

#include <QString>

#include <cmath>

namespace korv {

FixDispatcher::FixDispatcher(RouteMap& routeMap, RouteGuidance& guidance, SoundPlayer& player)
    : routeMap_(routeMap), guidance_(guidance), player_(player) {}

bool FixDispatcher::dispatch(const GuideFix& fix, bool final) {
    if (!fix.position.isValid() || final)
        return false;
    if (last_.isValid()) {
        // last_ moves only with handled fixes, so slow movement adds up: 3 m away is dropped, 6 m
        // from the same reference passes.
        const Offset o = last_.offsetTo(fix.position);
        if (o.east * o.east + o.north * o.north < kGateMetres * kGateMetres)
            return false;
    }
    if (!fix.position.equals(last_))
        routeMap_.invalidateOffsets(RoutePoint::kCurrentFixKey);
    last_ = fix.position;

    soundPass(Waypoints);
    guidance_.stepOrientating(fix);
    // Asked after the step: getting back onto the orientating track ends track back.
    if (!guidance_.trackBackMode()) {
        soundPass(OrientatingTrack);
    } else {
        guidance_.stepTrackBack(fix);
        soundPass(TrackBack);
    }
    return true;
}

void FixDispatcher::soundPass(std::size_t entry) {
    PointCollection* collection = routeMap_.entry(entry);
    if (!collection || entry >= announced_.size() || !collection->isSoundEnabled())
        return;
    AnnouncedPoints::Set& before = announced_[entry].set();
    AnnouncedPoints::Set now;
    const double r2 = collection->soundRadius * collection->soundRadius;
    const auto& points = collection->points();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const RoutePoint& p = points[i];
        const double d2 = collection->squaredDistance(last_, p);
        // Negated so that a NaN distance is skipped as well.
        if (!(d2 <= r2))
            continue;
        // Already inside at the last pass: the copy moves over, silent.
        if (auto known = before.find(p); known != before.end()) {
            now.insert(before.extract(known));
            continue;
        }
        if (!now.insert(p).second)
            continue; // an equal point sounded a moment ago in this pass
        if (onSound)
            onSound(Sound{entry, i, &p, std::sqrt(d2)});
        VoiceNote::play(player_, QString::fromStdString(p.data.voiceFile));
    }
    // Points that are out of range are not carried over, so they sound again on return.
    before = std::move(now);
    collection->afterSoundPass();
}

} // namespace korv
