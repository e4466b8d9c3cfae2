/*
 * Advances the counters kept in the fields' states and passes the fields to the display. refresh
 * is the central path: it accumulates from the record, then formats and draws, while redraw only
 * draws. Timers go through a cycle: armingCheck zeroes and arms them, refreshes let them count,
 * and the completion checks store a better time in the record and disarm them. Stop-watches
 * advance by their own tick.
 */
#include "dashboard/TripCounters.h"

#include "dashboard/Field.h"
#include "dashboard/Meaning.h"
#include "dashboard/CounterStep.h"
#include "dashboard/FieldPool.h"
#include "dashboard/MeaningId.h"

#include <vector>

namespace korv {

namespace {

using L = CounterLayout;

constexpr uint64_t kStopWatchTickMs = 250;

// The lists can change under a refresh (a display that rebinds fields), so work on a copy.
std::vector<Field*> snapshot(const FieldPool& pool, int32_t meaningId) {
    // Copies the pointers only; the fields themselves have to stay alive until the caller's loop
    // is done.
    return pool.fieldsOf(meaningId);
}

} // namespace

TripCounters::TripCounters(FieldPool& pool, GPSInfo& record, ArmingMemory& arming,
                           CounterDisplay* display)
    : pool_(pool), record_(record), arming_(arming), display_(display ? display : &noDisplay_) {}

void TripCounters::setDisplay(CounterDisplay* display) {
    // Null selects the built-in noDisplay_, so display_ can be used without a null test.
    display_ = display ? display : &noDisplay_;
}

void TripCounters::refresh(int32_t meaningId) {
    for (Field* f : snapshot(pool_, meaningId))
        refresh(*f);
}

void TripCounters::refresh(Field& field) {
    // A pressed field misses the accumulation as well as the drawing.
    if (field.pressed || !field.hasMeaning())
        return;
    // Comes before formatting so that the text shows the value just reached.
    CounterStep::accumulate(field.state.counterArea, field.meaningId, record_);
    formatAndDraw(field);
}

void TripCounters::formatAndDraw(Field& field) {
    display_->formatValue(field, record_);
    display_->draw(field);
}

void TripCounters::redraw(int32_t meaningId) {
    for (Field* f : snapshot(pool_, meaningId))
        redraw(*f);
}

void TripCounters::redraw(Field& field) {
    display_->draw(field);
}

void TripCounters::redrawTravelFields() {
    setTravelCaptions();
    redraw(MeaningId::TravelTime);
}

void TripCounters::setTravelCaptions() {
    for (Field* f : pool_.fieldsOf(MeaningId::TravelTime)) {
        FieldState& s = f->state;
        // An exact comparison of doubles: a target that differs in its last digit gets the
        // meaning's own name as caption.
        if (s.counterArea.get(L::TravelTime::travelTarget) == kQuarterMile) {
            s.captionEnglish = kQuarterMileEnglish;
            s.captionRussian = kQuarterMileRussian;
        } else if (f->meaning) {
            s.captionEnglish = f->meaning->nameEnglish;
            s.captionRussian = f->meaning->nameRussian;
        }
    }
}

void TripCounters::refreshRunningOdometers() {
    for (Field* f : snapshot(pool_, MeaningId::Odometer)) {
        if (f->state.counterArea.get(L::Odometer::running) == 1)
            refresh(*f);
    }
}

// Works on the area directly and not through refresh, so pressed fields gain distance too and
// nothing is drawn.
void TripCounters::travelDistanceStep() {
    for (Field* f : snapshot(pool_, MeaningId::TravelTime))
        CounterStep::travelDistance(f->state.counterArea, record_);
}

void TripCounters::travelCompletionCheck() {
    for (Field* f : snapshot(pool_, MeaningId::TravelTime)) {
        CounterArea& area = f->state.counterArea;
        if (!CounterStep::travelCovered(area))
            continue;
        const double elapsed = area.get(L::TravelTime::elapsed);
        // -1.0 means no best time yet. From there 14.2 is stored, a later 15.0 leaves it alone and
        // 13.9 replaces it.
        if (record_.minTravelTime == -1.0 || elapsed < record_.minTravelTime) {
            record_.minTravelTime = elapsed;
            setModified();
        }
        refresh(MeaningId::MinTravelTime);
        // When the last armed field is cleared, anyTravelArmed turns false and the timer tick
        // stops refreshing the travel timers.
        area.set(L::TravelTime::armed, 0);
    }
}

void TripCounters::accelerationCompletionCheck() {
    for (Field* f : snapshot(pool_, MeaningId::TimeToAccel)) {
        CounterArea& area = f->state.counterArea;
        if (!CounterStep::accelerationReached(area, record_))
            continue;
        const double elapsed = area.get(L::TimeToAccel::elapsed);
        if (record_.minAccelTime == -1.0 || elapsed < record_.minAccelTime)
            record_.minAccelTime = elapsed;
        refresh(MeaningId::MinTimeToAccel);
        area.set(L::TimeToAccel::armed, 0);
    }
}

// Restarts the timers of a meaning. Pass only TimeToAccel or TravelTime: any other number falls
// into the TravelTime slots and would write them into an unrelated area.
void TripCounters::armAll(int32_t meaningId) {
    const CounterSlot<double> elapsed =
        meaningId == MeaningId::TimeToAccel ? L::TimeToAccel::elapsed : L::TravelTime::elapsed;
    const CounterSlot<int32_t> armed =
        meaningId == MeaningId::TimeToAccel ? L::TimeToAccel::armed : L::TravelTime::armed;
    for (Field* f : snapshot(pool_, meaningId)) {
        f->state.counterArea.set(elapsed, 0.0);
        f->state.counterArea.set(armed, 1);
    }
    // Set before the refresh below, which draws the fields.
    if (meaningId == MeaningId::TravelTime)
        setTravelCaptions();
    refresh(meaningId);
}

void TripCounters::armingCheck() {
    if (arming_.runStarts(record_)) {
        armAll(MeaningId::TimeToAccel);
        armAll(MeaningId::TravelTime);
    }
    // Runs at every check, whether or not a run started, and after runStarts, which would
    // otherwise meet a memory already holding the current record.
    arming_.remember(record_);
}

// Works in two passes, so every running watch has advanced before the first refresh hands control
// to the display. The second pass refreshes a watch only when its whole second changes: 750 to
// 1000 gives 0 and 1 and is drawn, 1000 to 1250 gives 1 and 1 and is not.
void TripCounters::stopWatchTick() {
    const std::vector<Field*> watches = snapshot(pool_, MeaningId::StopWatch);
    auto running = [](const Field* f) {
        return f->state.counterArea.get(L::StopWatch::running) == 1;
    };
    for (Field* f : watches) {
        if (!running(f))
            continue;
        CounterArea& area = f->state.counterArea;
        const uint64_t now = area.get(L::StopWatch::milliseconds);
        area.set(L::StopWatch::previousMilliseconds, now);
        area.set(L::StopWatch::milliseconds, now + kStopWatchTickMs);
    }
    for (Field* f : watches) {
        // A watch stopped right after going from 750 to 1000 keeps both values; without this test
        // it would be refreshed on every tick.
        if (!running(f))
            continue;
        const CounterArea& area = f->state.counterArea;
        if (area.get(L::StopWatch::milliseconds) / 1000 !=
            area.get(L::StopWatch::previousMilliseconds) / 1000)
            refresh(*f);
    }
}

bool TripCounters::anyTravelArmed() const {
    // Walks the pool's list without a copy, since nothing in the loop can rebind fields.
    for (const Field* f : pool_.fieldsOf(MeaningId::TravelTime)) {
        if (f->state.counterArea.get(L::TravelTime::armed) == 1)
            return true;
    }
    return false;
}

void TripCounters::setModified() {
    pool_.hooks().setModified();
}

} // namespace korv
