/*
 * Turns the position record, a field's counters and the device clock into the text the field
 * shows. formatValue is the entry: it first handles live values while a no-data notice is set,
 * then switches on the meaning and hands the work to the small text functions. Results go straight
 * into the field's state, while the returned outcome carries what the caller must still do, a
 * graphic or a full repaint. The formatter itself is not changed by formatting, but the field is,
 * and some cases leave its old text on purpose.
 */
#include "dashboard/ValueFormatter.h"

#include "dashboard/Field.h"
#include "dashboard/CounterArea.h"
#include "dashboard/FixInstant.h"
#include "dashboard/MeaningId.h"
#include "dashboard/UnitGroups.h"
#include "dashboard/ValueTexts.h"
#include "geo/CFormat.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace korv {

namespace {

using L = CounterLayout;

constexpr double kSpeedLimit = 999.0;
constexpr double kDistanceLimit = 99999.0;
constexpr double kAltitudeTop = 10000.0;
constexpr double kAltitudeBottom = -999.0;
constexpr double kMaxAltitudeTop = 9999.0;
constexpr double kOdometerTop = 100000.0;
constexpr double kOdometerFractionTop = 1000.0;
// Stands for a minimum not yet set; minimumText shows it as an empty text.
constexpr double kNoMinimum = -1.0;

// A whole number that an int32 can hold: what "%d" may be given.
bool fitsInt(double whole) {
    // Converting a double outside the int range is undefined behaviour, so callers test here
    // before the cast. NaN fails both comparisons and is refused as well.
    return whole >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
           whole <= static_cast<double>(std::numeric_limits<int32_t>::max());
}

// An invalid position gives zeros with '-' as the letter, so the coordinate keeps its usual shape:
// -00, the degree sign, 00.0000.
DegreesMinutes partsOf(const GeoPoint& p, Coordinate::Kind axis) {
    if (!p.isValid())
        return {0, 0.0, '-'};
    return GeoPoint::toDegreesMinutes(axis == Coordinate::Latitude ? p.latitude : p.longitude);
}

// One coordinate as the position fields show it; the suffix follows the minutes.
std::string coordinateText(const GeoPoint& p, Coordinate::Kind axis, const char* suffix) {
    const DegreesMinutes d = partsOf(p, axis);
    // The minutes are padded to seven characters, so 5.1234 is written 05.1234.
    return CFormat::format("%c%.2d%s%07.4f%s", d.letter, d.degrees, ValueTexts::kDegreeSign,
                           d.minutes, suffix);
}

std::string secondsText(double seconds) { return CFormat::format("%03.1f", seconds); }

std::string minimumText(double seconds) {
    return seconds != kNoMinimum ? secondsText(seconds) : std::string();
}

// GpsTime, GpsDate and GpsTimeAndDate fields all read the flag through this one entry, so it must
// sit at the same place in the counter areas of all three.
int32_t gmtFlag(const Field& f) { return f.state.counterArea.get(L::GpsTime::gmt); }

// The value as a format with that many decimals prints it, so that a value which prints as
// the boundary (539.46 kn is 999.0000000000001 km/h, printed "999.0") takes the boundary's
// format and not the next one.
double asPrinted(double value, double decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    // Scaling a huge value can overflow to infinity; the value itself is then returned, so the
    // caller's limit test still works on it.
    return std::isfinite(rounded) ? rounded : value;
}

} // namespace

std::string ValueFormatter::speedText(double value) {
    // The test uses the rounded value: 999.04 counts as 999.0 and keeps its decimal, while 999.06
    // counts as 999.1 and is written "0999  ".
    if (asPrinted(value, 1) <= kSpeedLimit)
        return CFormat::format("%05.1f", value);
    return CFormat::format("%04.0f  ", value);
}

