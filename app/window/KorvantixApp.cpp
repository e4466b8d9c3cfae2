/*
 * Builds the running program from its parts and takes it down again. start() attaches the
 * receiver's record, applies the defaults, creates recorders, view, guidance, document and frame
 * in the order they depend on one another, then loads the layout, navigation files and settings
 * and applies the options that override them. The parts talk through callbacks that read
 * settings_, routeMap_ and record_ when called. A map frame is wired to these parts when opened
 * and must be unwired before it dies. end() saves settings, closes the recorders and detaches the
 * receiver.
 */
#include "app/window/KorvantixApp.h"

#include "app/core/GuidanceParts.h"
#include "app/settings/PointEditorDialog.h"
#include "app/settings/MapWaypointEditor.h"
#include "app/settings/TrackSheet.h"
#include "app/settings/WaypointsPageModel.h"
#include "app/core/ModalBoxes.h"

#include "app/window/LayoutDocument.h"
#include "app/dashboardview/DashboardView.h"
#include "app/window/MainWindow.h"
#include "app/dashboardview/CompassStrip.h"
#include "app/dashboardview/DialogValueChooser.h"
#include "app/files/FactoryDefaults.h"
#include "app/core/ReceiverLink.h"
#include "app/core/ViewMessage.h"
#include "app/files/Registry.h"
#include "app/window/LayoutFileCommands.h"
#include "app/window/SettingsPages.h"
#include "app/files/SystemSettingsFile.h"
#include "app/files/ImageSetFile.h"
#include "dashboard/MeaningId.h"
#include "map/CalibrationWindow.h"
#include "map/ColourDepthDialog.h"
#include "map/LiveMapView.h"
#include "map/MapView.h"
#include "map/RememberedPicture.h"
#include "map/WaysViewerFrame.h"
#include "navfiles/RouteMapFiles.h"
#include "platform/RecordingSoundPlayer.h"
#include "platform/SaveChangesAsker.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QToolBar>

namespace korv {

// After a settings file was read: the receiver as the file says, then the dashboard shows
// the loaded record in the loaded language; the recorders follow.
class KorvantixApp::LoadSteps : public RecordingLoadSteps {
public:
    // Dereferences recorders_, so the recorders must exist before these steps are made.
    explicit LoadSteps(KorvantixApp& app) : RecordingLoadSteps(*app.recorders_), app_(app) {}

    void takeOverPositionRecord() override {
        if (!app_.view_)
            return;
        // Hands the catalogue its own current language, which makes the frame take its texts anew.
        // The full drawing comes last, so it shows the new language and the replaced record
        // together.
        app_.applyLanguage(StringCatalogue::language());
        app_.view_->liveData().recordReplaced();
        app_.view_->model().schedule().afterSettingsLoad();
        app_.view_->canvas().renderAll();
    }

private:
    KorvantixApp& app_;
};

// The button fields' actions that belong to the frame. They are queued: a tap arrives inside
// the view's mouse handling, which must be over before a layout is replaced or the window
// closes. The route buttons act at once on the quit route.
class KorvantixApp::FrameButtons : public ButtonHost {
public:
    explicit FrameButtons(KorvantixApp& app) : app_(app) {}

    void openSettingsPage(int page) {
        MainWindow* frame = app_.frame_.get();
        // The frame is the timer's context object: if it is destroyed before the timer fires, the
        // call is dropped instead of reaching a dead window.
        QTimer::singleShot(0, frame, [frame, page] { frame->openSettingsSheet(page); });
    }

