#include "tools/sim/CoordinateEncoder.h"

#include "tools/sim/FixedText.h"

#include <cmath>

namespace korv::sim {

CoordinateEncoder::CoordinateEncoder(int decimals) : decimals_(decimals), scale_(1) {
    for (int i = 0; i < decimals; ++i)
        scale_ *= 10;
}

EncodedCoordinate CoordinateEncoder::latitude(double degrees) const {
    return encode(degrees, 2, 'N', 'S');
}

EncodedCoordinate CoordinateEncoder::longitude(double degrees) const {
    EncodedCoordinate out = encode(degrees, 3, 'E', 'W');
    // 180 W and 180 E are one meridian; readers refuse the western spelling.
    if (out.hemisphere == 'W' && out.degrees == -180.0) {
        out.hemisphere = 'E';
        out.degrees = 180.0;
    }
    return out;
}

EncodedCoordinate CoordinateEncoder::encode(double degrees, int degreeDigits, char positive,
                                            char negative) const {
    // Rounding the whole value in units of the last written decimal of a minute carries
    // 59.99999' into the next degree instead of writing "60.0000".
    const long long perDegree = 60 * scale_;
    const long long units = std::llround(std::fabs(degrees) * static_cast<double>(perDegree));
    const long long whole = units / perDegree;
    const long long minuteUnits = units % perDegree;

    EncodedCoordinate out;
    out.hemisphere = degrees < 0.0 && units != 0 ? negative : positive;
    FixedText::appendInteger(out.text, whole, degreeDigits);
    FixedText::appendInteger(out.text, minuteUnits / scale_, 2);
    out.text.push_back('.');
    FixedText::appendInteger(out.text, minuteUnits % scale_, decimals_);
    const double value = static_cast<double>(units) / static_cast<double>(perDegree);
    out.degrees = out.hemisphere == negative ? -value : value;
    return out;
}

} // namespace korv::sim
