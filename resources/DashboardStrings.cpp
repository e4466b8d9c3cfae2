#include "resources/StringRow.h"
#include "resources/StringId.h"

// The texts of value texts, units and the per-field options: number, English, Russian. The
// words inside the value texts themselves (units, compass points, weekdays) are part of the
// dashboard's value tables (dashboard/UnitGroups, dashboard/ValueTexts).

namespace korv {

namespace {

using namespace str;

constexpr StringRow Rows[] = {
    {AltitudeShiftCaption, "Altitude shift is", "Смещение высоты"},
    {AltitudeShiftUnits, "m", "м"},
    {MenuGmt, "GMT", "GMT"},
    {MenuLocalTime, "Local time", "Местное время"},
    {MenuSetAsGpsTime, "Set As GPS Time", "Установить Как На GPS"},
    {WaypointsPopup, "Waypoints", "Закладки"},
    {ClockNotSetCaption, "Set As GPS Time", "Установить Как На GPS"},
    {ClockNotSet, "The system did not allow the clock to be set.",
     "Система не разрешила установить часы."},
    {StatusNoData, "No data", "Нет данных"},
    {StatusNoReceiver, "No receiver on %1 (%2)", "Нет приёмника на %1 (%2)"},
    {StatusNoReceiverFirstStart, "No receiver on %1 (%2). Another port: General page.",
     "Нет приёмника на %1 (%2). Другой порт: страница «Общие»."},
    {StatusReplayNotStarted, "Cannot replay %1", "Нельзя воспроизвести %1"},
};

} // namespace

std::span<const StringRow> dashboardRows() { return Rows; }

} // namespace korv
