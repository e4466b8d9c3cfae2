#pragma once

#include <string>

namespace korv {

// The reference ellipsoid all local offsets are computed on. Only WGS-84 is ever used, but
// the derived values are computed from a and b rather than written in, so that they follow
// the same arithmetic wherever the ellipsoid is set.
class Ellipsoid {
public:
    Ellipsoid();

    void set(double semiMajor, double semiMinor, const std::string& name);

    double a() const { return a_; }
    double b() const { return b_; }
    double eSquared() const { return eSquared_; }
    double bSquaredOverA() const { return bSquaredOverA_; }
    const std::string& name() const { return name_; }

    // The one process-wide instance.
    static Ellipsoid& wgs84();

    static constexpr double kWgs84A = 6378137.0;
    static constexpr double kWgs84B = 6356752.3142;

private:
    double a_ = 0.0;
    double b_ = 0.0;
    double eSquared_ = 0.0;
    double bSquaredOverA_ = 0.0;
    std::string name_;
};

} // namespace korv
