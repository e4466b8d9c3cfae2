#pragma once

#include <string>

namespace korv::sim {

// A latitude or longitude as an NMEA field: whole degrees (two or three digits) followed by
// minutes with a fixed number of decimals, and the hemisphere letter.
struct EncodedCoordinate {
    std::string text; // "5545.0720" or "03737.1040"
    char hemisphere = 'N';
    double degrees = 0.0; // the signed value the text and letter stand for
};

class CoordinateEncoder {
  public:
    static constexpr int kMinDecimals = 4;
    static constexpr int kMaxDecimals = 6;

    explicit CoordinateEncoder(int decimals);

    EncodedCoordinate latitude(double degrees) const;
    EncodedCoordinate longitude(double degrees) const;

  private:
    EncodedCoordinate encode(double degrees, int degreeDigits, char positive, char negative) const;

    int decimals_;
    long long scale_; // 10^decimals
};

} // namespace korv::sim
