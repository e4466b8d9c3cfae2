#pragma once

// Numbers of the texts of the underlay picture, its colour choice and its calibration; they
// never had resource numbers, so they are numbered from 59000 on.
namespace korv::str {

constexpr int ImageWrongType = 59000;
constexpr int ImageFindMissingQuestion = 59001;
constexpr int ImageTooLarge = 59002;
constexpr int ImageFileFilter = 59003;

// The "Colors" dialog (209).
constexpr int ColoursCaption = 59010;
constexpr int ColoursQuestion = 59011;
constexpr int Colours16 = 59012;
constexpr int Colours256 = 59013;
constexpr int Colours65536 = 59014;

// Calibration.
constexpr int CalibrationNotPutUnder = 59020;
constexpr int CalibrationNoFixStatus = 59021;
constexpr int CalibrationNoFixAdvice = 59022;
constexpr int CalibrationStatusFirst = 59023;
constexpr int CalibrationStatusSecond = 59024;
constexpr int CalibrationStatusDone = 59025;
constexpr int CalibrationPointLabel = 59026;
constexpr int CalibrationPointTitle = 59027;
constexpr int CalibrationEditorText = 59028;
constexpr int CalibrationCaption = 59029;

// The calibration window's command bar.
constexpr int TipOpenNewMap = 59040;
constexpr int TipZoom100 = 59041;
constexpr int TipWholeMap = 59042;
constexpr int TipZoomIn = 59043;
constexpr int TipZoomOut = 59044;
constexpr int TipWindow = 59045;
constexpr int TipScrolling = 59046;
constexpr int TipShowBindingPoint = 59047;
constexpr int TipMoveBindingPoint = 59048;
constexpr int TipImageExit = 59049;

// Its tap-and-hold menu (220).
constexpr int MenuNewPoint = 59060;
constexpr int MenuNewInsteadFirst = 59061;
constexpr int MenuNewInsteadSecond = 59062;
constexpr int MenuNewFromWaypoints = 59063;
constexpr int MenuDeleteFirst = 59064;
constexpr int MenuDeleteSecond = 59065;
constexpr int MenuPropertiesFirst = 59066;
constexpr int MenuPropertiesSecond = 59067;
constexpr int MenuCancel = 59068;
constexpr int MenuWaypointEntry = 59069;
constexpr int MenuDelete = 59070;
constexpr int MenuProperties = 59071;

} // namespace korv::str
