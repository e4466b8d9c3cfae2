#pragma once

#include "geo/CachedGeoPoint.h"
#include "tools/sim/Manoeuvre.h"
#include "tools/sim/ManoeuvrePlanner.h"
#include "tools/sim/RandomSource.h"

namespace korv::sim {

// The true motion of the simulated vehicle: it drives the planner's manoeuvres one after
// another with limited acceleration, braking and turn rate, in steps of one second.
class Vehicle {
  public:
    static constexpr double kStartAltitude = 152.0;

    Vehicle(double latitudeDegrees, double longitudeDegrees, ManoeuvrePlanner planner,
            RandomSource random);

    void advance(int seconds);

    double latitudeDegrees() const;
    double longitudeDegrees() const;
    const CachedGeoPoint& position() const { return position_; }
    double altitude() const { return altitude_; }
    double speed() const { return speed_; }    // m/s
    double course() const { return heading_; } // degrees true, [0, 360)
    double skyMask() const { return manoeuvre_.skyMaskDegrees; }

  private:
    void step();
    double targetSpeed();
    double headingRate();
    void move(double distance);

    CachedGeoPoint position_;
    ManoeuvrePlanner planner_;
    RandomSource random_;
    Manoeuvre manoeuvre_;
    bool manoeuvreDone_ = false;
    double elapsed_ = 0.0;
    double turned_ = 0.0;
    double dwelt_ = 0.0;
    double altitude_ = kStartAltitude;
    double speed_ = 0.0;
    double heading_ = 0.0;
    double wander_ = 0.0;
    double wobble_ = 0.0;
};

} // namespace korv::sim
