#pragma once

#include "app/core/TrackBackRecorder.h"
#include "dashboard/ButtonActions.h"
#include "map/FixDispatcher.h"
#include "map/QuitRoute.h"
#include "map/RouteGuidance.h"
#include "map/TrackFields.h"
#include "navfiles/FileContext.h"

#include <QPointF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

struct GPSInfo;

namespace korv {

class DashboardModel;
class Prompter;
class RouteMap;
class SoundPlayer;
class TrackRecorder;
struct RecordingRules;

// Route guidance as one program run has it: both guides feeding the dashboard's Track fields,
// the fix dispatch with its proximity sounds, and the quit route with its track back recorded
// by the track-back recorder into the temporary file and read back by the track file reader.
class GuidanceParts {
public:
    struct Sources {
        RouteMap& routeMap;
        const GPSInfo& record;
        DashboardModel& dashboard;
        TrackRecorder& trackBackRecorder;
        RecordingRules& trackBackRules;
        SoundPlayer& player;
        FileContext files;
        QString quitRoutePath;     // the temporary file of the way out
        const double& tunnelWidth; // the settings' own value, read at every fix
    };

    explicit GuidanceParts(Sources sources);
    ~GuidanceParts();
    GuidanceParts(const GuidanceParts&) = delete;
    GuidanceParts& operator=(const GuidanceParts&) = delete;

    // The end of the program's start: track back off, which deletes a file an earlier run left.
    // The guides' tracks were emptied when the parts were made.
    void startUp();
    // The loop's route-map step; false when the fix was not dispatched.
    bool step(const GPSInfo& fix, bool endMark);
    // The six route buttons; false for any other action.
    bool run(ButtonAction action);
    // Reads a track file of any kind into the orientating track, in place of what it held.
    bool loadOrientatingTrack(const QString& path, Prompter* prompter);

    // East and north metres from the fix to the Track fields' target, when there is one.
    std::optional<QPointF> trackTargetOffset() const;

    RouteGuidance& guidance() { return guidance_; }
    FixDispatcher& dispatcher() { return dispatcher_; }
    QuitRoute& quitRoute() { return *quit_; }

    // The Track fields' caption goes red or black; called before they are refreshed.
    std::function<void(bool marked)> onCaptionMarked;
    // After every fix the dispatch handled.
    std::function<void()> onDispatched;

private:
    class Fields;

    RouteMap& routeMap_;
    const GPSInfo& record_;
    DashboardModel& dashboard_;
    FileContext files_;
    const double& tunnelWidth_;
    RouteGuidance guidance_;
    std::unique_ptr<Fields> fields_;
    FixDispatcher dispatcher_;
    TrackBackRecorder wayOut_;
    std::unique_ptr<QuitRoute> quit_;
};

} // namespace korv
