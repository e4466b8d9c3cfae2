#pragma once

namespace korv {

// What the Track fields show of the route guidance: which guide feeds them, whether the track
// it follows has points, and the straight distance from the fix to its target.
struct TrackGuidance {
    enum class Mode {
        Other,            // no guidance the Track fields follow: their texts stay
        OrientatingTrack, // along the orientating track
        TrackBack,        // going back along the track back
    };
    Mode mode = Mode::Other;
    bool trackHasPoints = false;
    double distanceMetres = 0.0;
};

// Where the formatter reads the guidance from; the guidance engine implements it.
class TrackGuidanceSource {
public:
    virtual ~TrackGuidanceSource() = default;
    virtual TrackGuidance trackGuidance() const = 0;
};

} // namespace korv
