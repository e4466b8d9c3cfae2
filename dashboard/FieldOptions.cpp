/*
 * Carries out the option commands of a field's menu and works out what that menu shows, checks and
 * greys. handleCommand tries the units first, then offers the command to one handler after another
 * until one returns true. The handlers write into the field's state, mostly its counter area, and
 * the static menu functions read the same slots back, so the two sides must agree on the stored
 * values. What lies outside the field comes through sources_, whose members may be null, and
 * host_.
 */
#include "dashboard/FieldOptions.h"

#include "dashboard/Field.h"
#include "dashboard/CounterArea.h"
#include "dashboard/FixInstant.h"
#include "dashboard/FieldPool.h"
#include "dashboard/MeaningId.h"
#include "dashboard/UnitGroups.h"
#include "navdata/RouteMap.h"
#include "resources/DashboardStringId.h"

#include <cmath>
#include <utility>

namespace korv {

namespace {

using L = CounterLayout;
using C = FieldOptions::Commands;

// Metres, in the order the picker offers them.
const std::vector<int32_t> kAltitudeShifts = {
    -2000, -1500, -1300, -1000, -700, -500, -400, -300, -250, -200, -150, -100, -90, -80, -70,
    -60,   -50,   -40,   -30,   -20,  -10,  -8,   -5,   -3,   -1,   0,    1,    3,    5,   8,
    10,    15,    20,    30,    40,   50,   60,   70,   80,   90,   100,  150,  200,  250, 300,
    400,   500,   700,   1000,  1300, 1500, 2000, 3000, 4000, 5000, 7000, 10000,
};

// More points than this go into a popup of their own.
constexpr std::size_t kPointsInMenu = 4;

bool isOneOf(int32_t id, std::initializer_list<int32_t> ids) {
    for (const int32_t i : ids) {
        if (i == id)
            return true;
    }
    return false;
}

bool hasDateOrder(const Field& f) {
    return isOneOf(f.meaningId, {MeaningId::GpsDate, MeaningId::Date, MeaningId::TimeAndDate,
                                 MeaningId::GpsTimeAndDate});
}

bool hasTimeZone(const Field& f) {
    return isOneOf(f.meaningId, {MeaningId::GpsTime, MeaningId::GpsDate, MeaningId::GpsTimeAndDate});
}

bool hasCourseLanguage(const Field& f) {
    return isOneOf(f.meaningId, {MeaningId::CourseText, MeaningId::CourseCompass});
}

bool showsLocalClock(const Field& f) {
    return isOneOf(f.meaningId, {MeaningId::Time, MeaningId::Date, MeaningId::TimeAndDate});
}

// The date order and the course language share the first four bytes of their meanings; the
// GMT flag is at bytes 8..11 of all three GPS time meanings.
constexpr CounterSlot<int32_t> kDateOrder = L::GpsDate::dateOrder;
constexpr CounterSlot<int32_t> kCourseLanguage = L::CourseText::language;
constexpr CounterSlot<int32_t> kGmt = L::GpsTime::gmt;

} // namespace

// A null host is replaced by the object's own noHost_, whose methods do nothing, so calls through
// host_ need no null test. A host that is passed in must outlive this object.
FieldOptions::FieldOptions(Sources sources, Host* host)
    : sources_(std::move(sources)), host_(host ? host : &noHost_) {}

// Reads the slot without testing the meaning, so the result counts only for the three GPS time
// meanings; timeZoneItem tests that first. Any value but 0 counts as GMT.
bool FieldOptions::showsGmt(const Field& f) {
    return f.state.counterArea.get(kGmt) != 0;
}

int32_t FieldOptions::timeZoneItem(const Field& f) {
    if (!hasTimeZone(f))
        return 0;
    return showsGmt(f) ? C::kLocalTime : C::kGmt;
}

int32_t FieldOptions::courseLanguageItem(const Field& f) {
    if (!hasCourseLanguage(f))
        return 0;
    // 1 stands for Russian in use, so English is offered. 0 and any other stored value count as
    // English in use and offer Russian.
    return f.state.counterArea.get(kCourseLanguage) == 1 ? C::kCourseInEnglish
                                                         : C::kCourseInRussian;
}

int32_t FieldOptions::checkedDateOrderItem(const Field& f) {
    if (!hasDateOrder(f))
        return 0;
    // A stored value other than 0 or 1 leaves both date items without a check mark.
    switch (f.state.counterArea.get(kDateOrder)) {
    case 0:
        return C::kDayFirst;
    case 1:
        return C::kMonthFirst;
    default:
        return 0;
    }
}

// The function is tested before the call because calling an empty std::function throws. One
// matching bit is enough: flags 0x10 give true, flags 0x04 give false with the mask 0x13.
bool FieldOptions::canSetAsGpsTime() const {
    return sources_.sentenceFlags && (sources_.sentenceFlags() & kTimeSentences) != 0;
}

ValueChoice FieldOptions::altitudeShiftChoice(const Field& f) {
    ValueChoice r;
    r.command = C::kAltitudeShift;
    r.captionId = str::AltitudeShiftCaption;
    r.unitsId = str::AltitudeShiftUnits;
    r.choices = kAltitudeShifts;
    // Rounds to the nearest whole metre, halves upwards: 12.5 gives 13 and -12.5 gives -12. The
    // range is tested on the double because casting a value outside int32_t is undefined; a NaN
    // fails both comparisons and ends at the lowest value.
    const double current = std::floor(f.state.counterArea.get(L::Altitude::shift) + 0.5);
    // A shift beyond what an int holds (a damaged layout) shows as the nearest end.
    r.current = current >= 2147483647.0    ? 2147483647
                : current >= -2147483648.0 ? static_cast<int32_t>(current)
                                           : -2147483647 - 1;
    return r;
}

FieldOptions::WaypointMenu FieldOptions::waypointMenu(const Field& f) const {
    WaypointMenu menu;
    if (f.meaningId != MeaningId::Waypoint || !sources_.routeMap)
        return menu;
    const auto& points = sources_.routeMap->waypoints().points();
    // Counts the points without a position too: five points of which two are invalid still make a
    // popup, with three entries.
    menu.inSubmenu = points.size() > kPointsInMenu;
    for (std::size_t i = 0; i < points.size() && i < C::kWaypointsOffered; ++i) {
        const RoutePoint& p = points[i];
        if (!p.isValid())
            continue;
        // The command carries the index in the full list, not in the menu, so skipped points leave
        // gaps: with point 1 invalid, points 0 and 2 get 3000 and 3002. handleWaypoint relies on
        // this to find the point again. Points equal to each other and to the target are all
        // checked.
        menu.items.push_back({C::kFirstWaypoint + static_cast<int32_t>(i),
                              p.data.name + " " + p.data.symbol,
                              p == f.state.targetWaypoint});
    }
    return menu;
}

// The change runs at once, before the hooks, so refreshField already sees the new value and the
// callers' lambdas may capture locals by reference.
void FieldOptions::setAndRefresh(Field& f, const std::function<void()>& change) {
    change();
    FieldHooks& hooks = f.pool().hooks();
    hooks.refreshField(f);
    hooks.setModified();
}

void FieldOptions::applyUnit(Field& f, const UnitChoice& unit) {
    FieldState& s = f.state;
    s.unitFactor = unit.factor;
    s.unitLabelEnglish = unit.labelEnglish;
    s.unitLabelRussian = unit.labelRussian;
    // The old text belongs to the previous unit, so it is emptied before the refresh.
    s.valueText.clear();
    FieldHooks& hooks = f.pool().hooks();
    hooks.refreshField(f);
    hooks.invalidate(f);
    hooks.setModified();
}

// True for the three altitude commands even when the picker or the GPS data is missing; false
// tells handleCommand to go on to the other handlers.
bool FieldOptions::handleAltitude(Field& f, int32_t command) {
    CounterArea& c = f.state.counterArea;
    switch (command) {
    case C::kAltitudeShift: {
        if (!sources_.picker)
            return true;
        // An empty result means nothing was chosen and leaves the shift as it is. The picker works
        // in whole metres, so a stored 12.4 is presented as 12.
        const std::optional<int32_t> choice = sources_.picker->choose(altitudeShiftChoice(f));
        if (choice) {
            c.set(L::Altitude::shift, static_cast<double>(*choice));
            f.pool().hooks().refreshField(f);
        }
        return true;
    }
    case C::kAltitudeAsSea:
        c.set(L::Altitude::shift, 0.0);
        return true;
    case C::kCurrentAltitudeToZero:
        // The negated altitude cancels the present one: at 250 the shift becomes -250, and the sum
        // is 0.
        if (sources_.gps)
            c.set(L::Altitude::shift, -sources_.gps->altitude);
        return true;
    default:
        return false;
    }
}

// Each branch tests meaning and command together, since the date and GPS groups overlap: a GpsDate
// field has both a date order and a time zone, so its GMT command must pass the first test and
// reach the second.
bool FieldOptions::handleTimeOptions(Field& f, int32_t command) {
    CounterArea& c = f.state.counterArea;
    if (hasDateOrder(f) && (command == C::kMonthFirst || command == C::kDayFirst)) {
        setAndRefresh(f, [&] { c.set(kDateOrder, command == C::kMonthFirst ? 1 : 0); });
        return true;
    }
    if (hasTimeZone(f) && (command == C::kGmt || command == C::kLocalTime)) {
        setAndRefresh(f, [&] { c.set(kGmt, command == C::kGmt ? 1 : 0); });
        return true;
    }
    if (showsLocalClock(f) && command == C::kSetAsGpsTime) {
        setAsGpsTime();
        return true;
    }
    return false;
}

bool FieldOptions::handleCourseLanguage(Field& f, int32_t command) {
    if (!hasCourseLanguage(f) || (command != C::kCourseInEnglish && command != C::kCourseInRussian))
        return false;
    CounterArea& c = f.state.counterArea;
    // Stores 1 for Russian and 0 for English, the values courseLanguageItem reads.
    setAndRefresh(f, [&] { c.set(kCourseLanguage, command == C::kCourseInRussian ? 1 : 0); });
    return true;
}

bool FieldOptions::handleWaypoint(Field& f, int32_t command) {
    if (f.meaningId == MeaningId::Waypoint && command == C::kWaypointEditor) {
        host_->openSettingsPage(kWaypointsPage);
        return true;
    }
    if (f.meaningId == MeaningId::Track && command == C::kTrackEditor) {
        host_->openSettingsPage(kTrackPage);
        return true;
    }
    // Commands 3000 to 3399 stand for waypoints. Testing the range here keeps the difference below
    // from going negative before it is cast to an unsigned index; 3002 becomes index 2.
    if (f.meaningId != MeaningId::Waypoint || command < C::kFirstWaypoint ||
        command >= C::kFirstWaypoint + C::kWaypointsOffered)
        return false;
    if (!sources_.routeMap)
        return true;
    const auto& points = sources_.routeMap->waypoints().points();
    const auto index = static_cast<std::size_t>(command - C::kFirstWaypoint);
    // The list may have changed since the menu was shown: a point that is gone or has no
    // position changes nothing.
    if (index >= points.size() || !points[index].isValid())
        return true;
    const RoutePoint& point = points[index];
    FieldState& s = f.state;
    s.targetWaypoint = point;
    // The point's name becomes the caption in both languages, since it is data and has no
    // translation.
    s.captionEnglish = point.data.name;
    s.captionRussian = point.data.name;
    FieldHooks& hooks = f.pool().hooks();
    hooks.refreshField(f);
    hooks.invalidate(f);
    hooks.setModified();
    return true;
}

// Returns without a word when no time sentence has arrived or the GPS data or clock is missing;
// only a refusal by the clock reaches the host. The fix time is converted first because
// setLocalTime takes local time.
void FieldOptions::setAsGpsTime() {
    if (!canSetAsGpsTime() || !sources_.gps || !sources_.clock)
        return;
    const CivilTime local = sources_.clock->toLocal(FixInstant::secondsOf(*sources_.gps));
    if (!sources_.clock->setLocalTime(local))
        host_->clockRefused();
}

bool FieldOptions::handleCommand(Field& f, int32_t command) {
    // Units come first because their commands are recognised by number alone, whatever the field's
    // meaning.
    if (const std::optional<UnitChoice> unit = UnitGroups::forCommand(command)) {
        applyUnit(f, *unit);
        return true;
    }
    if (f.meaningId == MeaningId::Altitude && handleAltitude(f, command))
        return true;
    return handleTimeOptions(f, command) || handleCourseLanguage(f, command) ||
           handleWaypoint(f, command);
}

} // namespace korv
