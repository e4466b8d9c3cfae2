#pragma once

// Numbers of the texts of trip counters, their resets and target choices: the resource numbers they have always had where they had
// one, else numbered from 42000 on.
namespace korv::str {

// Questions asked before a counter is reset.
constexpr int ResetAverageSpeedQuestion = 42000;
constexpr int ResetAverageWithStopsQuestion = 42001;
constexpr int ResetMaxSpeedQuestion = 42002;
constexpr int ResetMaxAltitudeQuestion = 42003;
constexpr int ResetOdometerQuestion = 42004;
constexpr int ResetMinTravelTimeQuestion = 42005;
constexpr int ResetMinAccelTimeQuestion = 42006;
constexpr int ResetAllAverageSpeedsQuestion = 42010;
constexpr int ResetAllAveragesWithStopsQuestion = 42011;
constexpr int ResetAllAccelTimersQuestion = 42012;
constexpr int ResetAllTravelTimersQuestion = 42013;
constexpr int ResetAllOdometersQuestion = 42014;
constexpr int ResetAllMaxSpeedsQuestion = 42015;
constexpr int ResetAllMaxAltitudesQuestion = 42016;

// The value picker's caption and units label for each target or threshold.
constexpr int PickAccelTargetCaption = 42020;
constexpr int PickAccelTargetUnits = 42021;
constexpr int PickTravelTargetCaption = 42022;
constexpr int PickTravelTargetUnits = 42023;
constexpr int PickRestThresholdCaption = 42024;
constexpr int PickRestThresholdUnits = 42025;

} // namespace korv::str
