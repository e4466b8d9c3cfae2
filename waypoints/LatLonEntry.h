#pragma once

#include "geo/GeoPoint.h"

#include <cstdint>

namespace korv {

// The latitude/longitude entry without its window: per axis a hemisphere letter, whole
// degrees (latitude 0..89, longitude 0..179) and minutes.
class LatLonEntry {
public:
    struct Axis {
        char letter = 0; // 'N'/'S' or 'E'/'W'; 0 while empty
        int degrees = 0;
        double minutes = 0.0;
        bool operator==(const Axis&) const = default;
    };

    enum class Result { Ok, LatitudeMinutes, LongitudeMinutes, NotConverted };

    static constexpr int kMaxLatitudeDegrees = 89;
    static constexpr int kMaxLongitudeDegrees = 179;

    // A valid point: letters and degrees of each axis and the minutes rounded to six decimals;
    // minutes that round up to 60 are carried into the degrees. An invalid point: letters
    // empty, numbers 0.
    void setFromPoint(const GeoPoint& point);
    // Minutes must be at least 0 and less than 60; the point is changed only on Ok.
    Result getInto(GeoPoint& point) const;

    void toggleLatitude();
    void toggleLongitude();
    void setLatitude(const Axis& axis);
    void setLongitude(const Axis& axis);
    const Axis& latitude() const { return latitude_; }
    const Axis& longitude() const { return longitude_; }

    bool modified() const { return modified_; }
    void clearModified() { modified_ = false; }

private:
    static Axis axisOf(const Coordinate& coordinate, int maxDegrees);
    static bool minutesOk(double minutes) { return minutes >= 0.0 && minutes < 60.0; }

    Axis latitude_;
    Axis longitude_;
    bool modified_ = false;
};

} // namespace korv
