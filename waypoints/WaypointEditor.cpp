/*
 * Turns a waypoint into editable texts and back. One of the open methods sets the mode and fills
 * the texts, the user changes them, and accept checks them all before it touches the collection. A
 * new point is built aside and added at the end, while an edited one is changed in place. The
 * changed flag belongs to the caller and is set once an edit has gone through.
 */
#include "waypoints/WaypointEditor.h"

#include "navdata/Track.h"
#include "resources/StringId.h"
#include "waypoints/VoiceNotePath.h"
#include "waypoints/WaypointSymbols.h"

#include "resources/StringCatalogue.h"

#include <QDateTime>
#include <QFileInfo>

#include <cmath>
#include <limits>

namespace korv {

namespace {

// These three tables are indexed by Field, so their order must match the enum. The years start at
// 1971, which keeps times positive in every time zone, and end at 2038, the last year that signed
// 32-bit seconds reach.
constexpr int kLow[] = {0, 0, 0, 1, 1, 1971};
constexpr int kHigh[] = {23, 59, 59, 31, 12, 2038};
constexpr int kLabel[] = {str::WpHourLabel, str::WpMinuteLabel, str::WpSecondLabel,
                          str::WpDayLabel,  str::WpMonthLabel,  str::WpYearLabel};

// The whole number a text starts with, as C's atoi reads it, without overflowing.
long long leadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        n = n * 10 + (text[i] - '0');
        // Checked after each digit, so n is at most 2147483647 before the next multiplication and
        // cannot overflow 64 bits. A larger number counts as 0, just like a text without leading
        // digits.
        if (n > std::numeric_limits<int32_t>::max())
            return 0;
    }
    return negative ? -n : n;
}

} // namespace

WaypointEditor::WaypointEditor(Track& collection, int32_t& changed) : collection_(collection), changed_(changed) {}

int WaypointEditor::low(Field field) { return kLow[field]; }
int WaypointEditor::high(Field field) { return kHigh[field]; }

QString WaypointEditor::proposedComment(const Track& collection) {
    if (collection.empty())
        return QStringLiteral("1");
    // The last point in order decides, not the highest number: after "12 km" comes "13", after
    // "WP7" comes "1".
    const long long n = leadingNumber(collection.points().back().data.name);
    if (n == 0 || n >= std::numeric_limits<int32_t>::max())
        return QStringLiteral("1");
    return QString::number(n + 1);
}

void WaypointEditor::setTimeFields(int32_t time) {
    // Gives local time, which localTime reverses when the dialog is accepted.
    const QDateTime when = QDateTime::fromSecsSinceEpoch(time);
    const int values[] = {when.time().hour(), when.time().minute(), when.time().second(),
                          when.date().day(),  when.date().month(),  when.date().year()};
    for (int f = 0; f < FieldCount; ++f)
        fields[f] = QString::number(values[f]);
}

void WaypointEditor::openAtFix(const CaptureFix& fix) {
    openAt(fix.position, fix);
    // Mode and altitude are set after openAt, because it sets both for a point at a given
    // position.
    mode_ = Mode::NewAtFix;
    altitude = QString::number(static_cast<long long>(std::llround(fix.altitude)));
}

void WaypointEditor::openAt(const GeoPoint& position, const CaptureFix& fix) {
    mode_ = Mode::NewAtPosition;
    editTime_ = fix.time;
    setTimeFields(fix.time);
    comment = proposedComment(collection_);
    voicePath.clear();
    originalVoice_.clear();
    symbolIndex = 0;
    entry.setFromPoint(position);
    altitude = QStringLiteral("0");
    problem_ = {};
}

bool WaypointEditor::openEdit(std::size_t index, const CaptureFix& fix) {
    const RoutePoint* point = collection_.at(index);
    // Returns before any member changes, so a failed opening leaves the earlier state as it was.
    if (!point)
        return false;
    mode_ = Mode::Edit;
    index_ = index;
    // The fix's time, not the point's own: accept stores it as insideTime, while the time fields
    // show the point's time.
    editTime_ = fix.time;
    const RoutePointData& d = point->data;
    setTimeFields(d.time);
    entry.setFromPoint(d.position);
    comment = QString::fromStdString(d.name).left(kMaxComment);
    altitude = QString::number(static_cast<long long>(std::llround(d.altitude)));
    // A stored symbol that matches no entry in the current language gives -1, and accept then
    // leaves the stored text alone.
    symbolIndex = WaypointSymbols::indexStartingWith(QString::fromStdString(d.symbol));
    const QString voice = QString::fromStdString(d.voiceFile);
    voicePath = VoiceNotePath::isLink(voice) ? voice : QString();
    // Remembered so that accept can tell an untouched link from a newly chosen path.
    originalVoice_ = voicePath;
    problem_ = {};
    return true;
}

