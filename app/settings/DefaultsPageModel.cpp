/*
 * Translates between the stored defaults and rows in three fixed lists of whole numbers. show()
 * converts the stored values to list units and picks a row for each, the choose methods move those
 * rows, and accept() converts the chosen entries back and writes them. Nothing reaches the shared
 * defaults before accept().
 */
#include "app/settings/DefaultsPageModel.h"

#include "dashboard/MeaningDefaults.h"
#include "dashboard/ValuePicker.h"

#include <cmath>

namespace korv {

const std::vector<int32_t>& DefaultsPageModel::restMinutes() {
    static const std::vector<int32_t> list = {5, 10, 20, 30, 40, 50, 60, 90, 120, 180, 240};
    return list;
}

const std::vector<int32_t>& DefaultsPageModel::travelMetres() {
    static const std::vector<int32_t> list = {10,  20,  30,  40,  50,  60,  70,  80,  90,  100, 120,
                                              150, 200, 250, 300, 350, 400, 402, 500, 800, 1000};
    return list;
}

const std::vector<int32_t>& DefaultsPageModel::accelKmh() {
    static const std::vector<int32_t> list = {20,  25,  30,  35,  40,  45,  50,  60,  70,  80,  90, 100,
                                              110, 120, 130, 140, 150, 170, 180, 190, 200, 220, 250};
    return list;
}

// Picks the rows at once, so the indexes match the defaults even before a page is shown.
DefaultsPageModel::DefaultsPageModel(MeaningDefaults& defaults, std::function<void()> markModified)
    : defaults_(defaults), markModified_(std::move(markModified)) {
    show();
}

namespace {

// The nearest whole number, kept inside int32 for values no list could hold.
int32_t rounded(double value) {
    // Conversion there and back can leave 400 metres as 400.0000001; floor(400.5000001) gives 400
    // again, while the raw value would already lie past that entry.
    const double r = std::floor(value + 0.5);
    // Written as a negated comparison so that NaN lands here too. Both limits are tested before
    // the cast, which is undefined for values outside int32.
    if (!(r > -2147483648.0))
        return INT32_MIN;
    if (r >= 2147483647.0)
        return INT32_MAX;
    return static_cast<int32_t>(r);
}

} // namespace

void DefaultsPageModel::show() {
    restIndex_ = ValuePicker::initialIndex(restMinutes(), defaults_.restThreshold / 60);
    travelIndex_ = ValuePicker::initialIndex(travelMetres(), rounded(defaults_.travelTarget * kMilesToMetres));
    accelIndex_ = ValuePicker::initialIndex(accelKmh(), rounded(defaults_.accelTarget * kKnotsToKmh));
}

// Brings a row into 0 to size - 1, so accept() can index without a check. The list must not be
// empty.
int DefaultsPageModel::clamp(int index, const std::vector<int32_t>& list) {
    if (index < 0)
        return 0;
    const int last = static_cast<int>(list.size()) - 1;
    return index > last ? last : index;
}

// Writes all three values, touched or not. A stored rest of 2700 seconds is 45 minutes, shows as
// 50 and is saved as 3000 seconds.
void DefaultsPageModel::accept() {
    defaults_.accelTarget = accelKmh()[static_cast<std::size_t>(accelIndex_)] * kKmhToKnots;
    defaults_.restThreshold = restMinutes()[static_cast<std::size_t>(restIndex_)] * 60;
    defaults_.travelTarget = travelMetres()[static_cast<std::size_t>(travelIndex_)] * kMetresToMiles;
    if (markModified_)
        markModified_();
}

} // namespace korv