    // An action takes one of three ways: a message posted to the view or the frame, a direct call
    // to the guidance, or a zero timer that runs once control is back in the event loop.
    void run(ButtonAction action) override {
        MainWindow* frame = app_.frame_.get();
        switch (action) {
        case ButtonAction::FullScreen:
            // Full screen goes to the view, the other messages to the frame. postEvent() takes
            // ownership of the message, so it must be on the heap.
            QCoreApplication::postEvent(app_.view_.get(), new ViewMessage(ViewMessage::kToggleFullScreen));
            return;
        case ButtonAction::ChangeLayouts:
            QCoreApplication::postEvent(frame, new ViewMessage(ViewMessage::kChangeLayouts));
            return;
        case ButtonAction::TrackMode:
            QCoreApplication::postEvent(frame, new ViewMessage(ViewMessage::kTrackMode));
            return;
        case ButtonAction::DayNight:
            QCoreApplication::postEvent(frame, new ViewMessage(ViewMessage::kDayNight));
            return;
        case ButtonAction::QuitRoute:
        case ButtonAction::StopWriting:
        case ButtonAction::GoBack:
        case ButtonAction::OrientateMainTrack:
        case ButtonAction::ContinueWriting:
        case ButtonAction::DeleteTrackBack:
            if (app_.guidance_)
                app_.guidance_->run(action);
            return;
        default:
            break;
        }
        QTimer::singleShot(0, frame, [frame, action] {
            // Actions that name a settings page are sorted out first; what is left is a frame
            // command or, for an unknown action, nothing.
            if (const std::optional<int> page = ButtonActions::settingsPage(action)) {
                frame->openSettingsSheet(*page);
                return;
            }
            switch (action) {
            case ButtonAction::Eraser: frame->runCommand(MainWindow::kEraser); break;
            case ButtonAction::Pen: frame->runCommand(MainWindow::kPen); break;
            case ButtonAction::Exit: frame->close(); break;
            default: break;
            }
        });
    }

private:
    KorvantixApp& app_;
};

// The prompter is built from services_ and not from the parameter, which has been moved from by
// then. This relies on services_ being declared before prompter_.
KorvantixApp::KorvantixApp(Services services) : services_(std::move(services)), prompter_(services_.prompter) {}

KorvantixApp::~KorvantixApp() {
    // Timers stop first, so that no tick reaches parts that are being taken down.
    if (view_)
        view_->stopTimers();
    // Must come while guidance_ still exists, because unwiring clears the callbacks the guides
    // hold into the map's view.
    closeMapFrame();
    // Before the dashboard it feeds; its quit route deletes the track back.
    if (loopHooks_)
        loopHooks_->setGuidance(nullptr);
    guidance_.reset();
    // The frame was built on the document and the view, so it goes before both; the view follows
    // with the remaining members.
    frame_.reset();
    document_.reset();
}

// Gives false in two cases: the position record cannot be attached, or neither the wanted layout
// nor a new document opens. A bad settings file, replay or image set does not stop the start.
bool KorvantixApp::start(const StartOptions& options) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, the early returns included; Qt stacks override
    // cursors, so each set needs its restore.
    struct CursorBack {
        ~CursorBack() { QGuiApplication::restoreOverrideCursor(); }
    } cursorBack;

    ReceiverLink& link = ReceiverLink::instance();
    if (!link.attachInfo())
        return false;
    // The record comes from the link and is not owned here. From this point on the code uses
    // record_ without testing it.
    record_ = link.info();

    // The defaults and the settings file get the same targets, so a loaded file writes over what
    // the defaults filled in.
    SettingsTargets targets{settings_, *record_, link, routeMap_, meaningDefaults_};
    FactoryDefaults::apply(targets);
    if (options.night)
        settings_.general.dayMode = 0;

    // A layout from the command line goes before the remembered one. Both may be empty, which
    // leads to a new document.
    QString layout = options.layoutPath;
    if (layout.isEmpty())
        layout = services_.registry.fields();

