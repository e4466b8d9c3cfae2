/*
 * Turns one point into the bytes of a record and back, as a row of fields that each end in the
 * separator. append is the single writer: bytes and bytesWithVoice call it on an empty string and
 * may then scramble the result, while a whole-file writer calls it repeatedly on one string. parse
 * takes the fields in the same order through FieldCursor and settles the position before it looks
 * at the rest. It works on plain bytes, so scrambled input has to pass through unscramble first.
 */
#include "navfiles/TrackRecord.h"

#include "geo/GeoPoint.h"
#include "navfiles/CalendarRange.h"
#include "navfiles/DecimalText.h"
#include "navfiles/HandheldPath.h"
#include "navfiles/NumberText.h"
#include "navfiles/RecordText.h"

#include <cstring>
#include <string_view>

namespace korv {

namespace {

constexpr char kSep = RecordText::kSeparator;

void appendDigits(std::string& out, int value, int width) {
    // Digits come out lowest first and are written in reverse; twelve places are enough for a
    // 32-bit int. The width counts digits without the sign, so -5 at width 2 becomes -05.
    char digits[12];
    int n = 0;
    // Negating in unsigned arithmetic also works for the smallest int, where -value would
    // overflow.
    unsigned v = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (value < 0)
        out.push_back('-');
    for (int i = n; i < width; ++i)
        out.push_back('0');
    while (n > 0)
        out.push_back(digits[--n]);
}

// Minutes that round to 60.000 carry into the degrees, so that the file holds the canonical
// text; 180 degrees west is written as 180 east, since a longitude of -180 is refused.
void appendCoordinate(std::string& out, const Coordinate& c, int degreeDigits) {
    DegreesMinutes dm = GeoPoint::toDegreesMinutes(c);
    std::string minutes;
    DecimalText::appendPadded(minutes, dm.minutes, 3, 6);
    // The test is on the rounded text, not the number: 12 degrees 59.9996 minutes gives 60.000 and
    // is written as 13 degrees 00.000.
    if (minutes.rfind("60.", 0) == 0) {
        ++dm.degrees;
        minutes = "00.000";
    }
    // Has to come after the carry, so that 179 degrees 59.9997 west, which has just become 180
    // 00.000, gets its E as well.
    if (c.kind == Coordinate::Longitude && dm.degrees == 180 && minutes == "00.000")
        dm.letter = 'E';
    appendDigits(out, dm.degrees, degreeDigits);
    out += minutes;
    out.push_back(kSep);
    out.push_back(dm.letter);
    out.push_back(kSep);
}

void appendTime(std::string& out, int32_t time, const LocalCalendar& calendar) {
    // For 9:05:03 on 7 March 2024 the two fields are 090503 and 07032024. The zero padding matters
    // because readTime cuts them by position.
    const CalendarTime t = calendar.toLocal(time);
    appendDigits(out, t.hour, 2);
    appendDigits(out, t.minute, 2);
    appendDigits(out, t.second, 2);
    out.push_back(kSep);
    appendDigits(out, t.day, 2);
    appendDigits(out, t.month, 2);
    appendDigits(out, t.year, 4);
    out.push_back(kSep);
}

// Walks the fields of one record. Every read stays inside the current field; a field without
// its separator ends the walk.
class FieldCursor {
public:
    FieldCursor(const char* begin, const char* end) : at_(begin), end_(end) {}

    // The next field (without its separator); false when its separator is missing.
    bool next(std::string_view& field) {
        // Two separators in a row give an empty field and still succeed. On failure neither the
        // field nor the position changes.
        const void* sep = at_ < end_ ? std::memchr(at_, kSep, static_cast<size_t>(end_ - at_))
                                     : nullptr;
        if (!sep)
            return false;
        const char* stop = static_cast<const char*>(sep);
        field = std::string_view(at_, static_cast<size_t>(stop - at_));
        at_ = stop + 1;
        return true;
    }

