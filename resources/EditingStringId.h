/*
 * Fixes the numbers by which the dashboard's editing texts are looked up, in four separate blocks:
 * the context menu from 45000, the options menus from 45200, button faces from 45400 and the
 * picker dialog from 45600. The constants hold no text; each is only a key for a catalogue row.
 * The compiler does not object to one number given to two names, so check a new number against its
 * whole block. Namespace constants have internal linkage, so several sources can include the
 * header.
 */
#pragma once

// Numbers of the texts of editing the dashboard: the fields' context menu and its popups, the
// items of the options menus, and the faces of button fields. None of these texts had a number
// of its own (the menus held them), so they are numbered from 45000 on.
namespace korv::str {

// The field context menu (menus 131 and 133): its popups and items.
constexpr int MenuBreakCellIntoMultiple = 45000;
constexpr int MenuFullField = 45001;
constexpr int MenuUseClick = 45002;
constexpr int MenuChangeMeaning = 45003;
constexpr int MenuEmptyField = 45004;
constexpr int MenuSpeed = 45005;
constexpr int MenuVariometer = 45006;
constexpr int MenuAltitude = 45007;
constexpr int MenuTimeToAccel = 45008;
constexpr int MenuTravelTime = 45009;
constexpr int MenuWaypoint = 45010;
constexpr int MenuTrack = 45011;
constexpr int MenuOdometer = 45012;
constexpr int MenuSats = 45013;
constexpr int MenuSatsInUse = 45014;
constexpr int MenuSatsInView = 45015;
constexpr int MenuDop = 45016;
constexpr int MenuStatus = 45017;
constexpr int MenuUnionInformation = 45018;
constexpr int MenuAverageSpeed = 45019;
constexpr int MenuAvrSpdWStops = 45020;
constexpr int MenuCourse = 45021;
constexpr int MenuCourseXxx = 45022;
constexpr int MenuCompass = 45023;
constexpr int MenuCourseCompass = 45024;
constexpr int MenuFlatCompass = 45025;
constexpr int MenuDateAndTime = 45026;
// The GPS items 45027 to 45029 and the plain ones 45030 to 45032 run in the same order, so
// matching items lie 3 apart.
constexpr int MenuTimeGps = 45027;
constexpr int MenuDateGps = 45028;
constexpr int MenuTimeAndDateGps = 45029;
constexpr int MenuTime = 45030;
constexpr int MenuDate = 45031;
constexpr int MenuTimeAndData = 45032;
constexpr int MenuStopWatch = 45033;
constexpr int MenuCoordinates = 45034;
constexpr int MenuLongitude = 45035;
constexpr int MenuLatitude = 45036;
constexpr int MenuExtremeData = 45037;
constexpr int MenuMaxSpeed = 45038;
constexpr int MenuMaxAltitude = 45039;
constexpr int MenuMinTravelTime = 45040;
constexpr int MenuMinTimeToAccel = 45041;
constexpr int MenuMakeButtonWName = 45042;
constexpr int MenuEmptyButton = 45043;
constexpr int MenuAddWaypoint = 45044;
// The nine reset items, 45045 to 45053, each have a number of their own, apart from the general
// MenuReset in the options block, so their wording can name the counter.
constexpr int MenuResetForAvrSpeed = 45045;
constexpr int MenuResetForAvrSpdWStops = 45046;
constexpr int MenuResetForTravelTime = 45047;
constexpr int MenuResetForTimeToAccel = 45048;
constexpr int MenuResetForOdometer = 45049;
constexpr int MenuResetForMaxSpeed = 45050;
constexpr int MenuResetForMaxAltitude = 45051;
constexpr int MenuResetForMinTravelTime = 45052;
constexpr int MenuResetForMinTimeToAccel = 45053;
constexpr int MenuToolBar = 45054;
constexpr int MenuFullRegularScreenMode = 45055;
constexpr int MenuSettings = 45056;
constexpr int MenuEraser = 45057;
constexpr int MenuPen = 45058;
constexpr int MenuChangeLayouts = 45059;
constexpr int MenuTrackMode = 45060;
constexpr int MenuDayNightMode = 45061;
constexpr int MenuExit = 45062;
constexpr int MenuQuitRoute = 45063;
constexpr int MenuGoBack = 45064;
constexpr int MenuDeleteTrackBack = 45065;
// MenuContinueWriting is 45068, not the next number, so neither of the two can be reached from the
// other by adding one.
constexpr int MenuStopWriting = 45066;
constexpr int MenuOrientateMainTrack = 45067;
// End of the first block. In this header 45069 to 45199 are unused, so a context menu item can be
// added here without moving the options block.
constexpr int MenuContinueWriting = 45068;

// The items of the meanings' options menus (135 to 226).
constexpr int MenuKmH = 45200;
constexpr int MenuMetreSec = 45201;
constexpr int MenuFeetSec = 45202;
constexpr int MenuMileH = 45203;
constexpr int MenuKm = 45204;
constexpr int MenuMetre = 45205;
constexpr int MenuFeet = 45206;
constexpr int MenuMile = 45207;
// The menu item only; the labels of the value picker are AltitudeShiftCaption and
// AltitudeShiftUnits, numbered from 41000.
constexpr int MenuAltitudeShift = 45208;
constexpr int MenuAsSea = 45209;
constexpr int MenuCurrentAltitudeToZero = 45210;
constexpr int MenuMonthFirst = 45211;
constexpr int MenuDayFirst = 45212;
constexpr int MenuReset = 45213;
constexpr int MenuAccelTo100 = 45214;
constexpr int MenuAccelToX = 45215;
constexpr int MenuStart = 45216;
constexpr int MenuStop = 45217;
constexpr int MenuQuarterMile = 45218;
constexpr int MenuTravelX = 45219;
constexpr int MenuCourseInEnglish = 45220;
constexpr int MenuCourseInRussian = 45221;
// Separate from MenuKmH, as MenuMileHour is from MenuMileH, so the two speed wordings can differ
// between menus.
constexpr int MenuKmHour = 45222;
constexpr int MenuMileHour = 45223;
constexpr int MenuSetDurationStops = 45224;
constexpr int MenuWaypointEditor = 45225;
constexpr int MenuTrackEditor = 45226;

// Button faces, by meaning: 45400 + meaning number.
constexpr int ButtonFace29 = 45429;
constexpr int ButtonFace30 = 45430;
constexpr int ButtonFace31 = 45431;
constexpr int ButtonFace32 = 45432;
constexpr int ButtonFace33 = 45433;
constexpr int ButtonFace34 = 45434;
constexpr int ButtonFace35 = 45435;
constexpr int ButtonFace36 = 45436;
constexpr int ButtonFace37 = 45437;
// Meanings 38 to 42 have no face here, nor do 44 and 53. The gaps must stay, since the number is a
// sum: 45400 + 43 = 45443. Closing them up would give a button the face of another meaning.
constexpr int ButtonFace43 = 45443;
constexpr int ButtonFace45 = 45445;
constexpr int ButtonFace46 = 45446;
constexpr int ButtonFace47 = 45447;
constexpr int ButtonFace48 = 45448;
constexpr int ButtonFace49 = 45449;
constexpr int ButtonFace50 = 45450;
constexpr int ButtonFace51 = 45451;
constexpr int ButtonFace52 = 45452;
constexpr int ButtonFace54 = 45454;
constexpr int ButtonFace55 = 45455;
constexpr int ButtonFace56 = 45456;
constexpr int ButtonFace57 = 45457;
constexpr int ButtonFace58 = 45458;
// The sum has room up to meaning 199, which gives 45599; meaning 200 would land on PickerTitle.
constexpr int ButtonFace59 = 45459;

// The value picker dialog (412): its title and buttons.
constexpr int PickerTitle = 45600;
// Has its own number although VoiceButtonOk exists, so the picker's button can be reworded without
// touching the voice note's.
constexpr int PickerOk = 45601;
constexpr int PickerCancel = 45602;

} // namespace korv::str
