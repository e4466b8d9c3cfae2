#pragma once

#include "dashboard/DeviceClock.h"
#include "dashboard/TrackGuidance.h"
#include "positioning/sentrel2.h"
#include "resources/Language.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korv {

class Field;

// What formatting a field leaves for the view to do besides drawing its value text.
struct FormatOutcome {
    enum class Graphic {
        None,
        Compass,        // 20: the needle
        SmallCompass,   // 40: the small needle beside the text
        FlatCompass,    // 44: the strip
        GuidanceArrow,  // 38, 53: the arrow to the target
        EraseArrow,     // 38, 53: no target to point at; the old arrow goes
    };
    // The unit label changed (the weekday of a date field): the whole field is to be repainted.
    bool repaintField = false;
    Graphic graphic = Graphic::None;
};

// What the Status field says while no position arrives, in both languages.
struct NoDataNotice {
    std::string english;
    std::string russian;
    bool operator==(const NoDataNotice&) const = default;
};

// The second half of refresh: turns a field's counters and options and the position record
// into the field's value text (UTF-8, numbers always in the C locale). Texts of meanings that
// read the device's clock, the interface language or the route guidance take them from here.
class ValueFormatter {
public:
    explicit ValueFormatter(const DeviceClock& clock, Language language = Language::English,
                            const TrackGuidanceSource* guidance = nullptr)
        : clock_(&clock), language_(language), guidance_(guidance) {}

    void setClock(const DeviceClock& clock) { clock_ = &clock; }
    void setLanguage(Language language) { language_ = language; }
    Language language() const { return language_; }
    // Without a source the Track fields keep their texts.
    void setGuidance(const TrackGuidanceSource* guidance) { guidance_ = guidance; }

    // While set, the live values (speed, course, vertical speed, satellites) show no value and
    // the Status fields say why; the counters' texts are formatted as ever.
    void setNoData(std::optional<NoDataNotice> notice) { noData_ = std::move(notice); }
    const std::optional<NoDataNotice>& noData() const { return noData_; }
    static bool isLiveValue(int32_t meaningId);

    // Builds field.state.valueText for the meaning (and, for some meanings, the unit labels or
    // captions). Button meanings keep their text.
    FormatOutcome formatValue(int32_t meaningId, const GPSInfo& gps, Field& field) const;

    // The pieces, for callers that need one text alone.
    static std::string speedText(double value);          // value already in the display unit
    static std::string altitudeText(double metres, double shift, double factor);
    static std::string maxAltitudeText(double metres, double factor);
    static std::string odometerText(double nauticalMiles, double factor);
    static std::string distanceText(double value);       // Waypoint and Track, display unit
    static std::string dateText(const CivilTime& date, int32_t dateOrder); // empty: no order
    static std::string clockText(const CivilTime& time);
    static std::string stopWatchText(uint64_t milliseconds);

    // The overflow texts.
    static constexpr const char* kAltitudeOverflow = "------  ";
    static constexpr const char* kOdometerOverflow = "-------  ";
    static constexpr const char* kDistanceOverflow = "----------  ";
    // The live values while no position arrives.
    static constexpr const char* kNoSpeed = "---.-";
    static constexpr const char* kNoVerticalSpeed = "--.-- ";
    static constexpr const char* kNoSatellites = "--";

private:
    CivilTime fixTime(const GPSInfo& gps, bool utc, bool& ok) const;
    bool applyWeekday(Field& field, const CivilTime& date) const;
    FormatOutcome formatGuidance(const GPSInfo& gps, Field& field) const;
    FormatOutcome formatTrack(const GPSInfo& gps, Field& field) const;
    std::string noValueText(int32_t meaningId) const;

    const DeviceClock* clock_;
    Language language_;
    const TrackGuidanceSource* guidance_;
    std::optional<NoDataNotice> noData_;
};

} // namespace korv
