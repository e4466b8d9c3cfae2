/*
 * Manages the four fixed tracks, the loaded ones behind them and the state of the underlay
 * picture. The fixed entries are built first and are never removed, because the role accessors
 * dereference them without a check. Changing visibility or points here does not update the map's
 * own box: the caller asks for that through recomputeBounds() or includeEntry(). The picture scale
 * likewise follows the calibration list only when computeScale() is called.
 */
#include "navdata/RouteMap.h"

namespace korv {

RouteMap::RouteMap() {
    // In CollectionRole order: proximity sound starts on for the waypoints and the orientating
    // track, off for the other two.
    constexpr int32_t soundOn[kFixedEntries] = {1, 0, 1, 0};
    for (std::size_t i = 0; i < kFixedEntries; ++i) {
        auto track = std::make_unique<Track>();
        track->soundRadius = PointCollection::kDefaultSoundRadius;
        track->soundEnabled = soundOn[i];
        entries_.push_back(std::move(track));
    }
    // Must follow the loop, since it dereferences all four entries. No release hook can be
    // registered yet, so only the paths are cleared.
    reset();
}

Track* RouteMap::entry(std::size_t index) {
    return index < entries_.size() ? entries_[index].get() : nullptr;
}

const Track* RouteMap::entry(std::size_t index) const {
    return index < entries_.size() ? entries_[index].get() : nullptr;
}

void RouteMap::reset() {
    Track& wpts = waypoints();
    wpts.filePath.clear();
    wpts.hidden = 0;
    wpts.nameHidden = 1;
    currentTrack().hidden = 1;
    orientatingTrack().hidden = 0;
    orientatingTrack().nameHidden = 0;
    trackBack().hidden = 0;
    trackBack().nameHidden = 1;
    accompaniment = 0;
    hideImage = 0;
    releaseImage();
}

Track* RouteMap::appendTrack(const Track& source) {
    auto track = std::make_unique<Track>();
    track->filePath = source.filePath;
    track->hidden = source.hidden;
    track->name = source.name;
    track->nameHidden = source.nameHidden;
    track->assignBox(source);
    for (const RoutePoint& p : source.points())
        track->add(p); // refuses invalid points
    // The map owns the track through a pointer, so the address returned survives growth of the
    // list and ends with the entry's removal.
    entries_.push_back(std::move(track));
    return entries_.back().get();
}

bool RouteMap::removeEntry(std::size_t index) {
    if (index < kFixedEntries || index >= entries_.size())
        return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

void RouteMap::removeLoadedTracks() {
    invalidateBox();
    // Destroys the loaded tracks, so pointers to them become invalid. The fixed entries count
    // towards the box again only after recomputeBounds().
    entries_.resize(kFixedEntries);
}

void RouteMap::setLoadedTracksHidden(bool hidden) {
    for (std::size_t i = kFixedEntries; i < entries_.size(); ++i)
        entries_[i]->hidden = hidden ? 1 : 0;
}

void RouteMap::setLoadedTrackNamesHidden(bool hidden) {
    for (std::size_t i = kFixedEntries; i < entries_.size(); ++i)
        entries_[i]->nameHidden = hidden ? 1 : 0;
}

void RouteMap::clearCurrentTrack() {
    currentTrack().clear();
}

void RouteMap::recomputeBounds() {
    invalidateBox();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        includeEntry(i);
}

void RouteMap::includeEntry(std::size_t index) {
    const Track* track = entry(index);
    // An index past the end and a hidden entry are both passed over. Nothing is taken back here,
    // so hiding an entry calls for recomputeBounds().
    if (track && track->hidden == 0)
        include(*track);
}

void RouteMap::invalidateOffsets(int32_t key) {
    for (const auto& track : entries_) {
        for (const RoutePoint& p : track->points())
            p.invalidateOffset(key);
    }
}

void RouteMap::releaseImage() {
    // Runs before the paths are cleared, so the hook can still read them.
    if (imageReleaseHook_)
        imageReleaseHook_();
    imagePath.clear();
    blockFolder.clear();
}

void RouteMap::computeScale() {
    // Zeroed first, so that each early return leaves no scale rather than a stale one.
    metresPerPixelX = 0.0;
    metresPerPixelY = 0.0;
    if (calibration.size() < 2)
        return;
    const CalibrationEntry& p1 = calibration[0];
    const CalibrationEntry& p2 = calibration[1];
    // Subtracting as doubles avoids int32 overflow between pixels far apart.
    const double pixelsX = static_cast<double>(p2.pixelX) - p1.pixelX;
    const double pixelsY = static_cast<double>(p2.pixelY) - p1.pixelY;
    if (pixelsX == 0.0 && pixelsY == 0.0)
        return;
    const Offset metres = p1.position.offsetTo(p2.position);
    // With both pixels in one column only the rows give a scale, and it serves both axes: rows 100
    // and 300 with north at -400 give 400 / 200 = 2 metres per pixel.
    if (pixelsX == 0.0) {
        metresPerPixelX = metresPerPixelY = -metres.north / pixelsY;
    } else if (pixelsY == 0.0) {
        metresPerPixelX = metresPerPixelY = metres.east / pixelsX;
    } else {
        metresPerPixelX = metres.east / pixelsX;
        metresPerPixelY = -metres.north / pixelsY; // picture rows grow southwards
    }
    // The negated comparison also turns NaN into 0, which a plain <= 0.0 would let through.
    if (!(metresPerPixelX > 0.0))
        metresPerPixelX = 0.0;
    if (!(metresPerPixelY > 0.0))
        metresPerPixelY = 0.0;
}

} // namespace korv