    // The command bar takes its height from the window: the default 240 by 320 leaves 240 by 294
    // for the dashboard.
    const QSize client(options.windowSize.width(), options.windowSize.height() - kCommandBarHeight);
    recorders_ = std::make_unique<Recorders>(Recorders::Sources{settings_.recording, settings_.csvLogs, routeMap_,
                                                                *record_, services_.clock, prompter_,
                                                                FileContext::system()});
    // The hooks are built on the recorders, and the view on the hooks and the poll, so these must
    // be made in this order.
    loopHooks_ = std::make_unique<NavigationHooks>(*recorders_);
    poll_ = std::make_unique<ReceiverPoll>(link);
    view_ = std::make_unique<DashboardView>(
        client, DashboardView::Sources{*record_, services_.clock, *poll_, *loopHooks_, prompter_});
    view_->model().pool().setDefaults(meaningDefaults_);
    // Needs the recorders, the hooks and the view, and so cannot move above them.
    makeGuidance();
    document_ = std::make_unique<LayoutDocument>(LayoutDocument::Parts{view_->model().pool(), view_->grid(), routeMap_,
                                                         meaningDefaults_, link, services_.registry,
                                                         prompter_, services_.chooser});
    document_->afterLoad = [this] { view_->relayout(); };
    navFiles_ = std::make_unique<RouteMapFileOps>(routeMap_, settings_.folders.waypointsFolder,
                                                  settings_.folders.tracksFolder, prompter_, FileContext::system());
    document_->shareWaypointsChanged(waypointSession_.changed);
    // Runs when a save is asked for, so the fix time is the one of that moment and not of the
    // start.
    document_->saveWaypoints = [this] {
        return WaypointsPageModel::saveWaypointsAs(routeMap_.waypoints(), *navFiles_, services_.chooser,
                                                   waypointSession_, record_->fixTime);
    };
    view_->canvas().onModified = [this] { document_->setModified(); };
    frame_ = std::make_unique<MainWindow>(*view_, *document_);
    // The editing chain between the counters and the picture: the option commands, the
    // grid's commands, the buttons' actions.
    frameButtons_ = std::make_unique<FrameButtons>(*this);
    // Takes the frame as its parent, so the frame has to be there first.
    valueChooser_ = std::make_unique<DialogValueChooser>(frame_.get());
    // The callbacks look up flags and settings at each call, so a settings file loaded later takes
    // effect without wiring again.
    DashboardModel::EditingParts editing{
        view_->fieldGrid(),
        *frameButtons_,
        &routeMap_,
        services_.settableClock,
        [] { return ReceiverLink::instance().accumulatedFlags(); },
        valueChooser_.get(),
        &services_.prompter,
        [this] { return settings_.general.confirmResets != 0; },
        [this](int page) { frameButtons_->openSettingsPage(page); },
    };
    view_->model().wireEditing(editing);
    view_->menuOptions = view_->model().options();
    frame_->commandBar()->setFixedHeight(kCommandBarHeight);
    frame_->onExit = [this] { return exitRequested(); };
    {
        // The three callbacks share ownership of the commands, which live as long as one of them
        // does; no member has to hold them.
        auto files = std::make_shared<LayoutFileCommands>(*document_, services_.chooser);
        frame_->openLayout = [files] { files->open(); };
        frame_->saveLayout = [files] { files->save(); };
        frame_->saveLayoutAs = [files] { files->saveAs(); };
    }
    // A switch in the frame is written back at once, as 1 for day and 0 for night.
    frame_->onDayModeChanged = [this](bool day) { settings_.general.dayMode = day ? 1 : 0; };
    frame_->trackModePossible = [this] {
        // The bounds are brought up to date before the route map is asked whether it is valid.
        // With nothing in the map, a valid position is enough.
        routeMap_.recomputeBounds();
        return routeMap_.isValid() || record_->position.isValid();
    };
    frame_->openMapFrame = [this] { openMapFrame(); };
    recorders_->onCurrentTrackPoint = [](const RoutePoint& point) {
        // Asked anew for every point, because the map may have been opened or closed since the
        // last one; with no map the point is not passed on.
        if (LiveMapView::Target* map = LiveMapView::current())
            map->trackPointKept(point);
    };
    view_->start();
    document_->setWaypointsChanged(false);
    if (!openFirstDocument(layout))
        return false;
    loadNavigationFiles(options);

