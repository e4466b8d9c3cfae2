#pragma once

#include "resources/DashboardStringId.h"
#include "resources/CounterStringId.h"
#include "resources/SettingsFileStringId.h"
#include "resources/WindowStringId.h"
#include "resources/EditingStringId.h"
#include "resources/SettingsPageStringId.h"
#include "resources/RecordingStringId.h"
#include "resources/RasterStringId.h"
#include "resources/WaypointStringId.h"
#include "resources/NavFileStringId.h"
#include "resources/MapStringId.h"
#include "resources/ImagePageStringId.h"

// Numbers of the program's texts. Numbers below 40000 are the resource numbers the texts have
// always had; texts that never had one are numbered from 40000 on, grouped by subsystem.
namespace korv::str {

// The desktop setup launcher.
constexpr int SetupNoInstaller = 110;
constexpr int SetupIniFileName = 111;
constexpr int SetupErrorCaption = 112;
constexpr int SetupIniMissingPrefix = 113;
constexpr int SetupUnknownError = 114;
constexpr int SetupIniMissingSuffix = 115;
constexpr int SetupInstallNowQuestion = 116;
constexpr int SetupQuestionCaption = 117;
constexpr int SetupDeviceConnectedQuestion = 118;

// The program as a whole.
constexpr int ProgramCaption = 40000;

// Voice notes and the voice recorder control.
constexpr int VoiceLibraryMissing = 40100;
constexpr int VoiceNoInputDevice = 40101;
constexpr int VoiceInputFailed = 40102;
constexpr int VoiceFileNotWritable = 40103;
constexpr int VoicePlaybackFailed = 40104;
constexpr int VoiceNoOutputDevice = 40105;
constexpr int VoiceFormatUnsupported = 40106;
constexpr int VoiceButtonRecord = 40110;
constexpr int VoiceButtonPlay = 40111;
constexpr int VoiceButtonStop = 40112;
constexpr int VoiceButtonOk = 40113;
constexpr int VoiceCaption = 40114;

} // namespace korv::str
