/*
 * Formats waypoints as text for lists and for names that carry a date. headings and cells build
 * their columns in the same order, so a change to one needs the same change in the other and in
 * kColumns. Times pass through one helper, which makes the texts depend on the system's time zone.
 */
#include "waypoints/WaypointRow.h"

#include "geo/CFormat.h"
#include "geo/CoordinateText.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QDateTime>

namespace korv {

namespace {

QDateTime local(int32_t time) { return QDateTime::fromSecsSinceEpoch(time); }

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

} // namespace

QStringList WaypointRow::headings() {
    QStringList h;
    for (int id : {str::WpColumnComment, str::WpColumnSymbol, str::WpColumnLatitude, str::WpColumnLongitude,
                   str::WpColumnAltitude, str::WpColumnFile, str::WpColumnTime, str::WpColumnDate,
                   str::WpColumnVoice})
        h << StringCatalogue::text(id);
    h << QString();
    return h;
}

// An altitude of 12.34 is shown as "12.3", and the time and date are padded with zeros, as in
// "09:05:07" and "07-03-2024".
QStringList WaypointRow::cells(const RoutePoint& point) {
    const RoutePointData& d = point.data;
    const QDateTime when = local(d.time);
    const QDate date = when.date();
    const QTime clock = when.time();
    return {
        fromUtf8(d.name),
        fromUtf8(d.symbol),
        fromUtf8(CoordinateText::list(d.position, Coordinate::Latitude)),
        fromUtf8(CoordinateText::list(d.position, Coordinate::Longitude)),
        fromUtf8(CFormat::format("%.1f", d.altitude)),
        fromUtf8(d.sourceFile),
        fromUtf8(CFormat::format("%.2d:%.2d:%.2d", clock.hour(), clock.minute(), clock.second())),
        fromUtf8(CFormat::format("%.2d-%.2d-%.4d", date.day(), date.month(), date.year())),
        fromUtf8(d.voiceFile),
        QString(),
    };
}

QString WaypointRow::datedName(const QString& prefix, int32_t time) {
    const QDateTime when = local(time);
    const QDate date = when.date();
    const QTime clock = when.time();
    // The precision is a minimum number of digits, so the year keeps all four:
    // "A07_03_2024_09h_05min_07s" for prefix "A".
    return prefix + fromUtf8(CFormat::format("%.2d_%.2d_%.2d_%.2dh_%.2dmin_%.2ds", date.day(), date.month(),
                                             date.year(), clock.hour(), clock.minute(), clock.second()));
}

} // namespace korv
