#pragma once

#include "dashboard/FieldHooks.h"

#include <cstdint>

namespace korv {

class Field;
class ResetConfirmer;
class TripCounters;
class ValueChooser;

// The counters' commands on a field: the resets, starts and stops and targets of their units
// menus, their tap actions, and the reset-all actions of the reset buttons. Resets that ask
// first do so through the confirmer while confirmResets is on; without a confirmer they are
// answered No. The target and threshold choices go to the chooser; without one they are
// cancelled.
class CounterCommands {
public:
    // Menu commands.
    static constexpr int32_t kResetAverageSpeed = 32861;
    static constexpr int32_t kResetAverageWithStops = 32963;
    static constexpr int32_t kSetRestThreshold = 32969;
    static constexpr int32_t kResetMaxSpeed = 32985;
    static constexpr int32_t kResetMaxAltitude = 32992;
    static constexpr int32_t kResetOdometer = 32897;
    static constexpr int32_t kStartOdometer = 33075;
    static constexpr int32_t kStopOdometer = 33078;
    static constexpr int32_t kAccelTo100 = 32864;
    static constexpr int32_t kChooseAccelTarget = 32870;
    static constexpr int32_t kResetAccelTimer = 32880;
    static constexpr int32_t kQuarterMile = 32901;
    static constexpr int32_t kChooseTravelTarget = 32904;
    static constexpr int32_t kResetTravelTimer = 32909;
    static constexpr int32_t kResetMinAccelTime = 33000;
    static constexpr int32_t kResetMinTravelTime = 33002;
    static constexpr int32_t kStartStopWatch = 33223;
    static constexpr int32_t kStopStopWatch = 33224;
    static constexpr int32_t kResetStopWatch = 33225;
    // Tap commands.
    static constexpr int32_t kTapAverageSpeed = 33007;
    static constexpr int32_t kTapAverageWithStops = 33008;
    static constexpr int32_t kTapTravelTimer = 33009;
    static constexpr int32_t kTapAccelTimer = 33010;
    static constexpr int32_t kTapMaxSpeed = 33012;
    static constexpr int32_t kTapMaxAltitude = 33013;
    static constexpr int32_t kTapMinTravelTime = 33014;
    static constexpr int32_t kTapMinAccelTime = 33015;
    static constexpr int32_t kTapStartStop = 33016;
    static constexpr int32_t kBindStopWatchTap = 33315;

    CounterCommands(TripCounters& counters, ResetConfirmer* confirmer = nullptr,
                    ValueChooser* chooser = nullptr);

    void setConfirmer(ResetConfirmer* confirmer) { confirmer_ = confirmer; }
    void setChooser(ValueChooser* chooser) { chooser_ = chooser; }
    // The process-wide reset-confirmation switch (on at first start).
    void setConfirmResets(bool on) { confirmResets_ = on; }
    bool confirmResets() const { return confirmResets_; }

    // A units-menu command on the field; false when it is none of the counters' commands or
    // the field does not show the meaning the command belongs to.
    bool handleCommand(Field& field, int32_t command);

    // The action a counter tap command binds to the field, or none for other commands. The
    // action looks at the field's meaning when it runs: on a reset button it resets every
    // counter of its kind, on a counter field that counter alone. Binding 33315 records 33016.
    TapAction tapActionFor(Field& field, int32_t command);
    static bool isCounterTap(int32_t command);

    // Single resets of one field.
    void resetAverageSpeed(Field& field);
    void resetAverageWithStops(Field& field);
    void resetMaximum(Field& field);
    void resetOdometer(Field& field);
    void resetTimer(Field& field);
    void resetStopWatch(Field& field);
    // The system-wide minima (meaning 27 or 28).
    void resetMinimum(int32_t meaningId);
    // Start (true) or stop the field's odometer or stop-watch.
    void setRunning(Field& field, bool running);
    void toggleRunning(Field& field);

    // The reset buttons: every field of the counter meaning (11, 22, 13, 15, 14, 25, 26).
    void resetAll(int32_t meaningId);

private:
    bool ask(int32_t textId);
    void runTap(Field& field, int32_t command);
    void choose(Field& field, int32_t command);

    TripCounters& counters_;
    ResetConfirmer* confirmer_;
    ValueChooser* chooser_;
    bool confirmResets_ = true;
};

} // namespace korv
