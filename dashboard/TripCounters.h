#pragma once

#include "dashboard/ArmingMemory.h"
#include "dashboard/CounterDisplay.h"
#include "positioning/sentrel2.h"

#include <cstdint>

namespace korv {

class Field;
class FieldPool;

// The dashboard's refresh and the trip counters that live in the fields' states: average
// speeds, odometers, maxima, the acceleration and travel timers with the system-wide minima
// in the position record, and the stop-watch. A refresh takes the field's counter step with
// the record's current values, then has the value formatted and drawn (CounterDisplay); a
// field held down by the stylus is skipped.
class TripCounters {
public:
    static constexpr double kQuarterMile = 0.21708; // nautical miles (402 m)
    static constexpr const char* kQuarterMileEnglish = "1/4 mile        ";
    static constexpr const char* kQuarterMileRussian = "1/4 мили       ";

    // The pool, the record and the arming memory must outlive the counters; display may be
    // null (nothing is formatted or drawn).
    TripCounters(FieldPool& pool, GPSInfo& record, ArmingMemory& arming,
                 CounterDisplay* display = nullptr);

    void setDisplay(CounterDisplay* display);
    GPSInfo& record() { return record_; }
    FieldPool& pool() { return pool_; }
    ArmingMemory& arming() { return arming_; }

    // Every field bound to the meaning, in binding order; any meaning 0..61.
    void refresh(int32_t meaningId);
    // The field alone.
    void refresh(Field& field);

    // Drawing without a step: every field of the meaning, or one field.
    void redraw(int32_t meaningId);
    void redraw(Field& field);
    // Every travel field, with its caption set from its target first.
    void redrawTravelFields();

    // Every odometer field whose running flag is 1, one by one; stopped ones are not shown.
    void refreshRunningOdometers();

    // The steps of a fix (RMC) and of a position (GLL, GGA, RMC).
    void travelDistanceStep();
    void travelCompletionCheck();
    void accelerationCompletionCheck();
    // Starts a run of every timer at the first change of position after a standstill, then
    // remembers the record's speed and position.
    void armingCheck();

    // The stop-watch's tick: advance every running stop-watch by 250 ms and refresh those
    // whose whole second changed.
    void stopWatchTick();
    // True when at least one travel timer is armed.
    bool anyTravelArmed() const;

    // The document's modified flag (through the pool's hooks).
    void setModified();

private:
    void formatAndDraw(Field& field);
    void setTravelCaptions();
    void armAll(int32_t meaningId);

    FieldPool& pool_;
    GPSInfo& record_;
    ArmingMemory& arming_;
    CounterDisplay noDisplay_;
    CounterDisplay* display_;
};

} // namespace korv
