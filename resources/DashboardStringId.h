#pragma once

// Numbers of the texts of value texts, units and the per-field options: the resource numbers they have always had where they had
// one, else numbered from 41000 on.
namespace korv::str {

// The value picker's labels for "Altitude...".
constexpr int AltitudeShiftCaption = 41000;
constexpr int AltitudeShiftUnits = 41001;

// Items the context menu adds for the time, date and Waypoint fields.
constexpr int MenuGmt = 41010;
constexpr int MenuLocalTime = 41011;
constexpr int MenuSetAsGpsTime = 41012;
constexpr int WaypointsPopup = 41013;

// "Set As GPS Time" when the system refuses to set its clock.
constexpr int ClockNotSetCaption = 41020;
constexpr int ClockNotSet = 41021;

// The Status field while no position arrives: why, when it is known. %1 the port's name, %2
// the device it opens; %1 of the replay the log file's path.
constexpr int StatusNoData = 41030;
constexpr int StatusNoReceiver = 41031;
constexpr int StatusNoReceiverFirstStart = 41032;
constexpr int StatusReplayNotStarted = 41033;

} // namespace korv::str
