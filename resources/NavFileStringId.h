#pragma once

// Numbers of the texts of track, waypoint and GPX files, numbered from 44300 on.
namespace korv::str {

constexpr int NavFileCantOpen = 44300;   // "%1": the file
constexpr int NavFileEmpty = 44301;      // "%1": the file
constexpr int NavFileNotCorrect = 44302; // "%1": the file
constexpr int NavFileCantWrite = 44303;  // "%1": the file
constexpr int NavFileTooLarge = 44304;   // "%1": the file
constexpr int NavFileNotAFile = 44305;   // "%1": the path

} // namespace korv::str
