#pragma once

#include "app/core/DashboardModel.h"
#include "app/files/LayoutFile.h"
#include "app/core/NavigationHooks.h"
#include "app/core/PollingLoop.h"
#include "app/core/ReceiverLink.h"
#include "app/core/ReceiverPoll.h"
#include "app/files/SystemSettings.h"
#include "dashboard/ManualDeviceClock.h"
#include "navdata/RouteMap.h"
#include "recording/Recorders.h"
#include "platform/ScriptedPrompter.h"
#include "tools/trip/TripOptions.h"
#include "tools/trip/TripReport.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korv::trip {

// A recorded drive through the program's own model: the positioning library replays the log
// at its pace for a 250 ms poll, and the timer handler runs tick after tick without waiting,
// into a dashboard of the program's fields and counters. The local clock fields read the
// log's fix time, in UTC.
class TripReplay {
  public:
    using Reporter = std::function<void(const TripSnapshot&)>;

    explicit TripReplay(const TripOptions& options);
    ~TripReplay();
    TripReplay(const TripReplay&) = delete;
    TripReplay& operator=(const TripReplay&) = delete;

    // Reads the settings file, attaches the log and lays out the dashboard; false with the
    // reason when any of them fails.
    bool start(std::string& error);

    // Ticks until the log has ended; reports every `every` ticks and once at the end.
    void run(const Reporter& report);

    // Closes the recorders, then saves the dashboard and the settings when asked to; false
    // with the reason when one could not be written.
    bool finish(std::string& error);

    // What the recorders and the CSV logs told while recording (a file that could not be
    // written, a full disk).
    QStringList recorderMessages() const;
    const Recorders* recorders() const { return recorders_.get(); }

    int64_t ticks() const { return ticks_; }
    DashboardModel& model() { return *model_; }
    const std::vector<Field*>& fields() const { return fields_; }

  private:
    bool loadSettings(std::string& error);
    bool attachLog(std::string& error);
    bool layOut(std::string& error);
    bool startRecorders(std::string& error);
    bool saveSettings();
    TripSnapshot snapshot(bool final) const;
    // The last message the file operations showed.
    std::string lastMessage() const;

    TripOptions options_;
    ReceiverLink& link_;
    ManualDeviceClock clock_;
    GridSize grid_;
    std::unique_ptr<DashboardModel> model_;
    std::vector<Field*> fields_;
    ReceiverPoll poll_;
    ScriptedPrompter loopPrompter_;
    ScriptedPrompter recorderPrompter_;
    // The recorders' rules and the CSV logs' definitions: those of --settings, else the
    // defaults, with the rules of the command line.
    SystemSettings recording_;
    std::unique_ptr<Recorders> recorders_;
    std::unique_ptr<NavigationHooks> hooks_;
    ScriptedPrompter filePrompter_;
    std::unique_ptr<PollingLoop> loop_;
    // The settings read with --settings, and their route map, kept for --save-settings.
    std::optional<SystemSettings> settings_;
    RouteMap routeMap_;
    int64_t ticks_ = 0;
};

} // namespace korv::trip
