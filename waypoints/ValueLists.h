#pragma once

#include <span>
#include <vector>

namespace korv {

// The value lists of the combo boxes of the waypoint and track pages, in metres, degrees,
// points or times as each page says, and the rule that picks the entry shown for a setting.
class ValueLists {
public:
    // The first entry not less than the setting rounded to the nearest integer, or the last
    // entry when all are smaller; -1 for an empty list.
    static int indexFor(std::span<const int> values, double setting);

    // "Waypoints" page: sound radius (75 values).
    static const std::vector<int>& waypointRadius();
    // "Current Track" page.
    static std::span<const int> currentTrackAngle();
    static std::span<const int> currentTrackStep();
    static std::span<const int> currentTrackAnyway();
    // "Or.Track" page.
    static std::span<const int> orTrackAngle();
    static std::span<const int> orTrackStep();
    static std::span<const int> orTrackAnyway();
    // "More options": tunnel width and sound radius (33 values).
    static std::span<const int> moreOptionsDistance();
    // "Decrease or.track" factors (16 values).
    static std::span<const int> decreaseFactor();
};

} // namespace korv
