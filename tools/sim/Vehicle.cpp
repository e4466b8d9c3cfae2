/*
 * Moves the vehicle in steps of one second, so accelerations and turn rates add without a time
 * factor. Each step first takes the next manoeuvre if the last one is done, then sets the speed,
 * then the heading, then the position and altitude. targetSpeed and headingRate also keep the
 * progress of the manoeuvre and set manoeuvreDone_, so each must run exactly once a step.
 */
#include "tools/sim/Vehicle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korv::sim {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;
constexpr double kAcceleration = 1.2; // m/s^2
constexpr double kBraking = 2.0;      // m/s^2
constexpr double kLateral = 3.0;      // m/s^2, the most a turn may ask for
constexpr double kHighest = 4200.0;   // metres; a climb turns into a descent above it
constexpr double kLowest = -20.0;
constexpr double kPolarLimit = 88.5; // degrees of latitude the vehicle turns back at

double normaliseDegrees(double d) {
    d = std::fmod(d, 360.0);
    if (d < 0.0)
        d += 360.0;
    // Adding 360 to a tiny negative value can round to exactly 360, which is outside the range.
    return d >= 360.0 ? 0.0 : d;
}

} // namespace

Vehicle::Vehicle(double latitudeDegrees, double longitudeDegrees, ManoeuvrePlanner planner,
                 RandomSource random)
    : planner_(planner), random_(random) {
    // 180 degrees west is the same meridian as 180 east, the only one the point accepts.
    if (longitudeDegrees <= -180.0)
        longitudeDegrees += 360.0;
    position_.setValidated(latitudeDegrees * kDegToRad, longitudeDegrees * kDegToRad, true);
    heading_ = normaliseDegrees(random_.uniform(0.0, 360.0));
    manoeuvre_ = planner_.next();
}

double Vehicle::latitudeDegrees() const {
    return position_.latitude.value * kRadToDeg;
}
double Vehicle::longitudeDegrees() const {
    return position_.longitude.value * kRadToDeg;
}

void Vehicle::advance(int seconds) {
    for (int i = 0; i < seconds; ++i)
        step();
}

void Vehicle::step() {
    if (manoeuvreDone_) {
        manoeuvre_ = planner_.next();
        manoeuvreDone_ = false;
        elapsed_ = turned_ = dwelt_ = 0.0;
    }
    // Drivers neither hold a speed nor a heading exactly: both drift slowly.
    wobble_ = std::clamp(0.95 * wobble_ + 0.15 * random_.normal(), -1.5, 1.5);
    wander_ = std::clamp(0.97 * wander_ + 0.04 * random_.normal(), -0.6, 0.6);

    const double target = targetSpeed();
    const double before = speed_;
    // The min and max end at the target instead of passing it, so a stop reaches exactly 0.0.
    speed_ = target > speed_ ? std::min(target, speed_ + kAcceleration)
                             : std::max(target, speed_ - kBraking);
    const double rate = headingRate();
    // Half the turn comes before the move and half after, so the vehicle travels along the middle
    // heading at the mean speed: going from 10 to 11.2 m/s covers 10.6 metres.
    heading_ = normaliseDegrees(heading_ + 0.5 * rate);
    move(0.5 * (before + speed_));
    heading_ = normaliseDegrees(heading_ + 0.5 * rate);
}

double Vehicle::targetSpeed() {
    switch (manoeuvre_.kind) {
    case Manoeuvre::Cruise:
        elapsed_ += 1.0;
        manoeuvreDone_ = elapsed_ >= manoeuvre_.durationSeconds;
        return std::max(1.0, manoeuvre_.speed + wobble_);
    case Manoeuvre::Turn:
        return manoeuvre_.speed;
    case Manoeuvre::Stop:
        // Dwell counts only once the vehicle stands; braking from 5 m/s passes 3 and 1 first.
        if (speed_ == 0.0) {
            dwelt_ += 1.0;
            manoeuvreDone_ = dwelt_ >= manoeuvre_.dwellSeconds;
        }
        return 0.0;
    }
    return 0.0;
}

double Vehicle::headingRate() {
    if (speed_ < 0.5)
        return 0.0;
    if (manoeuvre_.kind != Manoeuvre::Turn)
        return wander_;
    // Speed times rate of turn is the lateral acceleration, so 10 m/s allows 0.3 radians, or about
    // 17.2 degrees, a second.
    const double limit = kLateral / speed_ * kRadToDeg;
    // The remaining angle caps the last step, so a turn does not overshoot.
    const double left = std::fabs(manoeuvre_.turnDegrees) - turned_;
    const double rate = std::min({manoeuvre_.turnRate, limit, left});
    turned_ += rate;
    manoeuvreDone_ = turned_ >= std::fabs(manoeuvre_.turnDegrees) - 1e-9;
    return manoeuvre_.turnDegrees < 0.0 ? -rate : rate;
}

void Vehicle::move(double distance) {
    if (distance <= 0.0)
        return;
    const double latitude = latitudeDegrees();
    const bool poleward = (latitude > kPolarLimit && std::cos(heading_ * kDegToRad) > 0.0) ||
                          (latitude < -kPolarLimit && std::cos(heading_ * kDegToRad) < 0.0);
    // Mirrors the north part of the motion and keeps the east part: 30 degrees becomes 150.
    if (poleward)
        heading_ = normaliseDegrees(180.0 - heading_);
    const double east = distance * std::sin(heading_ * kDegToRad);
    const double north = distance * std::cos(heading_ * kDegToRad);
    if (!position_.moveBy(position_, east, north))
        heading_ = normaliseDegrees(heading_ + 180.0);

    const double grade = manoeuvre_.kind == Manoeuvre::Cruise ? manoeuvre_.grade : 0.0;
    double rise = distance * grade;
    if (altitude_ + rise > kHighest || altitude_ + rise < kLowest) {
        // The reversed grade is stored, so the rest of this cruise keeps moving away from the
        // limit.
        manoeuvre_.grade = -grade;
        rise = -rise;
    }
    altitude_ += rise;
}

} // namespace korv::sim
