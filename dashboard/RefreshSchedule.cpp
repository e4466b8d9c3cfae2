/*
 * Turns poll flags, timer ticks and a settings load into ordered calls on TripCounters. The GLL,
 * GGA and RMC rows all end in or pass through positionStep, so a poll with several of these
 * sentences repeats the position refresh and the arming check.
 */
#include "dashboard/RefreshSchedule.h"

#include "dashboard/MeaningId.h"
#include "dashboard/TripCounters.h"
#include "positioning/sentrel2.h"

namespace korv {

using M = MeaningId;

void RefreshSchedule::refreshAll(std::initializer_list<int32_t> meanings) {
    for (int32_t m : meanings)
        counters_.refresh(m);
}

void RefreshSchedule::afterPoll(int32_t flags, const std::function<void()>& updateVerticalSpeed) {
    if (flags & SentenceFlags::GLL)
        afterGll();
    if (flags & SentenceFlags::GGA) {
        // Calling an empty std::function throws, and empty is the default argument.
        if (updateVerticalSpeed)
            updateVerticalSpeed();
        afterGga();
    }
    if (flags & SentenceFlags::GSA)
        afterGsa();
    if (flags & SentenceFlags::GSV)
        afterGsv();
    if (flags & SentenceFlags::RMC)
        afterRmc();
}

void RefreshSchedule::positionStep() {
    refreshAll({M::Longitude, M::Latitude, M::Coordinates});
    counters_.armingCheck();
    refreshAll({M::GpsTime, M::GpsTimeAndDate});
}

void RefreshSchedule::afterGll() {
    positionStep();
}

void RefreshSchedule::afterGga() {
    refreshAll({M::Altitude, M::MaxAltitude, M::Variometer, M::Dop});
    positionStep();
    counters_.refresh(M::SatsInUse);
}

void RefreshSchedule::afterGsa() {
    refreshAll({M::Status, M::UnionInformation});
}

void RefreshSchedule::afterGsv() {
    counters_.refresh(M::SatsInView);
}

void RefreshSchedule::afterRmc(bool withTravelDistance) {
    // Steps the distances before travelCompletionCheck judges them below. afterSettingsLoad passes
    // false, so loading a file adds no travel.
    if (withTravelDistance)
        counters_.travelDistanceStep();
    refreshAll({M::Track, M::Waypoint, M::Speed, M::MaxSpeed, M::AverageSpeed,
                M::AverageSpeedWithStops});
    counters_.refreshRunningOdometers();
    counters_.travelCompletionCheck();
    counters_.accelerationCompletionCheck();
    refreshAll({M::Course, M::CourseText, M::Compass, M::CourseCompass, M::FlatCompass});
    positionStep();
    counters_.refresh(M::GpsDate);
}

void RefreshSchedule::tick() {
    counters_.stopWatchTick();
    counters_.refresh(M::TimeToAccel);
    // One armed field is enough to refresh all the TravelTime fields, unarmed ones included.
    if (counters_.anyTravelArmed())
        counters_.refresh(M::TravelTime);
}

void RefreshSchedule::afterSettingsLoad() {
    afterGsa();
    positionStep();
    afterRmc(false);
    afterGga();
    afterGsv();
    refreshAll({M::Waypoint, M::Compass, M::CourseCompass, M::FlatCompass, M::Track});
    // No other row of this schedule refreshes the minima, so loaded values would otherwise wait
    // for the next completed run to be shown.
    refreshAll({M::MinTimeToAccel, M::MinTravelTime});
}

} // namespace korv
