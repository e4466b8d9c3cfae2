#pragma once

#include "app/core/CountingPrompter.h"
#include "app/core/NavigationHooks.h"
#include "app/core/ReceiverPoll.h"
#include "app/files/RecordingLoadSteps.h"
#include "app/files/SystemSettings.h"
#include "dashboard/ButtonActions.h"
#include "dashboard/MeaningDefaults.h"
#include "app/settings/SettingsSheet.h"
#include "map/RasterImage.h"
#include "navdata/RouteMap.h"
#include "platform/RecordingSoundPlayer.h"
#include "waypoints/RouteMapFileOps.h"
#include "waypoints/WaypointSession.h"
#include "recording/Recorders.h"
#include "resources/Language.h"

#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace korv {

class LayoutDocument;
class ColourDepthChooser;
class DashboardView;
class MainWindow;
class DeviceClock;
class DialogValueChooser;
class FileChooser;
class Registry;
class GuidanceParts;
class PointEditor;
class SaveChangesAsker;
class SoundPlayer;
class SystemSettingsFile;
class VoiceControl;
class WaypointEditing;

// The program's life: the start, from attaching the position record to the first shown
// dashboard, in its fixed order; the end, with the question about changed settings and the
// paths remembered for the next run.
class WaysViewerFrame;
class CalibrationWindow;

class KorvantixApp {
public:
    struct Services {
        Registry& registry;
        Prompter& prompter;
        FileChooser& chooser;
        SaveChangesAsker& saveAsker;
        const DeviceClock& clock;
        // Loads the voice bridge; false when it is not there, which it has told the user.
        std::function<bool()> loadVoiceBridge;
        std::function<void()> unloadVoiceBridge;
        // The clock "Set As GPS Time" sets; none: the item does nothing.
        DeviceClock* settableClock = nullptr;
        // The voice notes' recorder control and the loudspeaker (voice notes and the
        // proximity sounds); none: silence.
        VoiceControl* voice = nullptr;
        SoundPlayer* sounds = nullptr;
        // The temporary file of the way out; empty: the application's data folder.
        QString quitRoutePath = {};
        // The calibration window's colour question and point editor; none: their dialogs.
        ColourDepthChooser* colours = nullptr;
        PointEditor* pointEditor = nullptr;
    };

    struct StartOptions {
        QString layoutPath;        // from the command line
        QSize windowSize{240, 320};
        QString replayPath;        // replayed in a loop instead of the receiver
        bool night = false;
        // The grid is made for windowSize, then stretched over the screen.
        bool maximized = false;
        std::optional<Language> language;
        bool show = true;
        bool openMap = false;      // the map frame at start
        QString orTrackPath;       // a track or GPX file as the orientating track
        QString waypointsPath;     // a waypoint or GPX file into the waypoint list
        QString imageSetPath;      // an image set (*.uim): the picture under the map
        bool showCurrentTrack = false; // the current track kept and drawn on the map
    };

    static constexpr int kCommandBarHeight = 26;

    explicit KorvantixApp(Services services);
    ~KorvantixApp();
    KorvantixApp(const KorvantixApp&) = delete;
    KorvantixApp& operator=(const KorvantixApp&) = delete;

    // False when the program must not run.
    bool start(const StartOptions& options);
    // After the main window has closed: the save dialog when settings changed, the settings
    // path into "system", the recorders' files and the CSV logs closed, the receiver
    // detached, the voice bridge unloaded.
    void end();

    // The Exit command's work: the document's questions and its close. False: keep running.
    bool exitRequested();

    // The "Track Settings" sheet at a page, modally; -1 when it is open already (it is raised).
    // The map frame's commands call it.
    int openTrackSettings(int page);
    // The "Image Viewer" on a new picture or on the current one, modally; true when the
    // calibration was applied (the open map then fits all).
    bool openCalibration(bool newPicture);
    // The open map shows the picture's change, fitting all when asked.
    void refreshMap(bool fitAll);
    // The picture the route map names, opened after an image set was read; the open map fits
    // it into view.
    void reopenPicture();
    // The "Image Viewer" on the current picture without waiting for it to close, for a
    // screenshot; null when the picture does not open.
    CalibrationWindow* showCalibration();

    // Runs the dashboard timer's handler as many times, without waiting.
    void runTicks(int ticks);

    MainWindow* frame() const { return frame_.get(); }
    DashboardView* view() const { return view_.get(); }
    LayoutDocument* document() const { return document_.get(); }
    SystemSettingsFile* settingsFile() const { return settingsFile_.get(); }
    SystemSettings& settings() { return settings_; }
    RouteMap& routeMap() { return routeMap_; }
    // The picture under the map.
    RasterImage& rasterImage() { return raster_; }
    // The map frame while it is open (Track Mode), else null.
    WaysViewerFrame* mapFrame() const { return mapFrame_; }
    // The map frame without waiting for it to close, for a screenshot of the map.
    WaysViewerFrame* showMapFrame();
    MeaningDefaults& meaningDefaults() { return meaningDefaults_; }
    GPSInfo* record() const { return record_; }
    Recorders* recorders() const { return recorders_.get(); }
    GuidanceParts* guidance() const { return guidance_.get(); }
    bool voiceBridgeLoaded() const { return voiceLoaded_; }
    WaypointSession& waypointSession() { return waypointSession_; }
    RouteMapFileActions* navFiles() const { return navFiles_.get(); }
    VoiceControl* voice() const { return services_.voice; }
    SoundPlayer& sounds() { return services_.sounds ? *services_.sounds : silence_; }

private:
    class LoadSteps;
    class FrameButtons;
    struct Calibration;

    bool openFirstDocument(const QString& layoutPath);
    void makeGuidance();
    void openMapFrame();
    // The frame's parts of the program: the sheet, the track maker's questions, rules and
    // guides, the menu's waypoint editor, the guides' target dot.
    void wireMapFrame(WaysViewerFrame& map);
    void unwireMapFrame();
    void loadNavigationFiles(const StartOptions& options);
    void loadImageSet(const QString& path);
    void prepareMap(WaysViewerFrame& map);
    void closeMapFrame();
    void connectSource(const StartOptions& options);
    void applyLanguage(Language language);

    Services services_;
    CountingPrompter prompter_;
    GPSInfo* record_ = nullptr;
    SystemSettings settings_;
    RouteMap routeMap_;
    RasterImage raster_{routeMap_};
    WaypointSession waypointSession_;
    std::unique_ptr<RouteMapFileOps> navFiles_;
    SettingsSheet::PageMaker trackPages_;
    RecordingSoundPlayer silence_;
    WaysViewerFrame* mapFrame_ = nullptr;
    std::unique_ptr<WaysViewerFrame> shownMap_;
    std::unique_ptr<Calibration> shownCalibration_;
    std::unique_ptr<WaypointEditing> mapEditor_;
    MeaningDefaults meaningDefaults_;
    std::unique_ptr<Recorders> recorders_;
    std::unique_ptr<NavigationHooks> loopHooks_;
    std::unique_ptr<GuidanceParts> guidance_;
    std::unique_ptr<ReceiverPoll> poll_;
    std::unique_ptr<DashboardView> view_;
    std::unique_ptr<LayoutDocument> document_;
    std::unique_ptr<MainWindow> frame_;
    std::unique_ptr<FrameButtons> frameButtons_;
    std::unique_ptr<DialogValueChooser> valueChooser_;
    std::unique_ptr<LoadSteps> steps_;
    std::unique_ptr<SystemSettingsFile> settingsFile_;
    bool voiceLoaded_ = false;
    bool ended_ = false;
};

} // namespace korv