    // The settings file gets a bare pointer to these steps. steps_ is declared before
    // settingsFile_, so it is also destroyed after it.
    steps_ = std::make_unique<LoadSteps>(*this);
    settingsFile_ = std::make_unique<SystemSettingsFile>(targets, prompter_, services_.chooser, steps_.get());
    const QString system = services_.registry.system();
    // A remembered settings file is loaded; without one the port from the defaults is tried, and a
    // failure there is only noted on the link.
    if (!system.isEmpty())
        settingsFile_->load(system);
    else if (!link.connectPort(settings_.general.portName,
                               static_cast<uint32_t>(settings_.general.baudRate)))
        link.noteFirstStart(); // the Status field says where it looked, without a box
    // Comes after the settings, so that the replay's port name is the one that stays.
    connectSource(options);
    // After the settings, which have a picture of their own.
    if (!options.imageSetPath.isEmpty())
        loadImageSet(options.imageSetPath);
    // Set after the settings were loaded, so the option wins over what the file says about the
    // current track.
    if (options.showCurrentTrack) {
        settings_.recording.logCurrentTrack = 1;
        routeMap_.currentTrack().hidden = 0;
    }

    // The last language set during the start, so it overrides the one in use after the settings
    // load.
    if (options.language)
        applyLanguage(*options.language);
    // The frame can only toggle, and a new FrameModes starts in day mode. The second test keeps a
    // frame that is already at night from being flipped back.
    if (settings_.general.dayMode == 0 && frame_->modes().dayMode())
        frame_->toggleDayNight();
    frame_->resize(options.windowSize);
    if (options.maximized)
        frame_->setWindowState(frame_->windowState() | Qt::WindowMaximized);
    if (options.show)
        frame_->show();
    view_->canvas().renderAll();

    // The bridge tells the user itself when it cannot be found; the program goes on.
    voiceLoaded_ = services_.loadVoiceBridge && services_.loadVoiceBridge();

    // Set late in the start: the frame gets the maker for its settings sheet, and trackPages_
    // keeps the one openTrackSettings() uses.
    frame_->pageMaker = SettingsPages::forProgram(*this, prompter_, services_.chooser);
    trackPages_ = SettingsPages::forTrackSheet(*this, prompter_, services_.chooser);
    CompassStrip::strip(true);
    CompassStrip::strip(false);
    for (int32_t meaning : {MeaningId::GpsTime, MeaningId::GpsDate, MeaningId::GpsTimeAndDate})
        view_->model().counters().refresh(meaning);

    // Route guidance starts over: track back off, a way out left by an earlier run deleted.
    guidance_->startUp();
    return true;
}

// Called once by start(). The guidance gets the player from sounds(), which is the silent one when
// the services bring none.
void KorvantixApp::makeGuidance() {
    SoundPlayer& player = sounds();
    const QString quitPath =
        services_.quitRoutePath.isEmpty() ? QuitRoute::defaultFilePath() : services_.quitRoutePath;
    guidance_ = std::make_unique<GuidanceParts>(GuidanceParts::Sources{
        routeMap_, *record_, view_->model(), recorders_->trackBack(), settings_.recording.trackBack,
        player, FileContext::system(), quitPath, settings_.general.tunnelWidth});
    // The hooks keep a bare pointer, which is why the destructor clears it before guidance_ is
    // reset.
    loopHooks_->setGuidance(guidance_.get());
    DashboardCanvas& canvas = view_->canvas();
    // Reads guidance_ at each call without a test, so the canvas may ask for the target only while
    // the guidance exists.
    canvas.setTrackTarget([this] { return guidance_->trackTargetOffset(); });
    guidance_->onCaptionMarked = [&canvas](bool red) { canvas.setTrackCaptionRed(red); };
}

