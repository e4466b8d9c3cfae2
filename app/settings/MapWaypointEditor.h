#pragma once

#include "map/WaypointEditing.h"
#include "waypoints/WaypointEditor.h"

#include <functional>

class QWidget;

namespace korv {

class FileChooser;
class Prompter;
class Track;
class VoiceControl;
struct WaypointSession;

// The "Edit Waypoint" dialog as the map's menu opens it on the waypoint list: a new waypoint
// at a place of the map, or the waypoint at an index. An edit closed with OK sets the
// waypoints-changed flag.
class MapWaypointEditor : public WaypointEditing {
public:
    struct Parts {
        Track& waypoints;
        WaypointSession& session;
        Prompter& prompter;
        FileChooser& chooser;
        VoiceControl* voice = nullptr;
        // The current fix: the new point's time.
        std::function<CaptureFix()> fix;
        QWidget* parent = nullptr;
    };

    explicit MapWaypointEditor(Parts parts);

    bool addAt(const GeoPoint& position) override;
    bool edit(std::size_t index) override;

private:
    bool run(WaypointEditor& editor);
    CaptureFix fix() const;

    Parts parts_;
};

} // namespace korv
