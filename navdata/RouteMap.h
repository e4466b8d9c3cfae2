#pragma once

#include "geo/CachedGeoPoint.h"
#include "navdata/BoundingBox.h"
#include "navdata/CalibrationEntry.h"
#include "navdata/CollectionRole.h"
#include "navdata/Track.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korv {

// All navigation data of the running program: the waypoint list, the current, orientating and
// track-back tracks (always present, in that order) and the tracks the user loaded, plus the
// map view's and the underlay picture's state that is saved with them. Its own box is the
// union of the boxes of the visible entries, as last recomputed.
class RouteMap : public BoundingBox {
public:
    static constexpr std::size_t kFixedEntries = LoadedTracks;

    RouteMap();
    RouteMap(const RouteMap&) = delete;
    RouteMap& operator=(const RouteMap&) = delete;

    // Null when the list is shorter.
    Track* entry(std::size_t index);
    const Track* entry(std::size_t index) const;
    std::size_t entryCount() const { return entries_.size(); }

    Track& waypoints() { return *entries_[Waypoints]; }
    Track& currentTrack() { return *entries_[CurrentTrack]; }
    Track& orientatingTrack() { return *entries_[OrientatingTrack]; }
    Track& trackBack() { return *entries_[TrackBack]; }
    const Track& waypoints() const { return *entries_[Waypoints]; }
    const Track& currentTrack() const { return *entries_[CurrentTrack]; }
    const Track& orientatingTrack() const { return *entries_[OrientatingTrack]; }
    const Track& trackBack() const { return *entries_[TrackBack]; }

    // The start-up visibility of the fixed entries; also releases the underlay picture.
    void reset();

    // A new last entry with the track's file path, visibility, name, box and valid points;
    // its sound settings are the defaults.
    Track* appendTrack(const Track& track);
    // Removes a loaded track. The four fixed entries cannot be removed: false for them and
    // for an index past the end.
    bool removeEntry(std::size_t index);
    void removeLoadedTracks();
    void setLoadedTracksHidden(bool hidden);
    void setLoadedTrackNamesHidden(bool hidden);
    void clearCurrentTrack();

    void recomputeBounds();
    void includeEntry(std::size_t index);
    // Empties the offset cache of every point that holds offsets under the key.
    void invalidateOffsets(int32_t key);

    // Lets go of the underlay picture and forgets its path and the block folder. The picture
    // itself belongs to the map; it registers what releasing it means.
    void releaseImage();
    void setImageReleaseHook(std::function<void()> hook) { imageReleaseHook_ = std::move(hook); }

    // Metres per picture pixel from the first two calibration entries; 0 when they are fewer
    // than two, on the same pixel, or give a negative value.
    void computeScale();

    int32_t accompaniment = 0; // the map follows the fix
    std::string imagePath;
    std::string blockFolder;   // not saved
    int32_t colourDepth = 16;  // 4, 8 or 16 bits per pixel
    double metresPerPixelX = 0.0;
    double metresPerPixelY = 0.0;
    int32_t hideImage = 0;
    std::vector<CalibrationEntry> calibration;
    double mapScale = 0.0;
    CachedGeoPoint mapCentre;

private:
    std::vector<std::unique_ptr<Track>> entries_;
    std::function<void()> imageReleaseHook_;
};

} // namespace korv