void KorvantixApp::loadNavigationFiles(const StartOptions& options) {
    // Local, so the folders handed over for these opens do not outlast the function and the
    // settings' own folders are not passed in.
    RememberedFolders folders;
    RouteMapFiles files(routeMap_, folders, &prompter_, FileContext::system());
    if (!options.waypointsPath.isEmpty())
        files.open(options.waypointsPath.toStdString(), Waypoints, true, false);
    if (!options.orTrackPath.isEmpty()) {
        // Emptied first, so that the file's points replace the old track instead of joining it.
        // The waypoint list is not emptied here.
        routeMap_.orientatingTrack().clear();
        files.open(options.orTrackPath.toStdString(), OrientatingTrack, true, false);
    }
}

void KorvantixApp::loadImageSet(const QString& path) {
    // The set's path is noted only after a successful load; otherwise the user is warned and the
    // start goes on. The picture itself is opened when a map is prepared or reopenPicture() is
    // called.
    if (ImageSetFile::load(path, routeMap_) == ArchiveResult::Ok)
        routeMap_.blockFolder = path.toStdString();
    else
        prompter_.warn(StringCatalogue::text(str::ProgramCaption), StringCatalogue::text(str::BlockImageSetNotOpened));
}

// The remembered picture goes under the map before the map's first fit, which takes it in.
void KorvantixApp::prepareMap(WaysViewerFrame& map) {
    RememberedPicture::reopen(routeMap_, raster_, prompter_, services_.chooser);
    // The view gets a pointer to the program's one picture, a member declared before shownMap_ and
    // so destroyed after it.
    map.view().model().setImage(&raster_);
}

void KorvantixApp::reopenPicture() {
    RememberedPicture::reopen(routeMap_, raster_, prompter_, services_.chooser);
    // Does nothing when no map is open; the picture is then ready for the next one.
    refreshMap(true);
}

void KorvantixApp::refreshMap(bool fitAll) {
    if (!mapFrame_)
        return;
    // Fitting comes before the repaint request, so the next drawing already uses the new centre
    // and scale.
    if (fitAll)
        mapFrame_->view().model().fitAll();
    mapFrame_->view().invalidateAll();
}

// The "Image Viewer" with the program's picture and the dialogs it asks with.
struct KorvantixApp::Calibration {
    // Choosers supplied by the services go before the built-in dialogs, which are made in either
    // case. The position callback returns a reference into the live record, so the window sees the
    // current fix and not a copy from the time it opened.
    Calibration(KorvantixApp& app, QWidget* parent)
        : colourDialog(parent), editorDialog(app.prompter_, parent),
          window({app.routeMap_, app.raster_, app.prompter_, app.services_.chooser,
                  app.services_.colours ? *app.services_.colours : colourDialog,
                  app.services_.pointEditor ? *app.services_.pointEditor : editorDialog,
                  [record = app.record_]() -> const GeoPoint& { return record->position; }},
                 parent) {
        window.resize(app.frame_->size());
    }
    // The window may hold references to the two dialogs, so they are declared before it: built
    // first and destroyed last.
    DialogColourDepthChooser colourDialog;
    PointEditorDialog editorDialog;
    CalibrationWindow window;
};

bool KorvantixApp::openCalibration(bool newPicture) {
    ModalBoxes::Guard counted;
    // Opened over a sheet or map that is already modal, the window takes that as its parent;
    // otherwise the main frame.
    Calibration c(*this, QApplication::activeModalWidget() ? QApplication::activeModalWidget() : frame_.get());
    // exec() is not reached when start() fails, so no empty window appears. Cancelling leaves the
    // calibration unapplied.
    if (!c.window.start(newPicture ? CalibrationWindow::Mode::NewPicture : CalibrationWindow::Mode::Properties) ||
        c.window.exec() != QDialog::Accepted)
        return false;
    const bool applied = c.window.session().apply();
    // An open map is redrawn even when applying failed; it fits all only on success.
    refreshMap(applied);
    return applied;
}