std::string ValueFormatter::altitudeText(double metres, double shift, double factor) {
    // The shift is in metres and is added before conversion. With 100 m, a shift of 5 and feet,
    // 105 * 3.28084 = 344.49, which rounds to 344 and prints as 0344.
    const double n = std::floor((metres + shift) * factor + 0.5);
    // Written as a negated range so that NaN, which fails every comparison, also ends in the
    // overflow text and never reaches the cast.
    if (!(n < kAltitudeTop && n >= kAltitudeBottom))
        return kAltitudeOverflow;
    // At least four digits; a minus sign comes in front of them (-0005, -0999).
    return CFormat::format("%.4d", static_cast<int>(n));
}

std::string ValueFormatter::maxAltitudeText(double metres, double factor) {
    // Truncates where altitudeText rounds: a maximum of 1234.9 m shows 1234.
    const double n = std::trunc(factor * metres);
    // The limit is compared in metres: for feet it is 9999 / 3.28084, about 3047.7 m. There is no
    // lower limit here except the int range.
    if (!(metres <= kMaxAltitudeTop / factor) || !fitsInt(n))
        return kAltitudeOverflow;
    return CFormat::format("%.4d", static_cast<int>(n));
}

std::string ValueFormatter::odometerText(double nauticalMiles, double factor) {
    const double value = factor * nauticalMiles;
    const bool fractions = !UnitGroups::isWholeOdometerUnit(factor);
    // Units other than metres and feet keep two decimals below 1000: 12.3 km gives " 12.30", while
    // 12.3 m is cut to 00012.
    if (fractions && asPrinted(value, 2) < kOdometerFractionTop)
        return CFormat::format("%6.2f", value);
    // A value just below 1000 that prints as 1000.00 goes on as 1000.
    const double whole = fractions && value < kOdometerFractionTop ? kOdometerFractionTop
                                                                    : std::trunc(value);
    // 99999.9 is truncated to 99999 and still fits the five digits; from 100000 on the overflow
    // text is shown.
    if (!(whole < kOdometerTop) || !fitsInt(whole))
        return kOdometerOverflow;
    return CFormat::format("%05d", static_cast<int>(whole));
}

std::string ValueFormatter::distanceText(double value) {
    // The rounded value decides: 99998.96 would print as 99999.0, so it already overflows. Smaller
    // values are zero-padded, 12.34 becoming 00012.3.
    if (asPrinted(value, 1) < kDistanceLimit)
        return CFormat::format("%07.1f", value);
    return kDistanceOverflow;
}

std::string ValueFormatter::dateText(const CivilTime& t, int32_t dateOrder) {
    switch (dateOrder) {
    case 0:
        return CFormat::format("%.2d-%.2d-%.4d", t.day, t.month, t.year);
    case 1:
        return CFormat::format("%.2d-%.2d-%.4d", t.month, t.day, t.year);
    // An unknown order gives an empty text, which the combined time and date meanings take as a
    // sign to keep their old text.
    default:
        return {};
    }
}

std::string ValueFormatter::clockText(const CivilTime& t) {
    return CFormat::format("%.2d:%.2d:%.2d", t.hour, t.minute, t.second);
}

