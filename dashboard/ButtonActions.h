#pragma once

#include "dashboard/ForwardingHooks.h"

#include <cstdint>
#include <optional>

namespace korv {

// What a tool-bar or route button does when tapped. The program carries these out (the
// settings sheet, the frame's modes, the track back); the dashboard only binds them.
enum class ButtonAction {
    AddWaypoint,        // the settings sheet at its Add Waypoint page, then a repaint
    Settings,           // the settings sheet at its first page, then a repaint
    FullScreen,         // full-screen and regular mode in turn
    Eraser,             // eraser mode on or off (and pen off)
    Pen,                // pen mode on or off (and eraser off)
    ChangeLayouts,      // the main frame's Change Layouts command
    TrackMode,          // the map
    DayNight,           // day and night colours in turn
    Exit,               // closes the main window
    QuitRoute,
    StopWriting,        // stops writing the track back
    GoBack,             // along the track back
    OrientateMainTrack,
    ContinueWriting,    // writes the track back again
    DeleteTrackBack,
};

// Carries out the button actions; the program implements it, tests record.
class ButtonHost {
public:
    virtual ~ButtonHost() = default;
    virtual void run(ButtonAction action) = 0;
};

// Field hooks that bind the buttons' tap actions: a tap command of a tool-bar or route button
// (33105, 33158, 33162, 33165, 33167, 33169, 33171, 33175, 33177, 33199, 33200, 33201, 33205,
// 33206, 33208) binds the action to the field; any other goes on to the next hooks.
class ButtonActions : public ForwardingHooks {
public:
    static constexpr int kAddWaypointPage = 8;
    static constexpr int kFirstPage = 0;

    explicit ButtonActions(ButtonHost& host, FieldHooks* next = nullptr)
        : ForwardingHooks(next), host_(host) {}

    static std::optional<ButtonAction> actionFor(int32_t tapCommand);
    // The settings page an action opens, for those that open one.
    static std::optional<int> settingsPage(ButtonAction action);

    TapAction tapActionFor(Field& field, int32_t command) override;

private:
    ButtonHost& host_;
};

} // namespace korv