CalibrationWindow* KorvantixApp::showCalibration() {
    // Held in a member because this returns while the window is still open. The pointer given back
    // is good until the next call or closeMapFrame().
    shownCalibration_ = std::make_unique<Calibration>(*this, frame_.get());
    if (!shownCalibration_->window.start(CalibrationWindow::Mode::Properties)) {
        shownCalibration_.reset();
        return nullptr;
    }
    shownCalibration_->window.show();
    return &shownCalibration_->window;
}

// The map keeps its centre and scale in the route map as it goes.
void KorvantixApp::closeMapFrame() {
    // The calibration window goes first. The map is unwired before it is destroyed, since the
    // guides' callbacks hold references to its view. With nothing open each step does no harm, so
    // the destructor may call this after end().
    shownCalibration_.reset();
    unwireMapFrame();
    shownMap_.reset();
}

WaysViewerFrame* KorvantixApp::showMapFrame() {
    shownMap_ = std::make_unique<WaysViewerFrame>(routeMap_, *record_, frame_.get());
    // The picture is put in place before the frame is wired and shown. Unlike in openMapFrame(),
    // the frame lives on until closeMapFrame().
    prepareMap(*shownMap_);
    wireMapFrame(*shownMap_);
    shownMap_->show();
    return mapFrame_;
}

void KorvantixApp::openMapFrame() {
    ModalBoxes::Guard counted;
    WaysViewerFrame map(routeMap_, *record_, frame_.get());
    prepareMap(map);
    wireMapFrame(map);
    // Blocks until the map is closed; mapFrame_ points to this local frame meanwhile.
    map.exec();
    // Must run before the local map goes out of scope, or mapFrame_ and the guides would point at
    // a dead frame.
    unwireMapFrame();
}

void KorvantixApp::wireMapFrame(WaysViewerFrame& map) {
    map.setPrompter(&prompter_);
    map.setTrackSettings([this] { openTrackSettings(0); });
    map.resize(frame_->size());
    MapView& view = map.view();
    // The pointer is copied, not the record: a waypoint captured on the map gets position,
    // altitude and time as they are at that moment.
    const GPSInfo* fix = record_;
    mapEditor_ = std::make_unique<MapWaypointEditor>(MapWaypointEditor::Parts{
        routeMap_.waypoints(), waypointSession_, prompter_, services_.chooser, services_.voice,
        [fix] { return CaptureFix{fix->position, fix->altitude, fix->fixTime}; }, &map});
    // The view holds a bare pointer to the editor that mapEditor_ owns until the frame is unwired.
    view.editor = mapEditor_.get();
    view.waypointsChanged = [this] { waypointSession_.changed = 1; };
    TrackMaker& maker = view.model().trackMaker();
    const RecordingRules& rules = settings_.trackMaker;
    // The rules are read from the settings each time they are asked for, so changed track maker
    // settings count without reopening the map.
    maker.makingRules = [&rules] {
        return StrokeFilter::Rules{rules.stepDistance, rules.anywayDistance, rules.turnThreshold, {}};
    };
    if (guidance_) {
        RouteGuidance& guides = guidance_->guidance();
        maker.resetGuides = [&guides] { guides.resetBothGuides(); };
        view.model().showTargetsOf(&guides);
        // These two callbacks hold the map's view by reference and sit in the guidance, which
        // outlives the map; unwireMapFrame() has to clear them.
        guides.redrawMap = [&view] { view.invalidateAll(); };
        guides.redrawTargetMark = [&view](const RoutePoint& point) { view.model().invalidateTargetMark(point); };
    }
    mapFrame_ = &map;
}

void KorvantixApp::unwireMapFrame() {
    // Undoes what would otherwise outlast the map: the guides' callbacks, the frame pointer and
    // the editor. It may run when no map is wired.
    if (guidance_) {
        guidance_->guidance().redrawMap = {};
        guidance_->guidance().redrawTargetMark = {};
    }
    mapFrame_ = nullptr;
    mapEditor_.reset();
}

