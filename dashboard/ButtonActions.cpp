/*
 * Turns the tap commands of buttons into actions that the host runs. A command found in the table
 * yields a callback for the field; one that is not found goes on to the next hooks through the
 * base class.
 */
#include "dashboard/ButtonActions.h"

#include <array>
#include <utility>

namespace korv {

namespace {

// The size must equal the number of rows: a spare element would be {0, AddWaypoint} and make
// command 0 match.
constexpr std::array<std::pair<int32_t, ButtonAction>, 15> kActions = {{
    {33105, ButtonAction::AddWaypoint},
    {33158, ButtonAction::Settings},
    {33162, ButtonAction::FullScreen},
    {33165, ButtonAction::Eraser},
    {33167, ButtonAction::Pen},
    {33169, ButtonAction::ChangeLayouts},
    {33171, ButtonAction::TrackMode},
    {33175, ButtonAction::DayNight},
    {33177, ButtonAction::Exit},
    {33199, ButtonAction::QuitRoute},
    {33200, ButtonAction::StopWriting},
    {33201, ButtonAction::GoBack},
    {33205, ButtonAction::OrientateMainTrack},
    {33206, ButtonAction::ContinueWriting},
    {33208, ButtonAction::DeleteTrackBack},
}};

} // namespace

std::optional<ButtonAction> ButtonActions::actionFor(int32_t tapCommand) {
    for (const auto& [command, action] : kActions) {
        if (command == tapCommand)
            return action;
    }
    return std::nullopt;
}

// The first page is number 0, so callers must test whether a page is present, not its value.
std::optional<int> ButtonActions::settingsPage(ButtonAction action) {
    if (action == ButtonAction::AddWaypoint)
        return kAddWaypointPage;
    if (action == ButtonAction::Settings)
        return kFirstPage;
    return std::nullopt;
}

TapAction ButtonActions::tapActionFor(Field& field, int32_t command) {
    const std::optional<ButtonAction> action = actionFor(command);
    if (!action)
        return ForwardingHooks::tapActionFor(field, command);
    // The callback holds a pointer to this object, which must therefore outlive it.
    return [this, a = *action] { host_.run(a); };
}

} // namespace korv
