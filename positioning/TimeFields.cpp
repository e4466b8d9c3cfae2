#include "positioning/TimeFields.h"

#include "positioning/FieldCursor.h"
#include "positioning/NmeaNumber.h"
#include "positioning/OleCalendar.h"

namespace sentrel {

namespace {

// The field as three numbers of two characters each, read like any integer field (a sign
// counts, reading stops at another character); characters after the sixth (fractions of
// seconds) are ignored, and a part beyond the end of a short field reads 0. Receivers that lost
// track of the GPS week write dates like "2208-1", meaning 22 August 1999, which this reading
// keeps.
void readPairs(const FieldCursor& field, int (&pairs)[3]) {
    const char* p = field.fieldBegin();
    const char* end = field.fieldEnd();
    for (int& pair : pairs) {
        const char* partEnd = end - p > 2 ? p + 2 : end;
        pair = NmeaNumber::integer(p, partEnd);
        p = partEnd;
    }
}

// The record's date and time as calendar fields; one that the program left invalid or out of
// range counts as 1899-12-30 00:00, the date a fresh record holds.
CalendarTime current(const OleDateTime& dateTime) {
    CalendarTime time;
    if (dateTime.status != OleDateTime::Valid || !OleCalendar::toCalendar(dateTime.value, time))
        time = CalendarTime{};
    return time;
}

bool store(const CalendarTime& time, GPSInfo& record) {
    double value = 0.0;
    if (!OleCalendar::toValue(time, value))
        return false;
    record.fixDateTime.value = value;
    record.fixDateTime.status = OleDateTime::Valid;
    // The low 32 bits: the settings file keeps this count as unsigned seconds, which carries
    // dates up to 2106; before 1970 the count has no meaning.
    record.fixTime = static_cast<int32_t>(static_cast<uint32_t>(OleCalendar::toUnixSeconds(time)));
    return true;
}

} // namespace

bool TimeFields::applyTime(const FieldCursor& field, GPSInfo& record) {
    if (field.empty())
        return true;
    int pairs[3];
    readPairs(field, pairs);
    if (pairs[0] < 0 || pairs[0] > 23 || pairs[1] < 0 || pairs[1] > 59 || pairs[2] < 0 ||
        pairs[2] > 59)
        return false;
    CalendarTime time = current(record.fixDateTime);
    time.hour = pairs[0];
    time.minute = pairs[1];
    time.second = pairs[2];
    return store(time, record);
}

bool TimeFields::applyDate(const FieldCursor& field, GPSInfo& record) {
    if (field.empty())
        return true;
    int pairs[3];
    readPairs(field, pairs);
    const int year = pairs[2] < 70 ? 2000 + pairs[2] : 1900 + pairs[2];
    if (pairs[0] < 1 || pairs[0] > 31 || pairs[1] < 1 || pairs[1] > 12 || year < 1970 || year > 2038)
        return false;
    CalendarTime time = current(record.fixDateTime);
    time.year = year;
    time.month = pairs[1];
    time.day = pairs[0];
    // A day its month does not have (31 February) is refused here.
    return store(time, record);
}

bool TimeFields::secondsOf(const OleDateTime& dateTime, int& seconds) {
    CalendarTime time;
    if (dateTime.status != OleDateTime::Valid || !OleCalendar::toCalendar(dateTime.value, time))
        return false;
    seconds = time.second;
    return true;
}

} // namespace sentrel