bool KorvantixApp::openFirstDocument(const QString& layoutPath) {
    // A remembered layout that has gone (or was damaged) has had its message; the program
    // goes on with the default layout rather than refusing to start.
    if (!layoutPath.isEmpty() && document_->open(layoutPath))
        return true;
    // Reached without a path as well as after a failed open; its result decides whether the
    // program starts.
    return document_->newDocument();
}

void KorvantixApp::connectSource(const StartOptions& options) {
    if (options.replayPath.isEmpty())
        return;
    ReceiverLink& link = ReceiverLink::instance();
    // The link's present options are copied and only the loop is switched on, so the others stay
    // as they were.
    ReplayOptions replay = link.options();
    replay.loop = 1;
    link.setOptions(replay);
    const bool accepted = link.setReplayPath(options.replayPath);
    // The port name changes as soon as the path is accepted, even if starting the replay then
    // fails.
    if (accepted)
        settings_.general.portName = ReceiverLink::kReplayName;
    if (accepted && link.startReplay())
        return;
    // The "in use" text is chosen only for an accepted path; a refused one is reported as not
    // replayable.
    const int textId = accepted && link.replayFileInUse() ? str::ReplayLogInUse
                                                          : str::ReplayLogNotReplayable;
    prompter_.warn(StringCatalogue::text(str::ProgramCaption),
                   StringCatalogue::text(textId).arg(options.replayPath));
}

void KorvantixApp::applyLanguage(Language language) {
    // The catalogue changes first, because the frame then fetches its texts from it.
    StringCatalogue::setLanguage(language);
    if (frame_)
        frame_->applyLanguage();
}

bool KorvantixApp::exitRequested() {
    // False here keeps the program running and the document open; close() is tried only after the
    // question about changes has been settled.
    if (!document_->saveModified())
        return false;
    return document_->close();
}

int KorvantixApp::openTrackSettings(int page) {
    ModalBoxes::Guard counted;
    return TrackSheet::open(page, trackPages_, frame_.get());
}

void KorvantixApp::runTicks(int ticks) {
    // Calls the timer's handler directly, so "--after 1.5", which makes 6 ticks, takes no real
    // waiting. Zero ticks do nothing.
    for (int i = 0; i < ticks; ++i)
        view_->loop().onTimer(PollingLoop::kTickTimer);
}

void KorvantixApp::end() {
    // A second call does nothing, so the question is not asked twice and the receiver is not
    // detached twice.
    if (ended_)
        return;
    ended_ = true;
    if (view_)
        view_->stopTimers();
    closeMapFrame();
    // The question comes only for changed settings; with "No" nothing is written, though the
    // current path is still remembered below.
    if (settingsFile_ && settingsFile_->isModified()) {
        // Never settings saved: "Yes" offers the default file, and the question names it.
        const QString path = settingsFile_->currentPath().isEmpty()
                                 ? FactoryDefaults::documentsFolder() + SystemSettingsFile::kDefaultName
                                 : settingsFile_->currentPath();
        const QString text = StringCatalogue::text(str::SaveDialogQuestion).arg(path);
        switch (services_.saveAsker.ask(StringCatalogue::text(str::ProgramCaption), text)) {
        case SaveChangesAnswer::Yes:
            settingsFile_->save();
            break;
        case SaveChangesAnswer::SaveAs:
            settingsFile_->saveAs();
            break;
        case SaveChangesAnswer::No:
            break;
        }
    }
    // Noted after the question, because saving under another name can change the current path.
    if (settingsFile_)
        services_.registry.setSystem(settingsFile_->currentPath());
    // The recorders work on the record that came from the link, so their files are closed before
    // the receiver is detached.
    if (recorders_)
        recorders_->closeAll();
    ReceiverLink::instance().detach();
    // Unloaded only when the load had succeeded; an absent or failed bridge is left alone.
    if (voiceLoaded_ && services_.unloadVoiceBridge)
        services_.unloadVoiceBridge();
    voiceLoaded_ = false;
}

} // namespace korv
