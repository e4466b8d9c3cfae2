/*
 * Answers two questions about tap commands: whether a command binds a tap action, and which one a
 * button meaning records. Both answers come from the same constant table, so a new button pair
 * added there reaches both lookups.
 */
#include "dashboard/FieldCommands.h"

#include "dashboard/MeaningId.h"

#include <algorithm>
#include <array>
#include <utility>

namespace korv {

namespace {

// Button meaning -> the tap command its Make Button command records.
constexpr std::array<std::pair<int32_t, int32_t>, 24> kButtonTaps = {{
    {MeaningId::ResetAverageSpeed, 33007},
    {MeaningId::ResetOdometer, 33016},
    {MeaningId::ResetAverageWithStops, 33008},
    {MeaningId::ResetTravelTime, 33009},
    {MeaningId::ResetTimeToAccel, 33010},
    {MeaningId::ResetMinTimeToAccel, 33015},
    {MeaningId::ResetMinTravelTime, 33014},
    {MeaningId::ResetMaxSpeed, 33012},
    {MeaningId::ResetMaxAltitude, 33013},
    {MeaningId::AddWaypoint, 33105},
    {MeaningId::SettingsButton, 33158},
    {MeaningId::FullScreenButton, 33162},
    {MeaningId::EraserButton, 33165},
    {MeaningId::PenButton, 33167},
    {MeaningId::ChangeLayoutsButton, 33169},
    {MeaningId::TrackModeButton, 33171},
    {MeaningId::DayNightButton, 33175},
    {MeaningId::ExitButton, 33177},
    {MeaningId::QuitRouteButton, 33199},
    {MeaningId::StopWritingButton, 33200},
    {MeaningId::GoBackButton, 33201},
    {MeaningId::OrientateMainTrackButton, 33205},
    {MeaningId::ContinueWritingButton, 33206},
    {MeaningId::DeleteTrackBackButton, 33208},
}};

// The counters' own tap commands (33007-33016, with 33011 for none) and the stop-watch's.
constexpr int32_t kFirstCounterTap = 33007;
constexpr int32_t kLastCounterTap = 33016;
constexpr int32_t kStopWatchTap = 33315;

} // namespace

// The counter range includes 33011, so the command that removes a tap action counts as a binding
// too.
bool FieldCommands::isTapBinding(int32_t command) {
    if (command >= kFirstCounterTap && command <= kLastCounterTap)
        return true;
    if (command == kStopWatchTap)
        return true;
    // The nine counter resets in the table have already passed the range test; this search matters
    // for the rest, such as 33105.
    return std::any_of(kButtonTaps.begin(), kButtonTaps.end(),
                       [command](const auto& entry) { return entry.second == command; });
}

// The 0 for an unknown meaning is itself no tap binding, so it cannot be mistaken for a command.
int32_t FieldCommands::buttonTapCommand(int32_t meaningId) {
    for (const auto& [meaning, tap] : kButtonTaps) {
        if (meaning == meaningId)
            return tap;
    }
    return 0;
}

} // namespace korv
