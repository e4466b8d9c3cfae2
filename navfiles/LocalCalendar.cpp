/*
 * Converts between UTC seconds and local calendar fields, keeping one stretch of constant offset
 * that both directions share. An instant outside the stretch makes toLocal learn a new one; toUtc
 * tries the known offset first and asks the zone when the result lies near a change. Const methods
 * alter this state without a lock, so two threads must not use one object at once.
 */
#include "navfiles/LocalCalendar.h"

#include "geo/CivilDays.h"

#include <QDateTime>

#include <limits>

namespace korv {

namespace {

constexpr int64_t kDay = 86400;
// A local time this close to a change of offset may fall into a skipped or repeated stretch
// (zones have jumped by a whole day), so it is left to the zone itself.
constexpr int64_t kChangeMargin = 2 * kDay;
// These stand for no known change on that side. A quarter of the range leaves room to add or
// subtract the margin without overflow.
constexpr int64_t kFarPast = std::numeric_limits<int64_t>::min() / 4;
constexpr int64_t kFarFuture = std::numeric_limits<int64_t>::max() / 4;

} // namespace

// An invalid zone is replaced by UTC, so the other methods can rely on a valid one.
LocalCalendar::LocalCalendar(const QTimeZone& zone) : zone_(zone.isValid() ? zone : QTimeZone::utc()) {}

LocalCalendar LocalCalendar::system() {
    return LocalCalendar(QTimeZone::systemTimeZone());
}

void LocalCalendar::learnStretch(int64_t utc) const {
    const QDateTime at = QDateTime::fromSecsSinceEpoch(utc, QTimeZone::utc());
    stretchOffset_ = zone_.offsetFromUtc(at);
    stretchStart_ = kFarPast;
    stretchEnd_ = kFarFuture;
    if (!zone_.hasTransitions())
        return;
    // previousTransition looks strictly before its argument, so one second is added to catch a
    // change that happens exactly at utc.
    const QTimeZone::OffsetData before = zone_.previousTransition(at.addSecs(1));
    if (before.atUtc.isValid())
        stretchStart_ = before.atUtc.toSecsSinceEpoch();
    const QTimeZone::OffsetData after = zone_.nextTransition(at);
    if (after.atUtc.isValid())
        stretchEnd_ = after.atUtc.toSecsSinceEpoch();
    if (stretchStart_ > utc || stretchEnd_ <= utc) { // the zone's data disagree with itself
        // A stretch of one second still holds utc with its proper offset; any other instant is
        // looked up afresh.
        stretchStart_ = utc;
        stretchEnd_ = utc + 1;
    }
}

CalendarTime LocalCalendar::toLocal(int64_t utc) const {
    // The initial stretch, from 1 to 0, contains no instant, so the first call always learns one.
    if (utc < stretchStart_ || utc >= stretchEnd_)
        learnStretch(utc);
    const int64_t local = utc + stretchOffset_;
    const int64_t days = CivilDays::floorDiv(local, kDay);
    const int64_t inDay = local - days * kDay;
    CalendarTime t;
    int64_t year = 0;
    CivilDays::toCivil(days, year, t.month, t.day);
    t.year = static_cast<int>(year);
    t.hour = static_cast<int>(inDay / 3600);
    t.minute = static_cast<int>(inDay / 60 % 60);
    t.second = static_cast<int>(inDay % 60);
    return t;
}

int64_t LocalCalendar::toUtcByZone(int64_t localSeconds) const {
    const int64_t days = CivilDays::floorDiv(localSeconds, kDay);
    const int64_t inDay = localSeconds - days * kDay;
    int64_t year = 0;
    int month = 1;
    int day = 1;
    CivilDays::toCivil(days, year, month, day);
    const QDate date(static_cast<int>(year), month, day);
    const QTime time(static_cast<int>(inDay / 3600), static_cast<int>(inDay / 60 % 60),
                     static_cast<int>(inDay % 60));
    const QDateTime dt(date, time, zone_);
    // When Qt can't form a valid time, the offset last learnt is used instead.
    if (!dt.isValid())
        return localSeconds - stretchOffset_;
    return dt.toSecsSinceEpoch();
}

int64_t LocalCalendar::toUtc(const CalendarTime& local) const {
    // Normalise months first so that the civil algorithm sees 1..12; days, hours, minutes
    // and seconds out of range simply add up.
    const int64_t months = static_cast<int64_t>(local.year) * 12 + (local.month - 1);
    // Month 14 of 2023 makes 24289 months, which is year 2024 and month 2; month 0 of 2024 makes
    // 24287, which is December 2023.
    const int64_t year = CivilDays::floorDiv(months, 12);
    const int month = static_cast<int>(months - year * 12) + 1;
    const int64_t localSeconds = (CivilDays::fromCivil(year, month, 1) + local.day - 1) * kDay +
                                 int64_t(local.hour) * 3600 + int64_t(local.minute) * 60 +
                                 local.second;
    // The guess holds only if the known offset applies at that time, hence the margin at both
    // ends. Before anything is learnt the test can't succeed, so the zone is asked.
    const int64_t guess = localSeconds - stretchOffset_;
    if (guess >= stretchStart_ + kChangeMargin && guess < stretchEnd_ - kChangeMargin)
        return guess;
    const int64_t utc = toUtcByZone(localSeconds);
    // Learning the stretch around the result lets the following nearby times take the short way
    // above.
    learnStretch(utc);
    return utc;
}

} // namespace korv
