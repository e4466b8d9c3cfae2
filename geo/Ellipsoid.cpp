/*
 * Sets the axes together with the values derived from them; the shared instance is built as WGS-84
 * on its first use.
 */
#include "geo/Ellipsoid.h"

namespace korv {

Ellipsoid::Ellipsoid() { set(kWgs84A, kWgs84B, "WGS-84"); }

void Ellipsoid::set(double semiMajor, double semiMinor, const std::string& name) {
    a_ = semiMajor;
    b_ = semiMinor;
    eSquared_ = (a_ * a_ - b_ * b_) / (a_ * a_);
    bSquaredOverA_ = b_ * b_ / a_;
    name_ = name;
}

Ellipsoid& Ellipsoid::wgs84() {
    static Ellipsoid instance;
    return instance;
}

} // namespace korv
