/*
 * Carries out menu and tap commands on counter fields by writing their counter areas and then
 * having TripCounters refresh or redraw what is shown. A menu command is first matched against the
 * field's meaning, then goes to a single reset, a start or stop, or a target choice. A tap command
 * becomes a bound action that later runs either the same menu reset or a reset of all fields of a
 * meaning. Resets that ask do so through one shared question step. The minima are the exception to
 * per-field storage: they live in the position record that TripCounters holds.
 */
#include "dashboard/CounterCommands.h"

#include "dashboard/Field.h"
#include "dashboard/FieldCommands.h"
#include "dashboard/FieldPool.h"
#include "dashboard/MeaningId.h"
#include "dashboard/ResetConfirmer.h"
#include "dashboard/TripCounters.h"
#include "dashboard/ValuePicker.h"
#include "geo/CFormat.h"
#include "resources/CounterStringId.h"

namespace korv {

namespace {

using L = CounterLayout;
using M = MeaningId;

// 54 knots is 54 * 1.852 = 100.008 km/h. A whole number suits CounterStep::accelerationReached,
// which compares the truncated speed with the target.
constexpr double kAccelTo100Knots = 54.0;
// Zero-padded to five characters with one decimal: a cleared mean reads 000.0 and 87.3 reads
// 087.3.
constexpr const char* kAverageFormat = "%05.1f";
constexpr const char* kOdometerClearedText = "0.00";

// The text an average shows right after a reset, until its next refresh.
std::string averageText(const FieldState& s, CounterSlot<double> mean) {
    // The area keeps knots; the unit factor is applied to the text alone, so a change of unit
    // needs no change to the stored mean.
    return CFormat::format(kAverageFormat, s.unitFactor * s.counterArea.get(mean));
}

// Mean and seconds have to be cleared together, because addToMean weighs the old mean by its
// seconds. With 3600 s left over, a first sample of 60 knots for 1 s would give 60 / 3601, about
// 0.017, instead of 60.
void clearAverage(FieldState& s) {
    s.counterArea.set(L::AverageSpeed::meanSpeed, 0.0);
    s.counterArea.set(L::AverageSpeed::countedSeconds, 0);
}

// The rest threshold stays, as it is a setting and not part of the count.
void clearAverageWithStops(FieldState& s) {
    s.counterArea.set(L::AverageWithStops::meanSpeed, 0.0);
    s.counterArea.set(L::AverageWithStops::countedSeconds, 0);
    s.counterArea.set(L::AverageWithStops::stopSeconds, 0);
}

// The running flag stays, so a running odometer goes on counting from zero.
void clearOdometer(FieldState& s) {
    s.counterArea.set(L::Odometer::meanSpeed, 0.0);
    s.counterArea.set(L::Odometer::countedSeconds, 0);
    s.counterArea.set(L::Odometer::distance, 0.0);
}

// Also disarms the run, while the target stays. The travel run's mean and distance are not
// cleared, but with elapsed at 0 a later travelDistance step gives the old mean no weight and
// stores a distance of 0.
void clearTimer(FieldState& s, int32_t meaningId) {
    if (meaningId == M::TimeToAccel) {
        s.counterArea.set(L::TimeToAccel::elapsed, 0.0);
        s.counterArea.set(L::TimeToAccel::armed, 0);
    } else {
        s.counterArea.set(L::TravelTime::elapsed, 0.0);
        s.counterArea.set(L::TravelTime::armed, 0);
    }
}

// The question of a single reset and of a reset of all fields of the meaning.
int32_t singleQuestion(int32_t meaningId) {
    // The two timers and the stop-watch have no entry because their single resets do not ask.
    switch (meaningId) {
    case M::AverageSpeed: return str::ResetAverageSpeedQuestion;
    case M::AverageSpeedWithStops: return str::ResetAverageWithStopsQuestion;
    case M::MaxSpeed: return str::ResetMaxSpeedQuestion;
    case M::MaxAltitude: return str::ResetMaxAltitudeQuestion;
    case M::Odometer: return str::ResetOdometerQuestion;
    case M::MinTravelTime: return str::ResetMinTravelTimeQuestion;
    case M::MinTimeToAccel: return str::ResetMinAccelTimeQuestion;
    default: return 0;
    }
}

// This list also decides what resetAll accepts: a meaning that yields 0 is refused there.
int32_t allQuestion(int32_t meaningId) {
    switch (meaningId) {
    case M::AverageSpeed: return str::ResetAllAverageSpeedsQuestion;
    case M::AverageSpeedWithStops: return str::ResetAllAveragesWithStopsQuestion;
    case M::TimeToAccel: return str::ResetAllAccelTimersQuestion;
    case M::TravelTime: return str::ResetAllTravelTimersQuestion;
    case M::Odometer: return str::ResetAllOdometersQuestion;
    case M::MaxSpeed: return str::ResetAllMaxSpeedsQuestion;
    case M::MaxAltitude: return str::ResetAllMaxAltitudesQuestion;
    default: return 0;
    }
}

bool runsAndStops(int32_t meaningId) {
    return meaningId == M::Odometer || meaningId == M::StopWatch;
}

} // namespace

// The confirmer and chooser are borrowed and may be null; the counters are held by reference and
// must outlive this object.
CounterCommands::CounterCommands(TripCounters& counters, ResetConfirmer* confirmer,
                                 ValueChooser* chooser)
    : counters_(counters), confirmer_(confirmer), chooser_(chooser) {}

// The switch is tested first, so with confirmation off a reset goes through even when there is no
// confirmer.
bool CounterCommands::ask(int32_t textId) {
    if (!confirmResets_)
        return true;
    return confirmer_ && confirmer_->confirm(textId);
}

// The result tells whether the command belonged to the field, not whether anything changed: a
// declined question or a cancelled choice still returns true. False lets CounterHooks offer the
// command to the next hooks.
bool CounterCommands::handleCommand(Field& f, int32_t command) {
    const int32_t m = f.meaningId;
    switch (command) {
    case kResetAverageSpeed:
        if (m != M::AverageSpeed)
            return false;
        resetAverageSpeed(f);
        counters_.setModified();
        return true;
    case kResetAverageWithStops:
        if (m != M::AverageSpeedWithStops)
            return false;
        resetAverageWithStops(f);
        counters_.setModified();
        return true;
    case kSetRestThreshold:
    case kChooseAccelTarget:
    case kChooseTravelTarget:
        // Here the picker decides whether the command fits the field, in place of a comparison of
        // meanings.
        if (!ValuePicker::choiceFor(f, command))
            return false;
        choose(f, command);
        return true;
    case kResetMaxSpeed:
    case kResetMaxAltitude:
        // Both maxima use the same slot, so the command has to be matched to its own meaning or it
        // would clear the other kind.
        if (m != (command == kResetMaxSpeed ? M::MaxSpeed : M::MaxAltitude))
            return false;
        resetMaximum(f);
        return true;
    case kResetOdometer:
    case kStartOdometer:
    case kStopOdometer:
        if (m != M::Odometer)
            return false;
        if (command == kResetOdometer)
            resetOdometer(f);
        else
            setRunning(f, command == kStartOdometer);
        return true;
    case kAccelTo100:
    case kResetAccelTimer:
        if (m != M::TimeToAccel)
            return false;
        if (command == kResetAccelTimer) {
            resetTimer(f);
        } else {
            // Only the target changes; a run in progress keeps its elapsed time and stays armed.
            f.state.counterArea.set(L::TimeToAccel::accelTarget, kAccelTo100Knots);
            counters_.setModified();
        }
        return true;
    case kQuarterMile:
    case kResetTravelTimer:
        if (m != M::TravelTime)
            return false;
        if (command == kResetTravelTimer) {
            resetTimer(f);
        } else {
            f.state.counterArea.set(L::TravelTime::travelTarget, TripCounters::kQuarterMile);
            counters_.redrawTravelFields();
            counters_.setModified();
        }
        return true;
    case kResetMinAccelTime:
    case kResetMinTravelTime: {
        const int32_t minimum = command == kResetMinAccelTime ? M::MinTimeToAccel : M::MinTravelTime;
        if (m != minimum)
            return false;
        resetMinimum(minimum);
        return true;
    }
    case kStartStopWatch:
    case kStopStopWatch:
    case kResetStopWatch:
        if (m != M::StopWatch)
            return false;
        if (command == kResetStopWatch) {
            resetStopWatch(f);
            // Needed for the reset alone, since setRunning marks the change itself for a
            // stop-watch.
            counters_.setModified();
        } else {
            setRunning(f, command == kStartStopWatch);
        }
        return true;
    default:
        return false;
    }
}

// Tap commands lie in one range, 33007 to 33016, from which kNoTapAction is taken out; the binding
// command 33315 lies outside it and is tested separately.
bool CounterCommands::isCounterTap(int32_t command) {
    return (command >= kTapAverageSpeed && command <= kTapStartStop && command != FieldCommands::kNoTapAction) ||
           command == kBindStopWatchTap;
}

// The action captures this object and the field by reference, so both must live as long as the
// action can be run. A command that is no counter tap gives an empty action.
TapAction CounterCommands::tapActionFor(Field& f, int32_t command) {
    if (!isCounterTap(command))
        return {};
    if (command == kBindStopWatchTap) {
        // The command is replaced before the capture, so the recorded command and the one that
        // runs agree.
        f.tapCommand = kTapStartStop;
        command = kTapStartStop;
    }
    return [this, &f, command] { runTap(f, command); };
}

void CounterCommands::runTap(Field& f, int32_t command) {
    const int32_t m = f.meaningId;
    // The minima come first because they do not depend on the meaning of the tapped field.
    if (command == kTapMinTravelTime) {
        resetMinimum(M::MinTravelTime);
        return;
    }
    if (command == kTapMinAccelTime) {
        resetMinimum(M::MinTimeToAccel);
        return;
    }
    // Odometers and stop-watches leave here, so the kTapStartStop row below takes effect only on a
    // ResetOdometer button.
    if (command == kTapStartStop && runsAndStops(m)) {
        toggleRunning(f);
        return;
    }
    // A reset button resets every counter of its kind; a counter field resets itself as its
    // menu's Reset does.
    struct Tap {
        int32_t command;
        int32_t button;
        int32_t counter;
        int32_t menuReset;
    };
    static constexpr Tap kResets[] = {
        {kTapAverageSpeed, M::ResetAverageSpeed, M::AverageSpeed, kResetAverageSpeed},
        {kTapAverageWithStops, M::ResetAverageWithStops, M::AverageSpeedWithStops,
         kResetAverageWithStops},
        {kTapTravelTimer, M::ResetTravelTime, M::TravelTime, kResetTravelTimer},
        {kTapAccelTimer, M::ResetTimeToAccel, M::TimeToAccel, kResetAccelTimer},
        {kTapMaxSpeed, M::ResetMaxSpeed, M::MaxSpeed, kResetMaxSpeed},
        {kTapMaxAltitude, M::ResetMaxAltitude, M::MaxAltitude, kResetMaxAltitude},
        {kTapStartStop, M::ResetOdometer, M::Odometer, kResetOdometer},
    };
    // Each command has one row, so the search ends at the first match, even when the field is
    // neither the button nor the counter and nothing is done.
    for (const Tap& tap : kResets) {
        if (tap.command != command)
            continue;
        if (m == tap.button)
            resetAll(tap.counter);
        else if (m == tap.counter)
            handleCommand(f, tap.menuReset);
        return;
    }
}

void CounterCommands::resetAverageSpeed(Field& f) {
    if (ask(str::ResetAverageSpeedQuestion))
        clearAverage(f.state);
    // Runs after a No as well; the text is then rebuilt from the mean that was kept.
    f.state.valueText = averageText(f.state, L::AverageSpeed::meanSpeed);
    counters_.refresh(f);
}

void CounterCommands::resetAverageWithStops(Field& f) {
    if (ask(str::ResetAverageWithStopsQuestion))
        clearAverageWithStops(f.state);
    f.state.valueText = averageText(f.state, L::AverageWithStops::meanSpeed);
    counters_.refresh(f);
}

// The field must show one of the two maxima. This is not checked here, and the question is chosen
// by the meaning; handleCommand makes sure of it for menu commands.
void CounterCommands::resetMaximum(Field& f) {
    if (ask(singleQuestion(f.meaningId)))
        f.state.counterArea.set(L::Maximum::maximum, 0.0);
    counters_.refresh(f);
    counters_.redraw(f.meaningId);
}

// A No ends the method before any refresh, unlike the resets of the averages and maxima.
void CounterCommands::resetOdometer(Field& f) {
    if (!ask(str::ResetOdometerQuestion))
        return;
    clearOdometer(f.state);
    counters_.refresh(f);
    counters_.redraw(M::Odometer);
}

// Timers are reset without a question. The meaning is checked here because clearTimer treats
// everything but TimeToAccel as a travel run.
void CounterCommands::resetTimer(Field& f) {
    const int32_t m = f.meaningId;
    if (m != M::TimeToAccel && m != M::TravelTime)
        return;
    clearTimer(f.state, m);
    counters_.refresh(f);
    if (m == M::TravelTime)
        counters_.redrawTravelFields();
    else
        counters_.redraw(m);
}

// The running flag is not touched, so the reset neither starts nor stops the watch. Marking the
// change is left to the caller.
void CounterCommands::resetStopWatch(Field& f) {
    f.state.counterArea.set(L::StopWatch::milliseconds, uint64_t{0});
    f.state.counterArea.set(L::StopWatch::previousMilliseconds, uint64_t{0});
    counters_.refresh(f);
}

void CounterCommands::resetMinimum(int32_t meaningId) {
    if (meaningId != M::MinTimeToAccel && meaningId != M::MinTravelTime)
        return;
    if (ask(singleQuestion(meaningId))) {
        // The record is shared, so one reset affects every field that shows this minimum; that is
        // why the refresh below goes by meaning. No elapsed time can be -1.
        GPSInfo& record = counters_.record();
        (meaningId == M::MinTimeToAccel ? record.minAccelTime : record.minTravelTime) = -1.0;
    }
    counters_.refresh(meaningId);
}

void CounterCommands::setRunning(Field& f, bool running) {
    // For another meaning the write below would overwrite whatever that layout keeps in the same
    // bytes.
    if (!runsAndStops(f.meaningId))
        return;
    // Both keep their running flag in the first four bytes.
    f.state.counterArea.set(L::Odometer::running, running ? 1 : 0);
    if (f.meaningId == M::StopWatch)
        counters_.setModified();
}

void CounterCommands::toggleRunning(Field& f) {
    // Anything but 1 counts as stopped, as in CounterStep::odometer, so a damaged flag of 7
    // toggles to 1, not to 0.
    setRunning(f, f.state.counterArea.get(L::Odometer::running) != 1);
}

// The question is asked once for the whole group, before any field is changed.
void CounterCommands::resetAll(int32_t meaningId) {
    const int32_t question = allQuestion(meaningId);
    if (question == 0 || !ask(question))
        return;
    for (Field* f : counters_.pool().fieldsOf(meaningId)) {
        FieldState& s = f->state;
        switch (meaningId) {
        case M::AverageSpeed:
            clearAverage(s);
            s.valueText = averageText(s, L::AverageSpeed::meanSpeed);
            break;
        case M::AverageSpeedWithStops:
            clearAverageWithStops(s);
            s.valueText = averageText(s, L::AverageWithStops::meanSpeed);
            break;
        case M::TimeToAccel:
        case M::TravelTime:
            clearTimer(s, meaningId);
            s.valueText.clear();
            break;
        case M::Odometer:
            clearOdometer(s);
            s.valueText = kOdometerClearedText;
            break;
        // Only the two maxima can get here, because allQuestion returned 0 for other meanings. A
        // new entry there needs its own case here.
        default: // the maxima
            s.counterArea.set(L::Maximum::maximum, 0.0);
            s.valueText.clear();
            break;
        }
        // A redraw and not a refresh: a refresh takes the counter's step, which could add the
        // current speed to a mean just cleared. The texts are therefore set by hand above.
        counters_.redraw(*f);
    }
    counters_.setModified();
}

// An empty result from the chooser means the choice was cancelled, and nothing is stored.
void CounterCommands::choose(Field& f, int32_t command) {
    const std::optional<ValueChoice> choice = ValuePicker::choiceFor(f, command);
    if (!choice || !chooser_)
        return;
    if (const std::optional<int32_t> picked = chooser_->choose(*choice))
        ValuePicker::store(f, command, *picked);
}

} // namespace korv