    const char* position() const { return at_; }
    bool atEnd() const { return at_ >= end_; }

private:
    const char* at_;
    const char* end_;
};

std::string_view piece(std::string_view field, std::size_t offset, std::size_t width) {
    // substr throws for an offset beyond the end, so a field that is too short gives an empty
    // piece instead.
    if (offset >= field.size())
        return {};
    return field.substr(offset, width);
}

// Degrees of degreeDigits characters, then minutes of six characters, or seven when the
// character after seven of them is a comma. Minutes beyond 60 refuse the record.
bool readCoordinateField(std::string_view field, std::size_t degreeDigits, int& degrees,
                         double& minutes) {
    degrees = 0;
    minutes = 0.0;
    // An empty field stands for zero degrees and zero minutes and does not refuse the record.
    if (field.empty())
        return true;
    // For a latitude commaAt is 9. In "5530.1234," the character there is a comma, so the minutes
    // are the seven characters 30.1234, while "5530.123" gives the six characters 30.123.
    const std::size_t commaAt = degreeDigits + 7;
    const std::size_t width = field.size() > commaAt && field[commaAt] == ',' ? 7 : 6;
    degrees = NumberText::leadingInt(piece(field, 0, degreeDigits));
    minutes = NumberText::leadingDouble(piece(field, degreeDigits, width));
    return !(minutes > 60.0);
}

bool readLetter(std::string_view field, char first, char second, char& letter) {
    if (field.empty()) {
        letter = '-';
        return true;
    }
    // Only the first character counts; the rest of the field is ignored.
    letter = field[0];
    return letter == first || letter == second;
}

// A time-of-day field and its date field; an empty field keeps the time as it was.
void readTime(std::string_view timeField, std::string_view dateField, int32_t& time,
              const LocalCalendar& calendar) {
    if (timeField.empty())
        return;
    // Both parts are clamped before they are turned into an instant, so numbers out of range do
    // not refuse the record.
    CalendarTime t = CalendarRange::clampTimeOfDay(NumberText::leadingInt(piece(timeField, 0, 2)),
                                                   NumberText::leadingInt(piece(timeField, 2, 2)),
                                                   NumberText::leadingInt(piece(timeField, 4, 2)));
    if (dateField.empty())
        return;
    CalendarRange::clampDate(t, NumberText::leadingInt(piece(dateField, 0, 2)),
                             NumberText::leadingInt(piece(dateField, 2, 2)),
                             NumberText::leadingInt(piece(dateField, 4, 4)));
    time = CalendarRange::instant(t, calendar);
}

} // namespace

void TrackRecord::append(std::string& out, const RoutePoint& point, const LocalCalendar& calendar,
                         bool withVoice) {
    const RoutePointData& d = point.data;
    out += "\r\n";
    appendCoordinate(out, d.position.latitude, 2);
    appendCoordinate(out, d.position.longitude, 3);
    RecordText::appendEncoded(out, d.name);
    out.push_back(kSep);
    RecordText::appendEncoded(out, d.symbol);
    out.push_back(kSep);
    appendTime(out, d.time, calendar);
    appendTime(out, d.insideTime, calendar);
    DecimalText::append(out, d.altitude, 1);
    out.push_back(kSep);
    if (withVoice && !d.voiceFile.empty()) {
        RecordText::appendEncoded(out, d.voiceFile);
        out.push_back(kSep);
    }
}

std::string TrackRecord::bytes(const RoutePoint& point, const LocalCalendar& calendar,
                               bool scrambled) {
    std::string out;
    append(out, point, calendar, false);
    if (scrambled)
        scramble(out.data(), out.data() + out.size());
    return out;
}

std::string TrackRecord::bytesWithVoice(const RoutePoint& point, const LocalCalendar& calendar,
                                        bool scrambled) {
    std::string out;
    append(out, point, calendar, true);
    if (scrambled)
        scramble(out.data(), out.data() + out.size());
    return out;
}

void TrackRecord::scramble(char* begin, char* end) {
    // The shift wraps modulo 256: CR 0x0D becomes 0xE8 and LF 0x0A becomes 0xE5, and unscramble
    // brings both back.
    for (char* p = begin; p != end; ++p)
        *p = static_cast<char>(static_cast<unsigned char>(*p) - kScrambleShift);
}

void TrackRecord::unscramble(char* begin, char* end) {
    // Bytes that are already plain would be garbled by this, which is why TrackFile::decode looks
    // for a plain CR LF before calling it.
    for (char* p = begin; p != end; ++p)
        *p = static_cast<char>(static_cast<unsigned char>(*p) + kScrambleShift);
}

const char* TrackRecord::parse(const char* begin, const char* end, RoutePoint& point,
                               const FileContext& context) {
    FieldCursor fields(begin, end);
    std::string_view latField, latLetterField, lonField, lonLetterField;
    if (!fields.next(latField) || !fields.next(latLetterField) || !fields.next(lonField) ||
        !fields.next(lonLetterField))
        return nullptr;
    int latDegrees = 0, lonDegrees = 0;
    double latMinutes = 0.0, lonMinutes = 0.0;
    char latLetter = '-', lonLetter = '-';
    if (!readCoordinateField(latField, 2, latDegrees, latMinutes) ||
        !readLetter(latLetterField, 'N', 'S', latLetter) ||
        !readCoordinateField(lonField, 3, lonDegrees, lonMinutes) ||
        !readLetter(lonLetterField, 'E', 'W', lonLetter))
        return nullptr;
    RoutePointData& d = point.data;
    // From here on the point may already be changed when nullptr is returned, so the caller has to
    // drop it after a refusal.
    if (!d.position.setFromDegreesMinutes(latDegrees, latMinutes, latLetter, lonDegrees,
                                          lonMinutes, lonLetter))
        return nullptr;

    std::string_view name, symbol, time, date, insideTime, insideDate, altitude;
    if (!fields.next(name) || !fields.next(symbol) || !fields.next(time) || !fields.next(date) ||
        !fields.next(insideTime) || !fields.next(insideDate) || !fields.next(altitude))
        return nullptr;
    // The decoder appends, so text the point already holds has to be cleared first.
    d.name.clear();
    RecordText::appendDecoded(d.name, name);
    d.symbol.clear();
    RecordText::appendDecoded(d.symbol, symbol);
    readTime(time, date, d.time, context.calendar);
    readTime(insideTime, insideDate, d.insideTime, context.calendar);
    d.altitude = NumberText::leadingDouble(altitude);

    const char* after = fields.position();
    // Nothing announces the voice file, so the first character after the altitude decides. A
    // trailer starts with the separator and the next record with CR, so neither is taken for a
    // path.
    if (after < end && (*after == '\\' || *after == '/')) {
        std::string_view voice;
        // Once a path has begun its separator is required; a path cut short refuses the whole
        // record, not just the voice file.
        if (!fields.next(voice))
            return nullptr;
        d.voiceFile = HandheldPath::toNative(RecordText::decode(voice), context.documentsFolder);
        return fields.position();
    }
    return after;
}

} // namespace korv
