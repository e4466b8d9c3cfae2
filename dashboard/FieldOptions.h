#pragma once

#include "dashboard/DeviceClock.h"
#include "dashboard/UnitChoice.h"
#include "dashboard/ValuePicker.h"
#include "positioning/sentrel2.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korv {

class Field;
class RouteMap;

// The per-field option commands of the fields' context menus: units, the altitude shift, the
// date order, GMT or local time, the course language, the target waypoint, "Set As GPS Time"
// and the two editors. FieldHooks::handleFieldCommand forwards a field's commands here; the
// menus ask it which items to show, check and grey. Counter commands are not handled here.
class FieldOptions {
public:
    struct Commands {
        static constexpr int32_t kAltitudeShift = 33131;        // "Altitude..."
        static constexpr int32_t kAltitudeAsSea = 33134;        // "As sea"
        static constexpr int32_t kCurrentAltitudeToZero = 33139;
        static constexpr int32_t kMonthFirst = 33248;           // "MM-dd-yyyy"
        static constexpr int32_t kDayFirst = 33249;             // "dd-MM-yyyy"
        static constexpr int32_t kGmt = 33258;
        static constexpr int32_t kLocalTime = 33255;
        static constexpr int32_t kCourseInEnglish = 32917;
        static constexpr int32_t kCourseInRussian = 32912;
        static constexpr int32_t kSetAsGpsTime = 32935;
        static constexpr int32_t kWaypointEditor = 33059;
        static constexpr int32_t kTrackEditor = 33185;
        static constexpr int32_t kFirstWaypoint = 3000; // + index in the waypoint list
        static constexpr int32_t kWaypointsOffered = 400;
    };
    // Settings sheet pages the editors open.
    static constexpr int kWaypointsPage = 3;
    static constexpr int kTrackPage = 4;
    // Time-bearing sentences (GLL, GGA, RMC) that make the fix time worth setting the clock to.
    static constexpr int32_t kTimeSentences = 0x13;

    // What the commands act on besides the field. Null members disable the commands that
    // need them.
    struct Sources {
        GPSInfo* gps = nullptr;
        const RouteMap* routeMap = nullptr;
        DeviceClock* clock = nullptr;
        ValueChooser* picker = nullptr; // the value picker dialog
        // The sentence flags accumulated since the source was attached (ReceiverLink).
        std::function<int32_t()> sentenceFlags;
    };

    // What the commands ask of the program beyond the field's hooks.
    class Host {
    public:
        virtual ~Host() = default;
        virtual void openSettingsPage(int /*pageIndex*/) {}
        // The system refused to set its clock (str::ClockNotSet tells the user).
        virtual void clockRefused() {}
    };

    explicit FieldOptions(Sources sources, Host* host = nullptr);

    // True when the command is one of the option commands of the field's meaning (unit
    // commands count for any field) and was carried out or rightly ignored.
    bool handleCommand(Field& field, int32_t command);

    // Menu state. 0 where the field's meaning has no such item.
    // The one time-zone item offered: "GMT" while the field shows local time, else "Local time".
    static int32_t timeZoneItem(const Field& field);
    // The one course-language item offered: the language not in use.
    static int32_t courseLanguageItem(const Field& field);
    // The date-order item carrying the check mark.
    static int32_t checkedDateOrderItem(const Field& field);
    bool canSetAsGpsTime() const;

    struct WaypointItem {
        int32_t command;
        std::string text; // "%s %s" of name and symbol
        bool checked;     // the field's target
    };
    struct WaypointMenu {
        bool inSubmenu = false; // more than 4 points: a popup "Waypoints" (str::WaypointsPopup)
        std::vector<WaypointItem> items;
    };
    // Only for a Waypoint field with points in the list; points without a valid position and
    // points from index 400 on are not offered.
    WaypointMenu waypointMenu(const Field& field) const;

    // The question "Altitude..." asks for the field.
    static ValueChoice altitudeShiftChoice(const Field& field);

    static bool showsGmt(const Field& field);

private:
    void applyUnit(Field& field, const UnitChoice& unit);
    void setAndRefresh(Field& field, const std::function<void()>& change);
    bool handleAltitude(Field& field, int32_t command);
    bool handleTimeOptions(Field& field, int32_t command);
    bool handleCourseLanguage(Field& field, int32_t command);
    bool handleWaypoint(Field& field, int32_t command);
    void setAsGpsTime();

    Sources sources_;
    Host noHost_;
    Host* host_;
};

} // namespace korv
