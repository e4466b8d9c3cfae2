#pragma once

#include "recording/CsvLogDefinition.h"
#include "recording/RecordingRules.h"
#include "recording/RecordingSettings.h"

#include <QString>

#include <array>
#include <cstdint>

namespace korv {

// Folders end with the separator; the current-track file is a full path.
struct FolderSettings {
    QString customLogsFolder;
    QString waypointsFolder;
    QString waypointFilesFolder; // where captured waypoints' files go
    QString voiceNotesFolder;
    QString currentTrackFile;
    QString tracksFolder; // the last folder used for tracks

    bool operator==(const FolderSettings&) const = default;
};

// The General page's values and the switches that go with them.
struct GeneralSettings {
    QString portName = QStringLiteral("COM1:"); // "COM1:".."COM9:" or "From nm-file"
    int32_t baudRate = 4800;
    int32_t fieldEditingPermitted = 1;
    int32_t confirmResets = 1;
    double tunnelWidth = 156.0; // metres
    int32_t dayMode = 1;        // not saved
    double guidanceAngle = 1.0471975511965976; // pi/3, not saved

    bool operator==(const GeneralSettings&) const = default;
};

// Everything the settings file keeps that has no other owner. GPSInfo, the receiver's options
// and paths, the meaning defaults and the route map's record are kept by their owners and
// reach the file through SettingsTargets. The interface language is the string catalogue's.
struct SystemSettings {
    std::array<CsvLogDefinition, 4> csvLogs = defaultCsvLogs();
    FolderSettings folders;
    // Kept in the file between the folders and the receiver; nothing reads it.
    RecordingRules spareRules = RecordingRules::make(0.0, 50.0, 500.0);
    GeneralSettings general;
    RecordingSettings recording;
    RecordingRules trackMaker = RecordingRules::make(15.0, 10.0, 50.0);

    static std::array<CsvLogDefinition, 4> defaultCsvLogs();

    bool operator==(const SystemSettings&) const = default;
};

} // namespace korv
