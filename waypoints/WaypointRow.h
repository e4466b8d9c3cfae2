#pragma once

#include "navdata/RoutePoint.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korv {

// One row of a waypoint list: comment, symbol, latitude, longitude, altitude, file, time and
// date of the point's time as local calendar time, voice file, and an empty last column.
class WaypointRow {
public:
    static constexpr int kColumns = 10;
    // The headings in the current language (the last one empty).
    static QStringList headings();
    static QStringList cells(const RoutePoint& point);
    // "%s%0.2d_%0.2d_%0.2d_%0.2dh_%0.2dmin_%0.2ds": prefix, day, month, four-digit year, hour,
    // minute, second of the time as local calendar time.
    static QString datedName(const QString& prefix, int32_t time);
};

} // namespace korv
