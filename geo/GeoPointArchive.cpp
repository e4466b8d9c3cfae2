#include "geo/GeoPointArchive.h"

#include <bit>

namespace korv {

void GeoPointArchive::putDouble(uint8_t* out, double value) {
    const auto bits = std::bit_cast<uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

double GeoPointArchive::getDouble(const uint8_t* in) {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<uint64_t>(in[i]) << (8 * i);
    return std::bit_cast<double>(bits);
}

GeoPointArchive::Bytes GeoPointArchive::write(const GeoPoint& point) {
    Bytes out{};
    putDouble(out.data(), point.longitude.value);
    putDouble(out.data() + 8, point.latitude.value);
    out[16] = point.flags;
    return out;
}

bool GeoPointArchive::read(GeoPoint& point, const uint8_t* bytes) {
    const double lon = getDouble(bytes);
    const double lat = getDouble(bytes + 8);
    if ((bytes[16] & 1u) == 0) {
        point.flags = 0;
        return true;
    }
    // A damaged record must not turn a point that never had a position into a valid one, so
    // a refused record leaves the point, flags included, as it was.
    if (!point.setValidated(lat, lon, true))
        return false;
    point.flags = 1;
    return true;
}

bool GeoPointArchive::read(GeoPoint& point, std::span<const uint8_t> bytes) {
    if (bytes.size() < kSize)
        return false;
    return read(point, bytes.data());
}

} // namespace korv
