/*
 * Carries the wording of recording faults and of the Logs page in one constant table, read through
 * one function; values such as a file's path are put in by the caller.
 */
#include "resources/StringRow.h"
#include "resources/StringId.h"

// The texts of the track recorders, the CSV trip logs and their Logs page: number, English,
// Russian.

namespace korv {

namespace {

using namespace str;

// LogsColumnHeader has no space before its marker, so 2 gives "Log2". The limits 0 and 1000000 in
// LogsPeriodRefused are plain text in both columns: a change to the range accepted elsewhere does
// not reach them and has to be made here too.
constexpr StringRow kRows[] = {
    {RecorderCantWriteFile,
     "Can't write to file \"%1\" (%2). The points already in it are kept; the current track "
     "goes on in memory only.",
     "Невозможно записать в файл \"%1\" (%2). Уже записанные точки сохранены; текущий трек "
     "дальше ведётся только в памяти."},
    {CsvLogCantOpen,
     "Error! Restart Pocket PC. If error'll appear again it means that there isn't free memory "
     "for *.log files. You have to delete some *.log files to free memory.",
     "Ошибка! Перезагрузите компьютер. Если ошибка не исчезнет, удалите некоторые log-файлы "
     "или увеличьте память."},
    {CsvLogCantWrite,
     "Error! There isn't free memory for *.log files. You have to delete some *.log files to "
     "free memory.",
     "Ошибка! Log-файлы имеют слишком большой размер. Удалите некоторые log-файлы или "
     "увеличьте память."},

    {PageTitleLogs, "Logs", "Логи"},
    {LogsColumnHeader, "Log%1", "Лог%1"},
    {LogsFrequency, "Frequency(sec.)", "Период (с)"},
    {LogsSpeed, "Speed", "Скорость"},
    {LogsCoords, "Coords", "Координаты"},
    {LogsDop, "DOP", "Точность"},
    {LogsAltitude, "Altitude", "Высота"},
    {LogsCourse, "Course", "Курс"},
    {LogsTime, "Time(GPS)", "Время (GPS)"},
    {LogsDate, "Data(GPS)", "Дата (GPS)"},
    {LogsStatus, "Status", "Состояние"},
    {LogsSatsInView, "Sats In View", "Видимые спутники"},
    {LogsSatsInUse, "Sats In Use", "Спутники в работе"},
    {LogsPeriodRefused, "Please enter an integer between 0 and 1000000.",
     "Введите целое число от 0 до 1000000."},
};

} // namespace

// The span owns nothing; it refers to rows that exist for the program's whole life.
std::span<const StringRow> recordingRows() { return kRows; }

} // namespace korv
