#pragma once

#include "dashboard/UnitGroups.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace korv {

struct MeaningDefaults;

// The Defaults page (dialog 177) without its window: the rest threshold, the travel target
// and the acceleration target that newly bound counter fields receive, each picked from a
// list of whole numbers in minutes, metres and km/h.
class DefaultsPageModel {
public:
    static constexpr double kKnotsToKmh = UnitGroups::kKnotsToKmh;
    static constexpr double kMilesToMetres = UnitGroups::kMilesToMetres;
    static constexpr double kKmhToKnots = UnitGroups::kKmhToKnots;
    static constexpr double kMetresToMiles = UnitGroups::kMetresToMiles;

    static const std::vector<int32_t>& restMinutes();
    static const std::vector<int32_t>& travelMetres();
    static const std::vector<int32_t>& accelKmh();

    DefaultsPageModel(MeaningDefaults& defaults, std::function<void()> markModified);

    // Selects in each list the first entry not less than the current value, else the last.
    void show();

    int restIndex() const { return restIndex_; }
    int travelIndex() const { return travelIndex_; }
    int accelIndex() const { return accelIndex_; }
    void chooseRest(int index) { restIndex_ = clamp(index, restMinutes()); }
    void chooseTravel(int index) { travelIndex_ = clamp(index, travelMetres()); }
    void chooseAccel(int index) { accelIndex_ = clamp(index, accelKmh()); }

    // Ok or Apply.
    void accept();

private:
    static int clamp(int index, const std::vector<int32_t>& list);

    MeaningDefaults& defaults_;
    std::function<void()> markModified_;
    int restIndex_ = 0;
    int travelIndex_ = 0;
    int accelIndex_ = 0;
};

} // namespace korv
