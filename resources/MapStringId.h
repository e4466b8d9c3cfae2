#pragma once

// Numbers of the texts of the moving map, its frame and its blocks; they never had resource
// numbers, so they are numbered from 61800 on.
namespace korv::str {

constexpr int MapFrameTitle = 61800;
constexpr int MapViewTitle = 61801;

// The map's context menu.
constexpr int MapMenuAddWaypoint = 61810;
constexpr int MapMenuWaypointProperties = 61811;
constexpr int MapMenuDeleteWaypoint = 61812;
constexpr int MapMenuCloseWindow = 61813;
constexpr int MapShowHiddenWaypoints = 61814;

// The frame's command bar, in its order.
constexpr int MapTipTrackProperties = 61820;
constexpr int MapTipShowAll = 61821;
constexpr int MapTipZoomIn = 61822;
constexpr int MapTipZoomOut = 61823;
constexpr int MapTipWindow = 61824;
constexpr int MapTipScrolling = 61825;
constexpr int MapTipCurvimeter = 61826;
constexpr int MapTipMulticircuit = 61827;
constexpr int MapTipTrackMaker = 61828;
constexpr int MapTipDistance = 61829;
constexpr int MapTipExit = 61830;

// Route-map blocks.
constexpr int BlockNotSaved = 61850;
constexpr int BlockImageSetNotSaved = 61851;
constexpr int BlockFolderNotFound = 61852;
constexpr int BlockDeleteWaypointsQuestion = 61853;
constexpr int BlockDeleteTracksQuestion = 61854;
constexpr int BlockDeletePictureQuestion = 61855;
constexpr int BlockImageSetNotOpened = 61856;
// The dialogs that name a block's folder.
constexpr int BlockSaveFilter = 62600;
constexpr int BlockOpenTitle = 62601;
constexpr int BlockOpenFilter = 62602;

// The track maker.
constexpr int MakerShowOrTrackQuestion = 61860;
constexpr int MakerDeleteOrTrackQuestion = 61861;

// The command line's map options.
constexpr int CommandLineMap = 61840;
constexpr int CommandLineOrTrack = 61841;
constexpr int CommandLineWaypoints = 61842;
constexpr int CommandLineFileMissing = 61843;

} // namespace korv::str
