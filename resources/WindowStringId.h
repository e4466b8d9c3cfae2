#pragma once

// Numbers of the texts of the program window, its tool bar and start-up: the resource numbers they have always had where they had
// one, else numbered from 44000 on.
namespace korv::str {

// Tool-bar tooltips, English numbers (the Russian texts have numbers of their own on the
// handheld; here one row holds both languages).
constexpr int TipFullScreen = 33278;
constexpr int TipSettings = 33279;
constexpr int TipEraser = 33280;
constexpr int TipPen = 33281;
constexpr int TipChangeLayouts = 33282;
constexpr int TipTrackMode = 33283;
constexpr int TipDayNight = 33284;
constexpr int TipExit = 33285;

// The save dialog (195) shown at the end after a settings change.
constexpr int SaveDialogQuestion = 44000;
constexpr int SaveDialogYes = 44001;
constexpr int SaveDialogNo = 44002;
constexpr int SaveDialogSaveAs = 44003;
constexpr int SaveDialogSaveAsTitle = 44004;
constexpr int SettingsFileFilter = 44005;

constexpr int FontCreatingError = 44010;
constexpr int WaypointsChangedQuestion = 44012;
constexpr int EndOfNmeaFile = 44013;
constexpr int SettingsSheetCaption = 44014;
constexpr int LayoutFileFilter = 44015;
constexpr int LayoutSaveQuestion = 44016;
// The name a layout never saved goes by in the title and in the questions about it.
constexpr int UntitledLayout = 44160;
// The title: the layout file's name, "*" while it has unsaved changes, the program.
constexpr int WindowTitle = 44161;
// A tooltip with the command's keyboard shortcut.
constexpr int TipWithShortcut = 44162;
// A second start while the program runs.
constexpr int AlreadyRunning = 44163;
constexpr int AlreadyRunningNoAnswer = 44164;

// Command-line texts of the korvantix program.
constexpr int CommandLineDescription = 44030;
constexpr int CommandLineReplay = 44031;
constexpr int CommandLineSize = 44032;
constexpr int CommandLineScreenshot = 44033;
constexpr int CommandLineAfter = 44034;
constexpr int CommandLineLayout = 44035;
constexpr int CommandLineBadSize = 44036;
constexpr int CommandLineBadAfter = 44037;
constexpr int CommandLineAfterWithoutShot = 44038;
constexpr int CommandLineReplayMissing = 44039;
constexpr int ScreenshotFailed = 44040;
constexpr int CommandLineLanguage = 44041;
constexpr int CommandLineNight = 44042;
constexpr int CommandLineBadLanguage = 44043;
constexpr int CommandLineHelp = 44044;
constexpr int CommandLineVersion = 44050;
constexpr int CommandLineMaximized = 44070;
constexpr int ReplayLogInUse = 44081;
constexpr int ReplayLogNotReplayable = 44082;

} // namespace korv::str
