#pragma once

// Numbers of the texts of the track recorders and the CSV trip logs, numbered from 47400 on.
namespace korv::str {

constexpr int RecorderCantOpenFile = 47400;  // "%1": the file
constexpr int RecorderCantWriteFile = 47401; // "%1": the file, "%2": the system's reason
constexpr int CsvLogCantOpen = 47410;
constexpr int CsvLogCantWrite = 47411;

} // namespace korv::str
