#pragma once

// A dashboard without a window for the counters' tests: the meaning table, a pool of fields,
// the position record, and the counters with their commands plugged into the pool's hooks.
// What the counters show is recorded: each format and draw with the field and its meaning.

#include "dashboard/ArmingMemory.h"
#include "dashboard/Field.h"
#include "dashboard/CounterCommands.h"
#include "dashboard/CounterDisplay.h"
#include "dashboard/CounterHooks.h"
#include "dashboard/FieldPool.h"
#include "dashboard/MeaningDefaults.h"
#include "dashboard/MeaningId.h"
#include "dashboard/MeaningTable.h"
#include "dashboard/RefreshSchedule.h"
#include "dashboard/ResetConfirmer.h"
#include "dashboard/TripCounters.h"
#include "dashboard/ValuePicker.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace countertest {

using korv::Field;
using L = korv::CounterLayout;
using M = korv::MeaningId;

struct Shown {
    enum Kind { Format, Draw };
    Kind kind;
    std::size_t field;
    int32_t meaning;
    bool operator==(const Shown&) const = default;
};

class RecordingDisplay : public korv::CounterDisplay {
public:
    void formatValue(Field& f, const GPSInfo&) override {
        shown.push_back({Shown::Format, f.index(), f.meaningId});
    }
    void draw(Field& f) override { shown.push_back({Shown::Draw, f.index(), f.meaningId}); }

    // The meanings formatted, in order, one entry per field.
    std::vector<int32_t> formattedMeanings() const {
        std::vector<int32_t> out;
        for (const Shown& s : shown)
            if (s.kind == Shown::Format)
                out.push_back(s.meaning);
        return out;
    }
    int count(Shown::Kind kind, std::size_t field) const {
        int n = 0;
        for (const Shown& s : shown)
            n += s.kind == kind && s.field == field;
        return n;
    }

    std::vector<Shown> shown;
};

// Counts the document's modified flag and anything else that goes past the counters.
class OuterHooks : public korv::FieldHooks {
public:
    void setModified() override { ++modified; }
    bool handleFieldCommand(Field&, int32_t command) override {
        passedOn.push_back(command);
        return false;
    }
    int modified = 0;
    std::vector<int32_t> passedOn;
};

// Answers reset questions from a queue (No once it is empty) and records what was asked.
class ScriptedConfirmer : public korv::ResetConfirmer {
public:
    bool confirm(int32_t textId) override {
        asked.push_back(textId);
        if (answers.empty())
            return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    std::deque<bool> answers;
    std::vector<int32_t> asked;
};

class ScriptedChooser : public korv::ValueChooser {
public:
    std::optional<int32_t> choose(const korv::ValueChoice& choice) override {
        offered.push_back(choice);
        return answer;
    }
    std::optional<int32_t> answer;
    std::vector<korv::ValueChoice> offered;
};

class CounterRig {
public:
    static constexpr korv::Rect kCell{0, 0, 80, 45};

    explicit CounterRig(std::size_t poolSize = 12) : pool(poolSize, table, defaults) {
        record.fixInterval = 1;
        record.minAccelTime = -1.0;
        record.minTravelTime = -1.0;
        record.status = 'A';
        pool.setHooks(&hooks);
        commands.setConfirmer(&confirmer);
        commands.setChooser(&chooser);
    }

    // Binds the next spare field of the pool to the meaning, as Change Meaning binds.
    Field& bind(int32_t meaning, uint32_t tapCommand = 33011) {
        Field& f = pool.field(next++);
        pool.bind(f, meaning, kCell, nullptr, Field::kNormal, tapCommand);
        return f;
    }

    void setPosition(double latitude, double longitude) { record.position.set(latitude, longitude); }

    // One second of a 1 s receiver: four timer ticks, the last of which polls the new fix.
    void fix(double speedKnots, double latitude, double longitude, double altitude = 0.0,
             int32_t flags = 0x02 | 0x10) {
        for (int i = 0; i < 4; ++i)
            schedule.tick();
        record.speedKnots = speedKnots;
        record.altitude = altitude;
        setPosition(latitude, longitude);
        schedule.afterPoll(flags);
    }

    korv::MeaningTable table;
    korv::MeaningDefaults defaults;
    korv::FieldPool pool;
    GPSInfo record;
    korv::ArmingMemory arming;
    RecordingDisplay display;
    korv::TripCounters counters{pool, record, arming, &display};
    korv::RefreshSchedule schedule{counters};
    ScriptedConfirmer confirmer;
    ScriptedChooser chooser;
    korv::CounterCommands commands{counters};
    OuterHooks outer;
    korv::CounterHooks hooks{counters, commands, &outer};

private:
    std::size_t next = 0;
};

} // namespace countertest
