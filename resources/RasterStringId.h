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

} // namespace korv::str