std::string ValueFormatter::stopWatchText(uint64_t milliseconds) {
    // Fractions of a second are dropped. For 90061000 ms, 90061 s is 25 h 1 min 1 s, shown as
    // 01:01:01.
    const uint64_t seconds = milliseconds / 1000;
    // A time of day: the hours start again after 24.
    return CFormat::format("%.2d:%.2d:%.2d", static_cast<int>(seconds / 3600 % 24),
                           static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
}

// Local time goes through the clock and sets ok to true in every case. UTC needs a valid record
// date that also converts; otherwise ok is false and the returned time is only a filler that
// callers must not show.
CivilTime ValueFormatter::fixTime(const GPSInfo& gps, bool utc, bool& ok) const {
    ok = true;
    if (!utc)
        return clock_->toLocal(FixInstant::secondsOf(gps));
    const auto t = gps.fixDateTime.status == OleDateTime::Valid
                       ? CivilTime::fromOleDate(gps.fixDateTime)
                       : std::nullopt;
    ok = t.has_value();
    return t.value_or(CivilTime{});
}

bool ValueFormatter::applyWeekday(Field& f, const CivilTime& date) const {
    const std::string english = ValueTexts::weekdayName(date.weekday, Language::English);
    // The English label alone decides, as both labels are written together. The result is true
    // only when the weekday changes, so the full repaint is not asked for on each refresh.
    if (english == f.state.unitLabelEnglish)
        return false;
    f.state.unitLabelEnglish = english;
    f.state.unitLabelRussian = ValueTexts::weekdayName(date.weekday, Language::Russian);
    return true;
}

FormatOutcome ValueFormatter::formatGuidance(const GPSInfo& gps, Field& f) const {
    FormatOutcome out;
    const GeoPoint& target = f.state.targetWaypoint.data.position;
    // Both ends must be valid before a distance is taken. The distance is multiplied by a factor
    // from metres, so 2500 m with 0.001 becomes 00002.5.
    if (gps.position.isValid() && target.isValid()) {
        f.state.valueText = distanceText(f.state.unitFactor * gps.position.distanceTo(target));
        out.graphic = FormatOutcome::Graphic::GuidanceArrow;
    } else {
        f.state.valueText = kDistanceOverflow;
        out.graphic = FormatOutcome::Graphic::EraseArrow;
    }
    return out;
}

FormatOutcome ValueFormatter::formatTrack(const GPSInfo& gps, Field& f) const {
    FormatOutcome out;
    const TrackGuidance g = guidance_ ? guidance_->trackGuidance() : TrackGuidance{};
    // Returns before anything is written: text and captions stay, and no graphic is asked for.
    if (g.mode == TrackGuidance::Mode::Other)
        return out;
    // Erasing is set up front for both early returns below; only a track with points and a valid
    // position replaces it with the arrow.
    out.graphic = FormatOutcome::Graphic::EraseArrow;
    // The captions are written only in this branch; once the track has points they are left as
    // they are.
    if (!g.trackHasPoints) {
        f.state.valueText = kDistanceOverflow;
        const bool back = g.mode == TrackGuidance::Mode::TrackBack;
        f.state.captionEnglish = back ? "Track back" : "Track";
        f.state.captionRussian = back ? "Track back" : "Трек";
        return out;
    }
    if (!gps.position.isValid()) {
        f.state.valueText = kDistanceOverflow;
        return out;
    }
    f.state.valueText = distanceText(f.state.unitFactor * g.distanceMetres);
    out.graphic = FormatOutcome::Graphic::GuidanceArrow;
    return out;
}

// A meaning added here also needs a case in noValueText, or its text becomes empty while the
// notice is set. FlatCompass relies on that, since its reading sits in the unit label.
bool ValueFormatter::isLiveValue(int32_t id) {
    switch (id) {
    case MeaningId::Speed:
    case MeaningId::Course:
    case MeaningId::CourseText:
    case MeaningId::CourseCompass:
    case MeaningId::FlatCompass:
    case MeaningId::Variometer:
    case MeaningId::SatsInView:
    case MeaningId::SatsInUse:
    case MeaningId::Status:
    case MeaningId::UnionInformation:
        return true;
    default:
        return false;
    }
}

// The notice must be set before the call: the Status case dereferences it without a check, and
// formatValue tests it first.
std::string ValueFormatter::noValueText(int32_t id) const {
    const bool russian = language_ == Language::Russian;
    switch (id) {
    case MeaningId::Speed:
        return kNoSpeed;
    case MeaningId::Course:
        return std::string(kNoSpeed) + ValueTexts::kDegreeSign;
    case MeaningId::CourseText:
        return " ---  ";
    case MeaningId::CourseCompass:
        return std::string("---") + ValueTexts::kDegreeSign + "\n ---  ";
    case MeaningId::Variometer:
        return kNoVerticalSpeed;
    case MeaningId::SatsInView:
    case MeaningId::SatsInUse:
        return kNoSatellites;
    case MeaningId::Status:
        return russian ? noData_->russian : noData_->english;
    case MeaningId::UnionInformation:
        return russian ? "Использ. : --\nВидимые: --\nСтатус     :--"
                       : "In use      : --\nIn view    : --\nStatus      :--";
    default:
        return {};
    }
}

FormatOutcome ValueFormatter::formatValue(int32_t meaningId, const GPSInfo& gps,
                                          Field& f) const {
    FormatOutcome out;
    FieldState& s = f.state;
    // Runs before the switch, so stale record values are not shown. The returned outcome asks for
    // no graphic, so the compass meanings get no needle or strip from here.
    if (noData_ && isLiveValue(meaningId)) {
        s.valueText = noValueText(meaningId);
        // The dashes fill the same five characters as the course number in the normal case, and
        // the spaces after the sign match too, so the label keeps its length.
        if (meaningId == MeaningId::FlatCompass) {
            s.unitLabelEnglish = std::string(kNoSpeed) + ValueTexts::kDegreeSign + "     ";
            s.unitLabelRussian = s.unitLabelEnglish;
        }
        return out;
    }
    const CounterArea& c = s.counterArea;
    std::string& text = s.valueText;
    const double factor = s.unitFactor;
    switch (meaningId) {
    case MeaningId::Speed:
        // The record holds knots: 100 kn with the km/h factor is 185.185, shown as 185.2.
        text = speedText(factor * gps.speedKnots);
        break;
    case MeaningId::Altitude:
        text = altitudeText(gps.altitude, c.get(L::Altitude::shift), factor);
        break;
    case MeaningId::Course:
        text = CFormat::format("%05.1f%s", gps.course, ValueTexts::kDegreeSign);
        break;
    case MeaningId::Dop:
        text = CFormat::format("%02.1f", gps.hdop);
        break;
    case MeaningId::Longitude:
        text = coordinateText(gps.position, Coordinate::Longitude, "' ");
        break;
    case MeaningId::Latitude:
        text = coordinateText(gps.position, Coordinate::Latitude, "' ");
        break;
    case MeaningId::GpsTime: {
        bool ok = false;
        const CivilTime t = fixTime(gps, gmtFlag(f) != 0, ok);
        text = ok ? clockText(t) : std::string();
        break;
    }
    case MeaningId::GpsDate: {
        bool ok = false;
        const CivilTime t = fixTime(gps, gmtFlag(f) != 0, ok);
        text = ok ? dateText(t, c.get(L::GpsDate::dateOrder)) : std::string();
        // The check of ok comes first so that a failed conversion does not write the filler date's
        // weekday into the labels.
        out.repaintField = ok && applyWeekday(f, t);
        break;
    }
    case MeaningId::Status:
        text = ValueTexts::statusText(gps.fixMode);
        break;
    case MeaningId::SatsInView:
        text = CFormat::format("%.2d", gps.satellitesInView);
        break;
    case MeaningId::SatsInUse:
        text = CFormat::format("%.2d", gps.satellitesUsed);
        break;
    case MeaningId::AverageSpeed:
        // The mean is stored in knots like the live speed, so changing the unit needs no change to
        // the counter.
        text = speedText(factor * c.get(L::AverageSpeed::meanSpeed));
        break;
    case MeaningId::AverageSpeedWithStops:
        text = speedText(factor * c.get(L::AverageWithStops::meanSpeed));
        break;
    case MeaningId::MaxSpeed:
        text = speedText(factor * c.get(L::Maximum::maximum));
        break;
    case MeaningId::Sats:
    case MeaningId::Test:
    case MeaningId::Odometer2:
    case MeaningId::Odometer3:
    case MeaningId::AddWaypoint:
        text.clear();
        break;
    case MeaningId::TimeToAccel:
        text = secondsText(c.get(L::TimeToAccel::elapsed));
        break;
    case MeaningId::Odometer:
        text = odometerText(c.get(L::Odometer::distance), factor);
        break;
    case MeaningId::TravelTime:
        text = secondsText(c.get(L::TravelTime::elapsed));
        break;
    case MeaningId::CourseText: {
        // The language is the field's own option, not the interface language: 1 selects Russian
        // and other values English.
        const bool russian = c.get(L::CourseText::language) == 1;
        text = ValueTexts::compassPointOf(gps.course, russian ? Language::Russian
                                                              : Language::English);
        break;
    }
    case MeaningId::Time:
        text = clockText(clock_->localNow());
        break;
    case MeaningId::Date: {
        const CivilTime now = clock_->localNow();
        text = dateText(now, c.get(L::LocalDate::dateOrder));
        out.repaintField = applyWeekday(f, now);
        break;
    }
    case MeaningId::Variometer:
        // Five characters with zero padding, the sign included: 1.5 gives 01.50 and -0.5 gives
        // -0.50, each followed by a space.
        text = CFormat::format("%05.2f ", factor * gps.verticalSpeed);
        break;
    case MeaningId::Compass:
        text.clear();
        out.graphic = FormatOutcome::Graphic::Compass;
        break;
    case MeaningId::Coordinates:
        // The line break between the two coordinates is part of the longitude's suffix.
        text = coordinateText(gps.position, Coordinate::Longitude, " '\n") +
               coordinateText(gps.position, Coordinate::Latitude, "' ");
        break;
    case MeaningId::TimeAndDate: {
        const CivilTime now = clock_->localNow();
        const std::string date = dateText(now, c.get(L::LocalDate::dateOrder));
        // With no valid date order the field keeps its previous text, unlike a Date field, which
        // becomes empty.
        if (!date.empty())
            text = clockText(now) + "   \n" + date;
        break;
    }
    case MeaningId::GpsTimeAndDate: {
        bool ok = false;
        const CivilTime t = fixTime(gps, gmtFlag(f) != 0, ok);
        // A failed conversion is turned into an empty date, so one test covers both a missing time
        // and an unknown order; in either case the old text stays.
        const std::string date = ok ? dateText(t, c.get(L::GpsTimeAndDate::dateOrder)) : "";
        if (!date.empty())
            text = clockText(t) + "   \n" + date;
        break;
    }
    case MeaningId::MaxAltitude:
        // MaxSpeed and MaxAltitude share this counter entry, in knots for one and metres for the
        // other. No altitude shift is added here.
        text = maxAltitudeText(c.get(L::Maximum::maximum), factor);
        break;
    case MeaningId::MinTimeToAccel:
        // The minima come from the record rather than the field's counters, so fields of this
        // meaning show the same value.
        text = minimumText(gps.minAccelTime);
        break;
    case MeaningId::MinTravelTime:
        text = minimumText(gps.minTravelTime);
        break;
    case MeaningId::Waypoint:
        out = formatGuidance(gps, f);
        break;
    case MeaningId::CourseCompass:
        // The choice of language is stored, but the points stay English here.
        text = CFormat::format("%03.0f%s\n", gps.course, ValueTexts::kDegreeSign) +
               ValueTexts::compassPointOf(gps.course, Language::English);
        out.graphic = FormatOutcome::Graphic::SmallCompass;
        break;
    case MeaningId::FlatCompass:
        text.clear();
        // The course is shown through the unit label, the same in both languages, and the value
        // text stays empty. A course of 87.5 is padded with a space to five characters.
        s.unitFactor = 1.0;
        s.unitLabelEnglish = CFormat::format("%5.1f%s     ", gps.course, ValueTexts::kDegreeSign);
        s.unitLabelRussian = s.unitLabelEnglish;
        out.graphic = FormatOutcome::Graphic::FlatCompass;
        break;
    case MeaningId::Track:
        out = formatTrack(gps, f);
        break;
    case MeaningId::UnionInformation: {
        const char* pattern = language_ == Language::Russian
                                  ? "Использ. : %d\nВидимые: %d\nСтатус     :%s"
                                  : "In use      : %d\nIn view    : %d\nStatus      :%s";
        // The arguments follow the pattern's order, used satellites before those in view; both
        // language patterns must keep it.
        text = CFormat::format(pattern, gps.satellitesUsed, gps.satellitesInView,
                               ValueTexts::shortStatusText(gps.fixMode));
        break;
    }
    case MeaningId::StopWatch:
        text = stopWatchText(c.get(L::StopWatch::milliseconds));
        break;
    default:
        // Buttons keep their face text.
        break;
    }
    return out;
}

} // namespace korv
