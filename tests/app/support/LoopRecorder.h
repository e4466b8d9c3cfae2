#pragma once

// Stand-ins for everything the timer handler drives, writing one line per call into one
// shared journal, and a poll that plays back a script, so that a test sees the order of the
// work of a tick.

#include "app/core/LoopDashboard.h"
#include "app/core/LoopHooks.h"
#include "app/core/PollSource.h"
#include "positioning/sentrel2.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace looptest {

using Journal = std::vector<std::string>;

class JournalDashboard : public korv::LoopDashboard {
  public:
    explicit JournalDashboard(Journal& journal) : journal_(journal) {}

    void updateMeaning(int32_t meaningId) override {
        journal_.push_back(std::to_string(meaningId));
    }
    void tickCounters() override { journal_.push_back("counters tick"); }
    void afterGll() override { journal_.push_back("GLL row"); }
    void afterGga() override {
        journal_.push_back("GGA row");
        if (record)
            verticalSpeedSeen = record->verticalSpeed;
    }
    void afterGsa() override { journal_.push_back("GSA row"); }
    void afterGsv() override { journal_.push_back("GSV row"); }
    void afterRmc() override { journal_.push_back("RMC row"); }

    // What the GGA row found in the record.
    const GPSInfo* record = nullptr;
    double verticalSpeedSeen = 0.0;

  private:
    Journal& journal_;
};

class JournalHooks : public korv::LoopHooks {
  public:
    explicit JournalHooks(Journal& journal) : journal_(journal) {}

    bool currentTrackLogging() const override { return logging; }
    void recordCurrentTrack(const GPSInfo&, bool endMark) override {
        journal_.push_back(endMark ? "current track end" : "current track");
    }
    void recordTrackBack(const GPSInfo&, bool endMark) override {
        journal_.push_back(endMark ? "track back end" : "track back");
    }
    void routeMapStep(const GPSInfo&, bool endMark) override {
        journal_.push_back(endMark ? "route map end" : "route map");
    }
    void csvTick(double seconds, bool /*positionReported*/) override {
        journal_.push_back("csv tick " + std::to_string(seconds).substr(0, 4));
    }
    void csvEnd() override { journal_.push_back("csv end"); }
    bool mapViewOpen() const override { return mapView; }
    void postToMapView(int32_t message) override {
        journal_.push_back("map view " + std::to_string(message));
    }

    bool logging = false;
    bool mapView = false;

  private:
    Journal& journal_;
};

// Each poll takes the next step of the script; an empty script reads nothing.
class ScriptedPoll : public korv::PollSource {
  public:
    struct Step {
        int32_t result;
        int32_t flags;
        std::function<void()> before; // changes the record as the parser would
    };

    explicit ScriptedPoll(Journal& journal) : journal_(journal) {}

    void add(int32_t result, int32_t flags, std::function<void()> before = {}) {
        steps_.push_back({result, flags, std::move(before)});
    }

    int32_t poll(int32_t& flags) override {
        journal_.push_back("poll");
        flags = 0;
        if (steps_.empty())
            return static_cast<int32_t>(0x80004005u);
        Step step = steps_.front();
        steps_.pop_front();
        if (step.before)
            step.before();
        flags = step.flags;
        return step.result;
    }
    bool replayLoops() const override { return loops; }

    bool loops = false;

  private:
    Journal& journal_;
    std::deque<Step> steps_;
};

} // namespace looptest
