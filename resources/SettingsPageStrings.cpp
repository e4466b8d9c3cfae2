/*
 * Gives the settings sheet its wording, each text found by its number and held in both languages
 * side by side. The table is fixed data private to this file, and the one function outside the
 * unnamed namespace returns a view of it, so nothing here is changed or released at run time.
 * Unlike the tables of the map and the files, texts with values use %s and %d, which are matched
 * by position and not by number. A translation therefore can't reorder them, and the code that
 * fills them has to pass arguments of the right count, type and order.
 */
#include "resources/StringRow.h"
#include "resources/StringId.h"

// The texts of the settings sheet's pages and the save dialog: number, English, Russian.

namespace korv {

namespace {

using namespace str;

// Both markers in GeneralPortFailed are %s, so swapped arguments would compile and only show
// wrongly. AboutProduct takes three integers: 1, 2 and 3 end it in 1.2.3. With printf-style
// formatting, a missing or mistyped argument is undefined behaviour. Each language name is written
// in its own language in both columns, so users can find theirs whichever is shown. Some labels
// and units read around a value: 5 gives Don't take into account 5 minute stops, and 4 gives
// Reading rate 4 times more. Layout numbers interleave the groups: 57602 opens set-files, while
// 57601 and 57603 belong to fl-files.
const StringRow kRows[] = {
    {PageOk, "Ok", "Ок"},
    {PageCancel, "Cancel", "Отмена"},
    {PageApply, "Apply", "Применить"},

    {PageTitleGeneral, "General", "Общие"},
    {PageTitleLayout, "Layout", "Раскладка"},
    {PageTitleNmea, "NMEA", "NMEA"},
    {PageTitlePaths, "Paths", "Пути"},
    {PageTitleDefaults, "Defaults", "Умолчания"},
    {PageTitleAbout, "About", "О программе"},

    {GeneralModeGroup, "Mode", "Режим"},
    {GeneralLanguageGroup, "Language", "Язык"},
    {GeneralPortGroup, "COM Port", "COM Порт"},
    {GeneralEnglish, "English", "English"},
    {GeneralRussian, "Русский", "Русский"},
    {GeneralDayMode, "Day Mode", "Дневной Режим"},
    {GeneralNightMode, "Night Mode", "Ночной Режим"},
    {GeneralResetGps, "Reset GPS Data", "Сбросить Показания GPS"},
    {GeneralNmFileSettings, "nm-file settings", "Настройки nm-файла"},
    {GeneralBaudLabel, "Baud", "Скорость"},
    {GeneralPortLabel, "Port", "Порт"},
    {GeneralPortFailed, "Can't open port \"%s\" (%s).", "Невозможно открыть порт \"%s\" (%s)."},
    {GeneralPortTcp, "NMEA over TCP", "NMEA по TCP"},
    {GeneralAddressLabel, "Address", "Адрес"},
    {GeneralAddressBad, "\"%s\" is not HOST:PORT.", "\"%s\" — не ХОСТ:ПОРТ."},
    {GeneralConnectFailed, "Can't connect to %s.", "Невозможно подключиться к %s."},
    {GeneralUnitsGroup, "Units", "Единицы"},
    {GeneralUnitsPerField, "As set per field", "Как задано в полях"},
    {GeneralUnitsMetric, "Metric (km/h, m, km)", "Метрические (км/ч, м, км)"},
    {GeneralUnitsImperial, "Imperial (mi/h, ft, mi)", "Английские (миля/ч, фут, миля)"},
    {GeneralUnitsNautical, "Nautical (knots, nm)", "Морские (узлы, мор. мили)"},

    {NmeaReverse, "Reverse", "Обратный ход"},
    {NmeaLoop, "Loop", "Цикл"},
    {NmeaOnOff, "On/off", "Вкл./выкл."},
    {NmeaSelect, "Select...", "Выбрать..."},
    {NmeaStart, "Start->", "Старт->"},
    {NmeaStop, "Stop", "Стоп"},
    {NmeaReadFileLabel, "Chosen file for reading", "Выбранный для чтения файл"},
    {NmeaRateLabel, "Reading rate", "Скорость чтения"},
    {NmeaTimesMore, "times more", "раз(а) быстрее"},
    {NmeaReadGroup, "Read", "Читать"},
    {NmeaWriteFileLabel, "Chosen File For Writing", "Выбранный Для Записи Файл"},
    {NmeaWriteGroup, "Write", "Писать"},
    {NmeaClose, "Close", "Закрыть"},
    {NmeaCantOpenFile, "Can't open file \"%s\".", "Невозможно открыть файл \"%s\"."},
    {NmeaCantWrite, "Can't write to the file.", "Невозможно писать в файл."},
    {NmeaCantRead, "Can't read the file.", "Невозможно прочесть файл."},

    {PathsCustomLogs, "Custom Logs (Logs)", "Пользовательские Логи(Logs)"},
    {PathsWaypoints, "Waypoints", "Закладки (Waypoints)"},
    {PathsExplanation, "You can set path where custom logs and waypoints will be saved.",
     "Вы можете указать путь к папке, где будут сохранены закладки и пользовательские log-файлы."},
    {PathsChooseLogsFolder, "Choose folder(custom logs)", "Выберите папку (пользовательские логи)"},
    {PathsChooseWaypointsFolder, "Choose folder (waypoints)", "Выберите папку (закладки)"},
    {PathsFolderNotFound, "The folder \"%s\" was not found.", "Каталог \"%s\" не найден."},
    {PathsBrowse, "...", "..."},

    {AboutProduct, "Tarnwhelm Korvantix %d.%d.%d", "Tarnwhelm Korvantix %d.%d.%d"},
    {AboutContact1, "Tarnwhelm Software, Korvantix team", "Tarnwhelm Software, команда Korvantix"},
    {AboutContact2, "E-mail: korvantix@tarnwhelm.example", "Эл. почта: korvantix@tarnwhelm.example"},
    {AboutContact3, "Web: www.tarnwhelm.example/korvantix", "Сайт: www.tarnwhelm.example/korvantix"},
    {AboutLegal,
     "Copyright (c) Tarnwhelm Software. The program is provided as is, without warranty of any "
     "kind. Satellite positions can be wrong: do not rely on it alone for navigation.",
     "© Tarnwhelm Software. Программа предоставляется «как есть», без каких-либо гарантий. "
     "Спутниковые координаты могут быть ошибочны: не полагайтесь только на неё при навигации."},

    {DefaultsRestGroup, "Rest Time", "Продолжительность Остановок"},
    {DefaultsRestLabel, "Don't take into account", "Не учитывать"},
    {DefaultsRestUnits, "minute stops", "минутные остановки"},
    {DefaultsTravelGroup, "Traveling Time", "Время Прохождения Дистанции"},
    {DefaultsTravelLabel, "Start for", "Разгоняться в течение"},
    {DefaultsTravelUnits, "metres", "метров"},
    {DefaultsAccelGroup, "Accelerating Time", "Время разгона"},
    {DefaultsAccelLabel, "Accelerating Time", "Разгоняться до"},
    {DefaultsAccelUnits, "km/h", "км/ч"},

    {LayoutFlGroup, "fl-files", "fl-файлы"},
    {LayoutFlDefault, "Default", "По Умолчанию"},
    {LayoutFlOpen, "Open...", "Открыть..."},
    {LayoutFlSave, "Save", "Сохранить"},
    {LayoutFlSaveAs, "SaveAs...", "Сохран.Как..."},
    {LayoutSetGroup, "set-files", "set-файлы"},
    {LayoutSetNew, "New", "Новый"},
    {LayoutSetOpen, "Open...", "Открыть..."},
    {LayoutSetSave, "Save", "Сохранить"},
    {LayoutSetSaveAs, "Save As...", "Сохран.Как..."},
    {LayoutConfirmResets, "Ask confirmation before reset counters",
     "Запрашивать подтверждение при сбросе показателей счетчиков."},
    {LayoutExplanation,
     "You can save/open fl-files and set-files using this button. Such files keep main window "
     "layout and settings.",
     "Используя эти кнопки, вы можете открывать и сохранять fl-файлы и set-файлы. В них "
     "содержатся раскладка полей главного окна программы и пользовательские настройки."},
    {LayoutPermitEditing, "permit editing fields", "разрешить редактирование полей"},
};

} // namespace

// Returns the rows grouped by page, not sorted by number: 1235 comes before 1233, and 46190 before
// 46160. Find a text by comparing numbers, not by position or binary search. The array is const,
// not constexpr, so its declaration does not make the compiler insist on constant initialisation;
// a call from another file's static initialiser, before main starts, should not count on the rows
// being filled.
std::span<const StringRow> settingsPageRows() { return kRows; }

} // namespace korv
