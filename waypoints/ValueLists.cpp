/*
 * Holds the fixed choice lists as ascending tables and finds the entry that stands for a stored
 * setting. The callers take a list from one of the accessors and pass it to indexFor, whose scan
 * stops at the first value large enough, so a new value must be inserted in ascending order. The
 * lists are built once and shared; callers get views or references, not copies.
 */
#include "waypoints/ValueLists.h"

#include <cmath>

namespace korv {

namespace {

constexpr int kCurrentAngle[] = {3, 5, 7, 10, 13, 15, 17, 20, 25, 30};
constexpr int kCurrentStep[] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 120, 150, 200};
constexpr int kCurrentAnyway[] = {100, 120, 150, 170, 200, 220, 250, 300, 350, 400, 500, 700, 1000, 1500, 2000};
constexpr int kOrAngle[] = {3, 5, 7, 10, 13, 15, 17, 20, 25, 30};
constexpr int kOrStep[] = {1, 3, 5, 8, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90, 100};
constexpr int kOrAnyway[] = {1, 5, 10, 15, 20, 30, 40, 50, 70, 100, 130, 150, 180, 200};
constexpr int kMoreDistance[] = {1,   2,   3,   4,   5,    7,    10,   15,   20,   30,   40,
                                 50,  70,  100, 150, 200,  250,  300,  350,  400,  500,  700,
                                 1000, 1300, 1500, 1700, 2000, 2500, 3000, 4000, 5000, 7000, 10000};
constexpr int kDecrease[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 30, 40, 50, 70, 100};

} // namespace

int ValueLists::indexFor(std::span<const int> values, double setting) {
    if (values.empty())
        return -1;
    // Halves round up: 12.5 becomes 13, which is index 4 in the list 3, 5, 7, 10, 13.
    const double rounded = std::floor(setting + 0.5);
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] >= rounded)
            return static_cast<int>(i);
    // Reached when the setting is above the last value, and also for NaN, since every comparison
    // with it is false.
    return static_cast<int>(values.size()) - 1;
}

const std::vector<int>& ValueLists::waypointRadius() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<int> values = [] {
        std::vector<int> v = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 18, 20, 25, 30, 35};
        for (int m = 40; m <= 200; m += 10)
            v.push_back(m);
        for (int m = 220; m <= 380; m += 20)
            v.push_back(m);
        for (int m = 400; m <= 2000; m += 100)
            v.push_back(m);
        for (int m : {2200, 2400, 2600, 2800, 3000, 3500, 4000, 4500, 5000, 6500, 7000, 8000, 9000, 10000})
            v.push_back(m);
        return v;
    }();
    return values;
}

std::span<const int> ValueLists::currentTrackAngle() { return kCurrentAngle; }
std::span<const int> ValueLists::currentTrackStep() { return kCurrentStep; }
std::span<const int> ValueLists::currentTrackAnyway() { return kCurrentAnyway; }
std::span<const int> ValueLists::orTrackAngle() { return kOrAngle; }
std::span<const int> ValueLists::orTrackStep() { return kOrStep; }
std::span<const int> ValueLists::orTrackAnyway() { return kOrAnyway; }
std::span<const int> ValueLists::moreOptionsDistance() { return kMoreDistance; }
std::span<const int> ValueLists::decreaseFactor() { return kDecrease; }

} // namespace korv
