#pragma once

#include "dashboard/TrackGuidance.h"
#include "map/GuideHost.h"
#include "map/RouteGuide.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace korv {

class RouteMap;
class TrackFields;

// The two guides of the program, the orientating-track guide on entry 2 and the track-back
// guide on entry 3, with the track-back mode that says which of them feeds the Track fields.
// Outside track back the orientating-track guide is active; during track back it keeps running
// so that track back ends by itself once the fix is inside its tunnel again.
class RouteGuidance : public GuideHost, public TrackGuidanceSource {
public:
    // position is the live fix the Track fields measure from; it must outlive the guidance.
    RouteGuidance(RouteMap& routeMap, const GeoPoint& position);
    RouteGuidance(const RouteGuidance&) = delete;
    RouteGuidance& operator=(const RouteGuidance&) = delete;

    RouteGuide& orientatingGuide() { return orientating_; }
    RouteGuide& trackBackGuide() { return back_; }
    const RouteGuide& orientatingGuide() const { return orientating_; }
    const RouteGuide& trackBackGuide() const { return back_; }
    const RouteGuide& activeGuide() const { return back_.active() ? back_ : orientating_; }
    RouteMap& routeMap() { return routeMap_; }

    // Null: nothing is shown.
    void setTrackFields(TrackFields* fields) { fields_ = fields; }
    // What ending track back does besides the guides: the quit route deletes its track back.
    void setTrackBackEnded(std::function<void()> ended) { trackBackEnded_ = std::move(ended); }
    // The whole map is drawn again; nothing while there is no map.
    std::function<void()> redrawMap;
    // The map's dot around a target that was or is a guide's is drawn again; nothing while
    // there is no map.
    std::function<void(const RoutePoint& point)> redrawTargetMark;

    double tunnelWidth = RouteGuide::kDefaultTunnelWidth; // metres, the full width

    // The start: both guides cleared with their tracks emptied, then track back off.
    void startUp();
    // Mode 0 off, 1 on: resets both guides, makes one active and lets it publish.
    void switchTrackBackMode(bool on);
    void setCumulativeLengths(std::vector<double> lengths) { cumulative_ = std::move(lengths); }
    void clearCumulativeLengths() { cumulative_.clear(); }
    const std::vector<double>& cumulativeLengths() const { return cumulative_; }

    // Both guides reset, then the track emptied.
    void clearTrack(RouteGuide& guide);
    // Keeps positions 0, 1, N + 1, 2N + 1 ... of the guide's track, in one pass; false for
    // N below 1.
    bool reduceTrack(RouteGuide& guide, int n);

    // The orientating-track guide, then in track back the track-back guide.
    void step(const GuideFix& fix);
    void stepOrientating(const GuideFix& fix) { orientating_.step(fix, tunnelWidth); }
    void stepTrackBack(const GuideFix& fix) { back_.step(fix, tunnelWidth); }

    // The active guide's distance the Track fields show: in track back the way left along the
    // track back, else the straight distance to the target.
    double shownDistance() const;
    double remainingBackDistance() const;
    // The Track fields' caption is drawn red while the active guide is not both on the road and
    // sure of the direction.
    bool captionMarked() const;

    // GuideHost
    void resetBothGuides() override;
    bool trackBackMode() const override { return trackBackMode_; }
    void switchTrackBackOff() override { switchTrackBackMode(false); }
    void publishTarget(const RouteGuide& guide) override;
    void refreshTrackFields() override;
    void invalidateTargetMark(const RoutePoint& point) override {
        if (redrawTargetMark)
            redrawTargetMark(point);
    }

    // TrackGuidanceSource
    TrackGuidance trackGuidance() const override;

private:
    RouteMap& routeMap_;
    const GeoPoint& position_;
    RouteGuide orientating_;
    RouteGuide back_;
    bool trackBackMode_ = false;
    std::vector<double> cumulative_;
    TrackFields* fields_ = nullptr;
    std::function<void()> trackBackEnded_;
};

} // namespace korv
