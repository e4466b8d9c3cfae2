/*
 * Seeds a field's state with starting values when the field takes on a meaning. applyTo first
 * empties the value and unit texts, then a single switch case writes the units, counter slots,
 * options or target that this meaning uses; whatever the case leaves out keeps its former content.
 * The target waypoint is built without a position and gets one through setHomePosition, which has
 * to run before applyTo if new Waypoint and Track fields are to carry it.
 */
#include "dashboard/MeaningDefaults.h"

#include "dashboard/MeaningId.h"

namespace korv {

namespace {

// 11688 days of 86400 seconds: 32 years of 365 days since 1970 plus 8 leap days.
constexpr int32_t kTargetWaypointTime = 1009843200; // 2002-01-01 00:00:00 UTC

void takeUnit(FieldState& s, const UnitChoice& unit) {
    s.unitFactor = unit.factor;
    s.unitLabelEnglish = unit.labelEnglish;
    s.unitLabelRussian = unit.labelRussian;
}

// For meanings that count in seconds. unitFactor keeps what the state held before, so code that
// formats these meanings cannot count on finding 1.0 there.
void takeLabels(FieldState& s, const UnitChoice& unit) {
    s.unitLabelEnglish = unit.labelEnglish;
    s.unitLabelRussian = unit.labelRussian;
}

} // namespace

RoutePoint MeaningDefaults::defaultTargetWaypoint() {
    RoutePoint p;
    p.data.name = "Tarnwhelm";
    p.data.altitude = 145.0;
    p.data.time = kTargetWaypointTime;
    p.data.insideTime = kTargetWaypointTime;
    return p;
}

void MeaningDefaults::setHomePosition(const GeoPoint& home) {
    targetWaypoint.data.position = home;
    targetWaypoint.invalidateOffset();
}

void MeaningDefaults::applyTo(FieldState& s, int32_t meaningId) const {
    using L = CounterLayout;
    CounterArea& c = s.counterArea;
    // Emptied before the switch so that a meaning without units, such as Course, does not go on
    // showing the labels of the meaning bound before it.
    s.valueText.clear();
    s.unitLabelEnglish.clear();
    s.unitLabelRussian.clear();
    switch (meaningId) {
    case MeaningId::Speed:
        takeUnit(s, speed);
        break;
    case MeaningId::Altitude:
        takeUnit(s, altitude);
        c.set(L::Altitude::shift, 0.0);
        break;
    case MeaningId::GpsTime:
        c.set(L::GpsTime::dateOrderCopy, gpsDateOrder);
        c.set(L::GpsTime::spareCopy, spareValue);
        break;
    case MeaningId::GpsDate:
        c.set(L::GpsDate::dateOrder, gpsDateOrder);
        break;
    case MeaningId::AverageSpeed:
        takeUnit(s, averageSpeed);
        c.set(L::AverageSpeed::countedSeconds, 0);
        c.set(L::AverageSpeed::meanSpeed, 0.0);
        break;
    case MeaningId::TimeToAccel:
        c.set(L::TimeToAccel::accelTarget, accelTarget);
        // With the default 0 the timer starts unarmed; TripCounters::armAll writes 1 here when a
        // run starts.
        c.set(L::TimeToAccel::armed, accelArmed);
        takeLabels(s, accelerationTime);
        c.set(L::TimeToAccel::elapsed, 0.0);
        break;
    case MeaningId::Odometer:
        takeUnit(s, odometer);
        // Has to be exactly 1 for TripCounters::refreshRunningOdometers to pick the field up.
        c.set(L::Odometer::running, odometerRunning);
        c.set(L::Odometer::distance, 0.0);
        c.set(L::Odometer::meanSpeed, 0.0);
        c.set(L::Odometer::countedSeconds, 0);
        break;
    case MeaningId::TravelTime:
        c.set(L::TravelTime::travelTarget, travelTarget);
        c.set(L::TravelTime::armed, travelArmed);
        takeLabels(s, travelTime);
        c.set(L::TravelTime::meanSpeed, 0.0);
        c.set(L::TravelTime::distance, 0.0);
        c.set(L::TravelTime::elapsed, 0.0);
        break;
    case MeaningId::CourseText:
        c.set(L::CourseText::language, courseLanguage);
        break;
    case MeaningId::Time:
        c.set(L::LocalTime::dateOrderCopy, gpsDateOrder);
        c.set(L::LocalTime::spareCopy, localTimeSpare);
        break;
    case MeaningId::Date:
    case MeaningId::TimeAndDate:
        c.set(L::LocalDate::dateOrder, localDateOrder);
        break;
    case MeaningId::Variometer:
        takeUnit(s, variometer);
        // Cleared by plain numbers and not through a CounterLayout slot, so a change of the layout
        // does not carry over to this line.
        c.clear(0, 8);
        break;
    case MeaningId::AverageSpeedWithStops:
        takeUnit(s, averageSpeedWithStops);
        c.set(L::AverageWithStops::restThreshold, restThreshold);
        c.set(L::AverageWithStops::countedSeconds, 0);
        c.set(L::AverageWithStops::stopSeconds, 0);
        c.set(L::AverageWithStops::meanSpeed, 0.0);
        break;
    case MeaningId::GpsTimeAndDate:
        c.set(L::GpsTimeAndDate::dateOrder, gpsDateOrder);
        c.set(L::GpsTimeAndDate::spareCopy, spareValue);
        break;
    case MeaningId::MaxSpeed:
        takeUnit(s, maxSpeed);
        c.set(L::Maximum::maximum, 0.0);
        break;
    case MeaningId::MaxAltitude:
        takeUnit(s, maxAltitude);
        c.set(L::Maximum::maximum, 0.0);
        break;
    case MeaningId::MinTimeToAccel:
    case MeaningId::MinTravelTime:
        takeLabels(s, minimumTime);
        // -1.0 marks "no time yet", as it does for the minima in the record; 0.0 would read as a
        // real time.
        c.set(L::Minimum::none, -1.0);
        break;
    case MeaningId::Waypoint:
        takeUnit(s, guidanceDistance);
        s.targetWaypoint = targetWaypoint;
        s.captionEnglish = targetWaypoint.data.name;
        s.captionRussian = targetWaypoint.data.name;
        break;
    case MeaningId::Track:
        takeUnit(s, guidanceDistance);
        s.targetWaypoint = targetWaypoint;
        s.captionEnglish = "Track";
        s.captionRussian = "Трек";
        break;
    case MeaningId::StopWatch:
        // Starts stopped, because stopWatchTick advances only watches whose slot is 1.
        c.set(L::StopWatch::running, 0);
        c.set(L::StopWatch::milliseconds, uint64_t{0});
        c.set(L::StopWatch::previousMilliseconds, uint64_t{0});
        break;
    // Other numbers, None included, take nothing from the defaults; only the texts above have been
    // emptied.
    default:
        break;
    }
}

} // namespace korv
