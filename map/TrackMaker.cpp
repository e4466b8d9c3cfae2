/*
 * Turns stylus strokes on the map into points of the orientating track. A press begins a stroke,
 * moves draw and extend it, and the release filters it, converts the kept pixels to positions and
 * appends them to the track. A non-empty stroke_ is the sign that a stroke is under way, so moves
 * and releases without a press do nothing. km_ is a running length while drawing and is replaced
 * by the track's own length on release.
 */
#include "map/TrackMaker.h"

#include "map/MapSurface.h"
#include "map/MapTools.h"
#include "map/MapViewport.h"
#include "navdata/RouteMap.h"
#include "platform/Prompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <cmath>

namespace korv {

namespace {

constexpr double kMaxKm = 1e12;

bool yes(Prompter& prompter, int question) {
    return prompter.askYesNo(StringCatalogue::text(str::ProgramCaption),
                             StringCatalogue::text(question)) == PromptAnswer::Yes;
}

} // namespace

TrackMaker::TrackMaker(MapViewport& viewport, RouteMap& map, MapSurface& surface)
    : viewport_(viewport), map_(map), surface_(surface) {}

void TrackMaker::resetBoth() {
    if (resetGuides)
        resetGuides();
}

// The questions stand last in their conditions, so the user is asked only when there is a hidden
// track to show or a non-empty one to delete.
void TrackMaker::start(Prompter& prompter, bool firstInFrame, bool wasOn) {
    Track& track = map_.orientatingTrack();
    if (firstInFrame && track.hidden != 0 && yes(prompter, str::MakerShowOrTrackQuestion)) {
        track.hidden = 0;
        surface_.invalidateAll();
        resetBoth();
    }
    if (!wasOn && !track.empty() && yes(prompter, str::MakerDeleteOrTrackQuestion)) {
        track.clear();
        lastAccepted_.reset();
        surface_.invalidateAll();
    }
    km_ = orTrackKm();
}

double TrackMaker::orTrackKm() const {
    // The sum runs over neighbouring pairs, so a track with fewer than two points has length 0.
    const auto& points = map_.orientatingTrack().points();
    double metres = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Offset d = points[i - 1].data.position.offsetTo(points[i].data.position);
        metres += std::hypot(d.east, d.north);
    }
    return metres * 0.001;
}

void TrackMaker::press(QPoint at) {
    km_ = 0.0;
    const auto& points = map_.orientatingTrack().points();
    if (!points.empty()) {
        // The readout starts with the gap to the pressed place included: a 3 km track with its
        // last point 400 m away shows 3.4. If the place has no position, the gap is left out.
        km_ = orTrackKm();
        if (const auto there = viewport_.unproject(at)) {
            const Offset d = points.back().data.position.offsetTo(*there);
            km_ += std::hypot(d.east, d.north) * 0.001;
        }
    }
    stroke_ = {at};
    last_ = at;
}

void TrackMaker::move(QPoint to) {
    if (to == last_ || stroke_.empty())
        return;
    // Dividing pixels by the scale must give kilometres: 50 pixels at a scale of 100 add 0.5. A
    // scale of zero adds nothing.
    const double step = viewport_.scale() > 0.0
                            ? std::hypot(to.x() - last_.x(), to.y() - last_.y()) / viewport_.scale()
                            : 0.0;
    if (km_ + step <= kMaxKm)
        km_ += step;
    surface_.drawStroke(QLine(last_, to));
    // Past the limit the line is still drawn and measured, but its points are no longer recorded.
    // The release point is added regardless, so the stroke can hold one more than the limit.
    if (stroke_.size() < kMaxStroke)
        stroke_.push_back(to);
    last_ = to;
}

void TrackMaker::release(QPoint at) {
    if (stroke_.empty())
        return;
    stroke_.push_back(at);
    // Conversion comes first, because the guides' reset, the length and the redraw must all see
    // the new points.
    convert();
    resetBoth();
    km_ = orTrackKm();
    surface_.invalidateAll();
}

void TrackMaker::convert() {
    std::vector<StrokeFilter::Pixel> pixels;
    pixels.reserve(stroke_.size());
    for (const QPoint& p : stroke_)
        pixels.push_back({p.x(), p.y()});
    // makingRules, when set, takes precedence over the stored rules, but the area always comes
    // from the viewport's present size.
    StrokeFilter::Rules r = makingRules ? makingRules() : rules;
    r.client = {0, 0, viewport_.client().width(), viewport_.client().height()};
    const StrokeFilter::Result result = StrokeFilter::filter(pixels, r, lastAccepted_);
    lastAccepted_ = result.lastAccepted;
    for (const StrokeFilter::Pixel& p : result.accepted) {
        const auto there = viewport_.unproject(QPoint(p.x, p.y));
        // A pixel without a position is skipped, and its neighbours become adjacent in the track.
        if (!there)
            continue;
        RoutePoint point;
        point.data.position = *there;
        map_.orientatingTrack().add(point);
    }
    // Emptying the stroke ends it: further moves are ignored until the next press.
    stroke_.clear();
}

QString TrackMaker::readout() const { return MapTools::kilometres(km_); }

} // namespace korv
