/*
 * Supplies the wording for resetting trip counters and for picking their targets, as a constant
 * table reached through one function. Two kinds of text share it: whole questions, shown as they
 * stand, and caption and units pairs that frame a number. No text here has a "%1", so a caller has
 * no value to put in. The seven questions about one counter are matched by seven about all
 * counters of a kind, which differ by the word in capitals.
 */
#include "resources/StringRow.h"
#include "resources/StringId.h"

// The texts of trip counters, their resets and target choices: number, English, Russian.

namespace korv {

namespace {

// The line breaks inside the questions are part of the texts and fall at different places in the
// two languages, so a reworded question needs its breaks set anew in each. A picker pair is worded
// to be read around the value: with 100 chosen, PickAccelTargetCaption and PickAccelTargetUnits
// give "Accelerating time 100 km/h". Change the caption and the units together, in both languages,
// or the phrase no longer fits.
constexpr StringRow kRows[] = {
    {str::ResetAverageSpeedQuestion,
     "Are you sure \nyou want to reset \nthe average speed \ncounter?",
     "Вы уверены, что \nхотите сбросить \nпоказания счетчика средней скорости?"},
    {str::ResetAverageWithStopsQuestion,
     "Are you sure \nyou want to reset \nwith stops average\n speed counter?",
     "Вы уверены, что \nхотите сбросить \nпоказания счетчика средней \nскорости при движении с "
     "остановками?"},
    {str::ResetMaxSpeedQuestion,
     "Are you sure \nyou want to reset \nthe maximum speed \ncounter?",
     "Вы уверены, что \nхотите сбросить \nпоказания счетчика максимальной \nскорости?"},
    {str::ResetMaxAltitudeQuestion,
     "Are you sure \nyou want to reset \nthe maximum altitude \ncounter?",
     "Вы уверены, что \nхотите сбросить \nпоказания счетчика максимальной \nвысоты?"},
    {str::ResetOdometerQuestion,
     "Are you sure \nyou want to reset \nthe odometer?",
     "Вы уверены, что \nхотите сбросить \nпоказания одометра?"},
    {str::ResetMinTravelTimeQuestion,
     "Are you sure \nyou want to reset \nthe minimum traveling \ntime counter?",
     "Вы уверены, что \nхотите сбросить \nпоказания счетчика минимального \nвремени "
     "прохождения \nдистанции?"},
    {str::ResetMinAccelTimeQuestion,
     "Are you sure \nyou want to reset \nthe minimum accelerating\ntime counter?",
     "Вы уверены, что \nхотите сбросить \nпоказания счетчика минимального \nвремени разгона?"},
    {str::ResetAllAverageSpeedsQuestion,
     "Are you sure \nyou want to reset \nALL average speed counters?",
     "Вы уверены, что \nхотите сбросить \nпоказания ВСЕХ счетчиков средней скорости?"},
    {str::ResetAllAveragesWithStopsQuestion,
     "Are you sure \nyou want to reset \nALL with stops average\n speed counters?",
     "Вы уверены, что \nхотите сбросить \nпоказания ВСЕХ счетчиков средней \nскорости при "
     "движении с остановками?"},
    {str::ResetAllAccelTimersQuestion,
     "Are you sure \nyou want to reset \nALL accelerating time counters?",
     "Вы уверены, что \nхотите сбросить \nпоказания ВСЕХ счетчиков времени разгона?"},
    {str::ResetAllTravelTimersQuestion,
     "Are you sure \nyou want to reset \nALL traveling time counters?",
     "Вы уверены, что \nхотите сбросить \nпоказания ВСЕХ счетчиков времени прохождения "
     "дистанции?"},
    {str::ResetAllOdometersQuestion,
     "Are you sure \nyou want to reset ALL odometers?",
     "Вы уверены, что \nхотите сбросить показания ВСЕХ одометров?"},
    {str::ResetAllMaxSpeedsQuestion,
     "Are you sure \nyou want to reset \nALL maximum speed \ncounters?",
     "Вы уверены, что \nхотите сбросить \nпоказания ВСЕХ счетчиков максимальной \nскорости?"},
    {str::ResetAllMaxAltitudesQuestion,
     "Are you sure \nyou want to reset \nALL maximum altitude counters?",
     "Вы уверены, что \nхотите сбросить \nпоказания ВСЕХ счетчиков максимальной \nвысоты?"},
    {str::PickAccelTargetCaption, "Accelerating time", "Разгоняться до"},
    {str::PickAccelTargetUnits, "km/h", "км/ч"},
    {str::PickTravelTargetCaption, "Start for", "Разгоняться в течение"},
    {str::PickTravelTargetUnits, "metres", "метров"},
    {str::PickRestThresholdCaption, "Don't take into account", "Не учитывать"},
    {str::PickRestThresholdUnits, "minute stops", "минутные остановки"},
};

} // namespace

// Gives a view of the static table, not a copy; it stays valid while the program runs, and its
// length grows with the rows.
std::span<const StringRow> counterRows() { return kRows; }

} // namespace korv
