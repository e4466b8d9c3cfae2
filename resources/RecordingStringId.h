#pragma once

// Numbers of the texts of the track recorders, the CSV trip logs and their Logs page,
// numbered from 47400 on.
namespace korv::str {

constexpr int RecorderCantWriteFile = 47401; // "%1": the file, "%2": the system's reason
constexpr int CsvLogCantOpen = 47410;
constexpr int CsvLogCantWrite = 47411;

// The Logs page (dialog 147).
constexpr int PageTitleLogs = 47420;
constexpr int LogsColumnHeader = 47421; // "%1": the log's number
constexpr int LogsFrequency = 47422;
constexpr int LogsSpeed = 47423;
constexpr int LogsCoords = 47424;
constexpr int LogsDop = 47425;
constexpr int LogsAltitude = 47426;
constexpr int LogsCourse = 47427;
constexpr int LogsTime = 47428;
constexpr int LogsDate = 47429;
constexpr int LogsStatus = 47430;
constexpr int LogsSatsInView = 47431;
constexpr int LogsSatsInUse = 47432;
constexpr int LogsPeriodRefused = 47433;

} // namespace korv::str
