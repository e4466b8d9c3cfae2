#pragma once

// Numbers of the texts of waypoint capture and editing, the track settings sheet and the
// orientating track's pages; they never had resource numbers, so they are numbered from 62000
// on. The waypoint symbols are 62500 + their index in the symbol table (1 to 77).
namespace korv::str {

// The waypoint lists' columns; "Latitude" and "Longitude" label the entry control too.
constexpr int WpColumnComment = 62000;
constexpr int WpColumnSymbol = 62001;
constexpr int WpColumnLatitude = 62002;
constexpr int WpColumnLongitude = 62003;
constexpr int WpColumnAltitude = 62004;
constexpr int WpColumnFile = 62005;
constexpr int WpColumnTime = 62006;
constexpr int WpColumnDate = 62007;
constexpr int WpColumnVoice = 62008;

// Shared labels and messages.
constexpr int WpMetres = 62011;
constexpr int WpClose = 62012;
constexpr int WpDeleteAllQuestion = 62013;
constexpr int WpMinutesRange = 62014;   // "%s": latitude or longitude
constexpr int WpNumberRange = 62015;    // "%s": the field, its lowest and its highest value
constexpr int WpCantWrite = 62016;      // "%s": the file
constexpr int WpVoiceMoveFailed = 62017; // "%s": the new path, then the path the note stays at
constexpr int WpNoPosition = 62018;
constexpr int WpNotConverted = 62010;
constexpr int WpPageTitleWaypoints = 62019;
constexpr int WpPageTitleAdd = 62020;
constexpr int WpPageTitleTrack = 62021;

// The "Add Waypoint" page (180).
constexpr int WpAddNow = 62030;
constexpr int WpRec = 62031;
constexpr int WpStop = 62032;
constexpr int WpCancel = 62033;
constexpr int WpWavFileButton = 62034;
constexpr int WpWpFileButton = 62035;
constexpr int WpWavWhileRecording = 62036;
constexpr int WpWavFilter = 62037;
constexpr int WpWpFilter = 62038;

// The "Waypoints" page (171).
constexpr int WpOpen = 62050;
constexpr int WpSaveAs = 62051;
constexpr int WpAdd = 62052;
constexpr int WpDelete = 62053;
constexpr int WpEdit = 62054;
constexpr int WpDeleteAll = 62055;
constexpr int WpMyDocuments = 62056;
constexpr int WpCustomFolder = 62057;
constexpr int WpSound = 62058;
constexpr int WpRadius = 62059;
constexpr int WpOpenFilter = 62060;
constexpr int WpSaveFilter = 62061;
constexpr int WpOpenFolderQuestion = 62062; // "%s": the folder
constexpr int WpSomeIncorrect = 62063;

// The "Edit Waypoint" dialog (162).
constexpr int WpEditCaption = 62070;
constexpr int WpNewCaption = 62071;
constexpr int WpTimeGroup = 62072;
constexpr int WpDateGroup = 62073;
constexpr int WpLink = 62074;
constexpr int WpDefault = 62075;
constexpr int WpEditorWavFilter = 62076;
constexpr int WpHourLabel = 62077;
constexpr int WpMinuteLabel = 62078;
constexpr int WpSecondLabel = 62079;
constexpr int WpDayLabel = 62080;
constexpr int WpMonthLabel = 62081;
constexpr int WpYearLabel = 62082;

// The "Track" page of the settings sheet (215).
constexpr int OrPointsOpenFilter = 62100;
constexpr int OrPointsSaveFilter = 62101;
constexpr int OrPointsDeletePart = 62102;
constexpr int OrSoundAndRadius = 62103;

// The "Track Settings" sheet and its pages.
constexpr int TrSheetCaption = 62200;
constexpr int TrTitleGeneral = 62201;
constexpr int TrTitleTracks = 62202;
constexpr int TrTitleCurrentTrack = 62203;
constexpr int TrTitleOrTrack = 62204;
constexpr int TrTitleImage = 62205;

// "Tracks" (212) and "Edit track name" (204).
constexpr int TrSelectedTrack = 62210;
constexpr int TrOpen = 62211;
constexpr int TrDeleteAll = 62212;
constexpr int TrSaveAs = 62213;
constexpr int TrDelete = 62214;
constexpr int TrEdit = 62215;
constexpr int TrHideName = 62216;
constexpr int TrHideTrack = 62217;
constexpr int TrColumnNameStatus = 62218;
constexpr int TrColumnName = 62219;
constexpr int TrColumnStatus = 62220;
constexpr int TrColumnTracks = 62221;
constexpr int TrVisible = 62222;
constexpr int TrInvisible = 62223;
constexpr int TrFilter = 62224;
constexpr int TrDeleteAllQuestion = 62225;
constexpr int TrEditName = 62226;
constexpr int TrEditNameCaption = 62227;

// "Current Track" (213).
constexpr int CtLog = 62240;
constexpr int CtWriteToFile = 62241;
constexpr int CtHide = 62242;
constexpr int CtDelete = 62243;
constexpr int CtAngleLabel = 62244;
constexpr int CtStepLabel = 62245;
constexpr int CtAnywayLabel = 62246;
constexpr int CtDegrees = 62247;
constexpr int CtFilter = 62248;
constexpr int CtWrongExtension = 62249; // "%s": the path
constexpr int CtDeleteQuestion = 62250; // "%s": the file

// "Or.Track" (216), "More options" (217), "Decrease or.track" (218).
constexpr int OtHide = 62260;
constexpr int OtHideNames = 62261;
constexpr int OtPoints = 62262;
constexpr int OtMakingGroup = 62263;
constexpr int OtEditTrack = 62264;
constexpr int MoCaption = 62270;
constexpr int MoTunnelWidth = 62271;
constexpr int MoSoundGroup = 62272;
constexpr int MoSoundCheck = 62273;
constexpr int MoSoundLabel = 62274;
constexpr int DeCaption = 62280;
constexpr int DeReduceBy = 62281;
constexpr int DeTimes = 62282;

// "General" (211).
constexpr int TgWaypointsGroup = 62300;
constexpr int TgWaypointsButton = 62301;
constexpr int TgHideWaypoints = 62302;
constexpr int TgHideWaypointNames = 62303;
constexpr int TgTracksGroup = 62304;
constexpr int TgDeleteAllTracks = 62305;
constexpr int TgHideAllTracks = 62306;
constexpr int TgHideAllTrackNames = 62307;
constexpr int TgRouteMapGroup = 62308;
constexpr int TgOpenRouteMap = 62309;
constexpr int TgSaveRouteMap = 62310;
constexpr int TgAccompaniment = 62311;

// The waypoint symbols: kSymbolBase + index, 1 to 77; index 0 is the empty text.
constexpr int WpSymbolBase = 62500;

} // namespace korv::str
