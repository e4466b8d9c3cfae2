#pragma once

// Numbers of the texts of the settings sheet's pages and the save dialog: the resource numbers they have always had where they had
// one, else numbered from 46000 on.
namespace korv::str {

// Every page's own buttons.
constexpr int PageOk = 46000;
constexpr int PageCancel = 46001;
constexpr int PageApply = 46002;

// Page captions, as the sheet's tabs show them.
constexpr int PageTitleGeneral = 46010;
constexpr int PageTitleLayout = 46011;
constexpr int PageTitleNmea = 46012;
constexpr int PageTitlePaths = 46013;
constexpr int PageTitleDefaults = 46014;
constexpr int PageTitleAbout = 46015;

// General.
constexpr int GeneralModeGroup = 46020;
constexpr int GeneralLanguageGroup = 46021;
constexpr int GeneralPortGroup = 46022;
constexpr int GeneralEnglish = 46023;
constexpr int GeneralRussian = 46024;
constexpr int GeneralDayMode = 46025;
constexpr int GeneralNightMode = 46026;
constexpr int GeneralResetGps = 46027;
constexpr int GeneralNmFileSettings = 46028;
constexpr int GeneralBaudLabel = 46029;
constexpr int GeneralPortLabel = 46030;
constexpr int GeneralPortFailed = 46031; // "%s": the port's name, then the device it opens
constexpr int GeneralPortTcp = 46190;
constexpr int GeneralAddressLabel = 46191;
constexpr int GeneralAddressBad = 46192;     // "%s": the text written
constexpr int GeneralConnectFailed = 46193;  // "%s": the receiver, "gpsd (HOST:PORT)" or HOST:PORT
// The one switch for every field's units.
constexpr int GeneralUnitsGroup = 46160;
constexpr int GeneralUnitsPerField = 46161;
constexpr int GeneralUnitsMetric = 46162;
constexpr int GeneralUnitsImperial = 46163;
constexpr int GeneralUnitsNautical = 46164;

// NMEA.
constexpr int NmeaReverse = 46040;
constexpr int NmeaLoop = 46041;
constexpr int NmeaOnOff = 46042;
constexpr int NmeaSelect = 46043;
constexpr int NmeaStart = 46044;
constexpr int NmeaStop = 46045;
constexpr int NmeaReadFileLabel = 46046;
constexpr int NmeaRateLabel = 46047;
constexpr int NmeaTimesMore = 46048;
constexpr int NmeaReadGroup = 46049;
constexpr int NmeaWriteFileLabel = 46050;
constexpr int NmeaWriteGroup = 46051;
constexpr int NmeaClose = 46052;
constexpr int NmeaCantOpenFile = 46053;   // "%s": the file's name
constexpr int NmeaCantWrite = 46054;
constexpr int NmeaCantRead = 46055;

// Paths.
constexpr int PathsCustomLogs = 46060;
constexpr int PathsWaypoints = 46061;
constexpr int PathsExplanation = 46062;
constexpr int PathsChooseLogsFolder = 46063;
constexpr int PathsChooseWaypointsFolder = 46064;
constexpr int PathsFolderNotFound = 46065; // "%s": the folder
constexpr int PathsBrowse = 46066;

// About.
constexpr int AboutProduct = 46070; // three "%d": major, minor, build
constexpr int AboutContact1 = 46071;
constexpr int AboutContact2 = 46072;
constexpr int AboutContact3 = 46073;
constexpr int AboutLegal = 46074;

// Defaults (dialog 177), by control number.
constexpr int DefaultsRestGroup = 1227;
constexpr int DefaultsRestLabel = 1228;
constexpr int DefaultsRestUnits = 1229;
constexpr int DefaultsTravelGroup = 1235;
constexpr int DefaultsTravelLabel = 1233;
constexpr int DefaultsTravelUnits = 1234;
constexpr int DefaultsAccelGroup = 1236;
constexpr int DefaultsAccelLabel = 1237;
constexpr int DefaultsAccelUnits = 1238;

// Layout (dialog 170), by control number.
constexpr int LayoutFlGroup = 1283;
constexpr int LayoutFlDefault = 1282;
constexpr int LayoutFlOpen = 57601;
constexpr int LayoutFlSave = 57603;
constexpr int LayoutFlSaveAs = 57604;
constexpr int LayoutSetGroup = 1288;
constexpr int LayoutSetNew = 1287;
constexpr int LayoutSetOpen = 57602;
constexpr int LayoutSetSave = 57605;
constexpr int LayoutSetSaveAs = 57606;
constexpr int LayoutConfirmResets = 1361;
constexpr int LayoutExplanation = 1165;
constexpr int LayoutPermitEditing = 1285;

} // namespace korv::str
