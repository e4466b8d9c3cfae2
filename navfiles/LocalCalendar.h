#pragma once

#include <QTimeZone>

#include <cstdint>

namespace korv {

// A calendar date and time of day. Fields may lie outside their usual ranges when converted to
// an instant: an hour of 24 is the next day's midnight, a 31st of February the 3rd of March.
struct CalendarTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The one place where the files' local calendar times meet instants (seconds since
// 1970-01-01 00:00 UTC). The program takes the system's zone; tests fix one. A local time
// that a daylight-saving change skips or repeats is resolved the way Qt's time zones do.
//
// Conversions inside one stretch of constant offset (between two transitions of the zone)
// are pure arithmetic; the zone is consulted only when a time leaves the stretch last used,
// so reading a track of a hundred thousand points costs a handful of zone look-ups.
class LocalCalendar {
public:
    explicit LocalCalendar(const QTimeZone& zone);
    static LocalCalendar system();

    CalendarTime toLocal(int64_t utc) const;
    int64_t toUtc(const CalendarTime& local) const;

private:
    void learnStretch(int64_t utc) const;
    int64_t toUtcByZone(int64_t localSeconds) const;

    QTimeZone zone_;
    // The stretch [stretchStart_, stretchEnd_) of UTC seconds with offset stretchOffset_.
    mutable int64_t stretchStart_ = 1;
    mutable int64_t stretchEnd_ = 0;
    mutable int64_t stretchOffset_ = 0;
};

} // namespace korv