void WaypointEditor::spin(Field field, int delta) {
    int value = low(field);
    if (!NumberEntry::read(fields[field], low(field), high(field), value))
        value = low(field);
    else
        value += delta;
    // Overshoot is not carried over: minute 59 plus 1 gives 0, and hour 0 minus 1 gives 23.
    if (value > high(field))
        value = low(field);
    else if (value < low(field))
        value = high(field);
    fields[field] = QString::number(value);
}

bool WaypointEditor::readFields(std::array<int, FieldCount>& values, double& metres) {
    int whole = 0;
    if (!NumberEntry::read(altitude, kMinAltitude, kMaxAltitude, whole)) {
        fail(NumberEntry::rangeProblem(str::WpColumnAltitude, kMinAltitude, kMaxAltitude));
        return false;
    }
    metres = whole;
    // Stops at the first field out of range, so the problem names that one. Each field is checked
    // alone here; whether the day fits its month is left to localTime.
    for (int f = 0; f < FieldCount; ++f) {
        const Field field = static_cast<Field>(f);
        if (!NumberEntry::read(fields[f], low(field), high(field), values[f])) {
            fail(NumberEntry::rangeProblem(kLabel[f], low(field), high(field)));
            return false;
        }
    }
    return true;
}

// The six edits as local calendar time. A day past the end of its month is refused with the
// days that month has; a moment past the last second the files can hold is that second.
bool WaypointEditor::localTime(const std::array<int, FieldCount>& values, int32_t& time) {
    // The first of the month is a valid date whatever day was typed, so the month's length can be
    // asked for. Day 31 with month 4 is refused with the range 1 to 30.
    const QDate date(values[Year], values[Month], 1);
    if (values[Day] > date.daysInMonth()) {
        fail(NumberEntry::rangeProblem(kLabel[Day], 1, date.daysInMonth()));
        return false;
    }
    const QDateTime when(QDate(values[Year], values[Month], values[Day]),
                         QTime(values[Hour], values[Minute], values[Second]));
    const qint64 seconds = when.toSecsSinceEpoch();
    // Needed because the year 2038 is allowed up to December, while 32-bit seconds end in January
    // of that year.
    time = static_cast<int32_t>(std::min<qint64>(seconds, std::numeric_limits<int32_t>::max()));
    return true;
}

WaypointEditor::Outcome WaypointEditor::accept() {
    problem_ = {};
    std::array<int, FieldCount> values{};
    double metres = 0.0;
    int32_t time = 0;
    GeoPoint position;
    const LatLonEntry::Result converted = entry.getInto(position);
    if (converted == LatLonEntry::Result::LatitudeMinutes || converted == LatLonEntry::Result::LongitudeMinutes) {
        const int axis = converted == LatLonEntry::Result::LatitudeMinutes ? str::WpColumnLatitude : str::WpColumnLongitude;
        fail({str::WpMinutesRange, {StringCatalogue::text(axis)}});
        return Outcome::StaysOpen;
    }
    // The order matters: localTime builds a date from values that readFields has already found in
    // range.
    if (!readFields(values, metres) || !localTime(values, time))
        return Outcome::StaysOpen;

    RoutePoint fresh;
    RoutePoint* target = &fresh;
    if (mode_ == Mode::Edit) {
        // Looked up again by index, since no pointer to the point is kept between opening and
        // accepting.
        target = collection_.at(index_);
        if (!target)
            return Outcome::StaysOpen;
    }
    // When editing, an entry that gives no position, other than one with bad minutes, leaves the
    // old position in place. A new point has none to fall back on and is refused.
    if (converted == LatLonEntry::Result::Ok) {
        target->data.position.set(position.latitude.value, position.longitude.value);
        target->invalidateOffset();
        // A point moved in place does not pass through add, so the collection's box has to be
        // recomputed here.
        if (mode_ == Mode::Edit)
            collection_.recomputeBox();
    } else if (mode_ != Mode::Edit) {
        fail({str::WpNoPosition, {}});
        return Outcome::StaysOpen;
    }
    RoutePointData& d = target->data;
    d.altitude = metres;
    d.name = comment.left(kMaxComment).toStdString();
    d.time = time;
    d.insideTime = editTime_;
    if (symbolIndex >= 0)
        d.symbol = WaypointSymbols::name(symbolIndex).toStdString();
    // An untouched link is kept even when its file does not exist here, as with a path from
    // another device. Any other path must exist, or the voice file is cleared.
    const bool keepLink = mode_ == Mode::Edit && !voicePath.isEmpty() && voicePath == originalVoice_;
    if (!keepLink)
        d.voiceFile = QFileInfo::exists(voicePath) ? voicePath.toStdString()
                                                                                         : std::string();
    if (mode_ != Mode::Edit && !collection_.add(fresh)) {
        fail({str::WpNoPosition, {}});
        return Outcome::StaysOpen;
    }
    changed_ = 1;
    return Outcome::Accepted;
}

} // namespace korv
