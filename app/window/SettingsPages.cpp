/*
 * Builds the pages of the settings sheet and the track sheet and connects them to the running
 * program. programPages() collects the program's parts, make() and makeTrackPage() pick the
 * builder for a page number, and the makers wrap them as functions a sheet can call. Pages report
 * back through small hooks that hold either the shared parts or a plain pointer to what they need.
 * A page whose parts are absent is not made, and the null result passes on to the caller.
 */
#include "app/window/SettingsPages.h"

#include "app/core/GuidanceParts.h"

#include "app/dashboardview/DashboardView.h"
#include "app/window/KorvantixApp.h"
#include "app/window/MainWindow.h"
#include "app/settings/AboutPage.h"
#include "app/settings/AddWaypointPage.h"
#include "app/settings/ImagePage.h"
#include "app/settings/WaypointsPage.h"
#include "app/settings/TrackPointsPage.h"
#include "app/settings/TrackSheet.h"
#include "app/settings/TrackSheetPages.h"
#include "app/settings/TracksPage.h"
#include "recording/Recorders.h"
#include "app/files/FactoryDefaults.h"
#include "navdata/RouteMap.h"
#include "app/settings/LayoutPage.h"
#include "app/settings/LogsPage.h"
#include "app/settings/GeneralPage.h"
#include "app/settings/DefaultsPage.h"
#include "app/settings/NmeaPage.h"
#include "app/settings/PathsPage.h"
#include "app/settings/RouteMapBlockCommands.h"
#include "app/window/LayoutFileCommands.h"
#include "app/core/ReceiverLink.h"
#include "app/settings/SettingsSheetActions.h"
#include "app/files/SystemSettingsFile.h"
#include "app/dashboardview/ToolBarIcons.h"
#include "dashboard/CounterCommands.h"
#include "dashboard/FieldPool.h"
#include "dashboard/MeaningId.h"
#include "dashboard/UnitSystems.h"
#include "resources/StringCatalogue.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>

namespace korv {

// The parts are shared so that a hook can keep them alive after this object is gone. The const
// covers the set of parts only: the settings and the record they refer to can still be changed
// through it.
SettingsPages::SettingsPages(Parts parts) : parts_(std::make_shared<const Parts>(std::move(parts))) {}

// These pages come first, and next is asked only for what make() does not supply. The returned
// function holds the shared pointer, so the pages object lives as long as the maker.
SettingsSheet::PageMaker SettingsPages::maker(std::shared_ptr<SettingsPages> pages, SettingsSheet::PageMaker next) {
    return [pages, next](SettingsSheet::Page page, QWidget* sheet) -> QWidget* {
        if (QWidget* made = pages->make(page, sheet))
            return made;
        return next ? next(page, sheet) : nullptr;
    };
}

QWidget* SettingsPages::make(SettingsSheet::Page page, QWidget* sheet) {
    // Null when the widget is not a settings sheet; the hooks that use it test for that.
    SettingsSheet* owner = qobject_cast<SettingsSheet*>(sheet);
    QWidget* made = nullptr;
    switch (page) {
    case SettingsSheet::General:
        made = general(owner);
        break;
    case SettingsSheet::Layout:
        made = layout(owner);
        break;
    case SettingsSheet::Logs:
        made = logs();
        break;
    case SettingsSheet::Nmea:
        made = nmea();
        break;
    case SettingsSheet::Paths:
        made = paths();
        break;
    case SettingsSheet::Defaults:
        made = defaults();
        break;
    case SettingsSheet::About:
        made = new AboutPage;
        break;
    case SettingsSheet::Waypoints:
        made = waypoints();
        break;
    case SettingsSheet::AddWaypoint:
        made = addWaypoint();
        break;
    case SettingsSheet::Track:
        made = trackPoints();
        break;
    default:
        return nullptr;
    }
    // Some builders return null when a part they need is absent, so this must be tested before
    // setting the parent.
    if (!made)
        return nullptr;
    // The builders create pages without a parent; from here on the sheet owns the page and deletes
    // it.
    made->setParent(sheet);
    return made;
}

void SettingsPages::markModified(const Parts& parts) {
    if (parts.settingsFile)
        parts.settingsFile->setModified();
}

void SettingsPages::applyLanguage(const Parts& parts, int language) {
    StringCatalogue::setLanguage(language);
    // The catalogue switches even without a window; the window then only has to fetch its texts
    // again.
    if (parts.frame)
        parts.frame->applyLanguage();
}

void SettingsPages::setDayMode(const Parts& parts, bool day) {
    // The window offers only a toggle, so it is called just when the modes differ. Asking for day
    // while it is day does nothing, which also keeps onDayModeChanged from being called.
    if (parts.frame && parts.frame->modes().dayMode() != day)
        parts.frame->toggleDayNight();
}

void SettingsPages::showDayPicture(const Parts& parts, bool day) {
    if (!parts.frame)
        return;
    // Only the button's picture changes here; the mode and the dashboard's colours stay as they
    // are.
    if (QAction* button = parts.frame->action(MainWindow::kDayNight))
        button->setIcon(ToolBarIcons::icon(day ? ToolBarIcons::Picture::Moon : ToolBarIcons::Picture::Sun));
}

// A new layout document resets the receiver link, which detaches the receiver; start-up
// connects it again afterwards, and so does the Layout page, keeping the shown position.
void SettingsPages::reconnectReceiver(const Parts& parts) {
    // The copy must be taken before connectPort(), and it is written back only if the connection
    // succeeds.
    const GPSInfo copy = parts.record;
    const GeneralSettings& g = parts.settings.general;
    if (parts.link.connectPort(g.portName, static_cast<uint32_t>(g.baudRate)))
        parts.record = copy;
}

// After "New" or "Open...": the switches kept outside the settings record follow it.
void SettingsPages::afterSettingsReplaced(const Parts& parts) {
    if (parts.commands)
        parts.commands->setConfirmResets(parts.settings.general.confirmResets != 0);
    // The language comes from the catalogue itself, so this refreshes the window's texts without
    // choosing another language.
    applyLanguage(parts, static_cast<int>(StringCatalogue::language()));
    // Unlike the language, the day mode is taken from the replaced settings.
    setDayMode(parts, parts.settings.general.dayMode != 0);
    // This comes last, so the refresh already works with the settings applied above.
    if (parts.refreshAllMeanings)
        parts.refreshAllMeanings();
}

QWidget* SettingsPages::general(SettingsSheet* sheet) {
    // The hooks copy this shared pointer and not "this", so they do not depend on the
    // SettingsPages object.
    const Shared parts = parts_;
    GeneralPageModel::Hooks hooks;
    hooks.refreshAllMeanings = parts->refreshAllMeanings;
    hooks.markModified = [parts] { markModified(*parts); };
    hooks.applyLanguage = [parts](Language l) { applyLanguage(*parts, static_cast<int>(l)); };
    hooks.showDayPicture = [parts](bool day) { showDayPicture(*parts, day); };
    hooks.setDayMode = [parts](bool day) { setDayMode(*parts, day); };
    hooks.openNmeaPage = [sheet] {
        if (sheet)
            sheet->selectPage(SettingsSheet::Nmea);
    };
    // Without a pool of fields both unit hooks stay unset.
    if (FieldPool* pool = parts->pool) {
        hooks.unitSystem = [pool] {
            const std::optional<UnitSystems::System> system = UnitSystems::common(*pool);
            // Choice 0 means the fields have no system in common, so the systems are shifted up by
            // one: system 1 is shown as choice 2.
            return system ? static_cast<int>(*system) + 1 : 0;
        };
        hooks.setUnitSystem = [parts, pool](int choice) {
            // Takes the shift back, so choice 2 becomes system 1. Choice 0 names no system and
            // must not be passed in.
            const auto system = static_cast<UnitSystems::System>(choice - 1);
            // The defaults change along with the fields, so that both use the same units.
            UnitSystems::apply(system, parts->meaningDefaults);
            UnitSystems::apply(system, *pool);
        };
    }
    auto model = std::make_unique<GeneralPageModel>(parts->settings.general, parts->link, parts->record,
                                                    std::move(hooks));
    return new GeneralPage(std::move(model));
}

QWidget* SettingsPages::layout(SettingsSheet* sheet) {
    const Shared parts = parts_;
    LayoutPageModel::Actions a;
    if (parts->document) {
        // The actions share one command object, which lives until the last of them is destroyed.
        auto files = std::make_shared<LayoutFileCommands>(*parts->document, parts->chooser);
        a.defaultLayout = [files, parts] {
            // If the user cancels, the receiver link has not been reset, so there is nothing to
            // reconnect.
            if (!files->newLayout())
                return false;
            reconnectReceiver(*parts);
            return true;
        };
        a.openLayout = [files] { files->open(); };
        a.saveLayout = [files] { files->save(); };
        a.saveLayoutAs = [files] { files->saveAs(); };
    }
    // Without a settings file these four actions stay unset, as the layout actions do without a
    // document.
    if (SystemSettingsFile* file = parts->settingsFile) {
        a.newSettings = [parts, file] {
            file->restoreDefaults();
            afterSettingsReplaced(*parts);
        };
        a.openSettings = [parts, file] {
            // After a failed or cancelled open the settings are not applied again.
            if (!file->open())
                return false;
            afterSettingsReplaced(*parts);
            return true;
        };
        a.saveSettings = [file] { file->save(); };
        a.saveSettingsAs = [file] { file->saveAs(); };
    }
    a.markModified = [parts] { markModified(*parts); };
    a.dismissSheet = [sheet] {
        if (sheet)
            SettingsSheetActions::dismiss(*sheet);
    };
    auto model = std::make_unique<LayoutPageModel>(parts->settings.general, parts->commands, std::move(a));
    return new LayoutPage(std::move(model));
}

QWidget* SettingsPages::logs() {
    const Shared parts = parts_;
    auto model = std::make_unique<LogsPageModel>(parts->settings.csvLogs, parts->prompter,
                                                 [parts] { markModified(*parts); });
    return new LogsPage(std::move(model));
}

QWidget* SettingsPages::nmea() {
    // No hook is kept from this call, so the parts are used directly without a shared copy.
    auto model = std::make_unique<NmeaPageModel>(parts_->settings.general, parts_->link, parts_->prompter,
                                                 parts_->chooser);
    return new NmeaPage(std::move(model));
}

QWidget* SettingsPages::paths() {
    const Shared parts = parts_;
    PathsPageModel::Hooks hooks;
    // This hook may be empty, as programPages() sets it only when there are recorders.
    hooks.reopenCsvLogs = parts->reopenCsvLogs;
    hooks.markModified = [parts] { markModified(*parts); };
    auto model = std::make_unique<PathsPageModel>(parts->settings.folders, parts->prompter, parts->chooser,
                                                  std::move(hooks));
    return new PathsPage(std::move(model));
}

QWidget* SettingsPages::defaults() {
    const Shared parts = parts_;
    auto model = std::make_unique<DefaultsPageModel>(parts->meaningDefaults, [parts] { markModified(*parts); });
    return new DefaultsPage(std::move(model));
}

namespace {

// Copies position, altitude and time together, as they are at the moment of the call.
CaptureFix fixOf(const GPSInfo& record) {
    CaptureFix fix;
    fix.position = record.position;
    fix.altitude = record.altitude;
    fix.time = record.fixTime;
    return fix;
}

} // namespace

QWidget* SettingsPages::waypoints() {
    const Parts& p = *parts_;
    // The page needs references to all four parts, so they are tested before being dereferenced
    // below.
    if (!p.routeMap || !p.waypointSession || !p.navFiles || !p.sounds)
        return nullptr;
    // The pointer is captured, not the record's contents, so each call gives the latest fix. The
    // record must outlive the page.
    GPSInfo* record = &p.record;
    // The members are filled by position, so this order must match the declaration of the struct.
    WaypointsPageModel::Parts parts{p.routeMap->waypoints(), *p.waypointSession, *p.navFiles, *p.sounds,
                                    p.prompter, p.chooser, p.myDocuments, [record] { return fixOf(*record); }};
    return new WaypointsPage(std::make_unique<WaypointsPageModel>(std::move(parts)), p.voice);
}

QWidget* SettingsPages::addWaypoint() {
    const Parts& p = *parts_;
    if (!p.routeMap || !p.waypointSession || !p.navFiles || !p.sounds)
        return nullptr;
    GPSInfo* record = &p.record;
    FolderSettings& folders = p.settings.folders;
    // The capture object and the page are both given the same waypoint list of the route map.
    auto capture = std::make_unique<WaypointCapture>(p.routeMap->waypoints(), *p.waypointSession,
                                                     folders.voiceNotesFolder, folders.waypointFilesFolder,
                                                     *p.navFiles);
    AddWaypointPage::Parts parts{p.prompter, p.chooser, *p.sounds, p.voice, [record] { return fixOf(*record); }};
    return new AddWaypointPage(std::move(capture), p.routeMap->waypoints(), std::move(parts));
}

void SettingsPages::moreOptions(const Parts& parts, QWidget* parent) {
    if (!parts.routeMap)
        return;
    MoreOptionsDialog dialog(parts.routeMap->orientatingTrack(), parts.settings.general.tunnelWidth, parent);
    // The dialog blocks until it is closed, and only accepting it marks the settings as modified.
    if (dialog.exec() == QDialog::Accepted)
        markModified(parts);
}

QWidget* SettingsPages::trackPoints() {
    const Parts& p = *parts_;
    if (!p.routeMap || !p.waypointSession || !p.navFiles || !p.sounds)
        return nullptr;
    GPSInfo* record = &p.record;
    // The options hook runs long after this method returns, so it holds the shared parts and not
    // the local reference.
    const Shared shared = parts_;
    TrackPointsPage::Parts parts{p.routeMap->orientatingTrack(), *p.waypointSession, *p.navFiles, *p.sounds,
                                 p.prompter, p.chooser, p.voice, [record] { return fixOf(*record); }, p.resetGuides,
                                 p.clearOrTrack, p.reduceOrTrack,
                                 [shared] { moreOptions(*shared, QApplication::activeWindow()); }};
    return new TrackPointsPage(std::move(parts));
}

QWidget* SettingsPages::makeTrackPage(int page) {
    const Shared shared = parts_;
    const Parts& p = *parts_;
    // Every track page works on the route map, so this one test covers all the cases below.
    if (!p.routeMap)
        return nullptr;
    switch (page) {
    case TrackSheet::General: {
        // The empty braces hold places for hooks, which are filled by name below.
        TrackGeneralPage::Parts parts{*p.routeMap, p.prompter, {}, {}, {}, [shared] { markModified(*shared); }};
        // Without a way to open the settings sheet the hook stays empty.
        if (p.openSettingsPage)
            parts.openWaypointsPage = [shared] { shared->openSettingsPage(SettingsSheet::Waypoints); };
        // Opening and saving share one command object, which lives as long as the page's hooks.
        auto blocks = std::make_shared<RouteMapBlockCommands>(blockCommands(shared));
        parts.openRouteMap = [blocks] { blocks->open(); };
        parts.saveRouteMap = [blocks] { blocks->save(); };
        return new TrackGeneralPage(std::move(parts));
    }
    case TrackSheet::Tracks: {
        if (!p.navFiles)
            return nullptr;
        GPSInfo* record = &p.record;
        return new TracksPage({*p.routeMap, *p.navFiles, p.prompter, p.chooser, [record] { return record->fixTime; },
                               [](const QString& name) {
                                   // The active window is looked up when the question is asked, so
                                   // the box belongs to whichever window is in front then.
                                   return TracksPage::askTrackName(QApplication::activeWindow(), name);
                               }});
    }
    case TrackSheet::CurrentTrack: {
        if (!p.recorders)
            return nullptr;
        Recorders* recorders = p.recorders;
        // Wraps the recorders in four functions, in the order close, open, is open, load. Each one
        // fetches the current track's recorder anew when it is called.
        CurrentTrackPageModel::Recorder recorder{
            [recorders] { recorders->currentTrack().close(); },
            [recorders](const QString& path) { return recorders->currentTrack().openFile(path); },
            [recorders] { return recorders->currentTrack().isFileOpen(); },
            [recorders](const QString& path) { return recorders->loadCurrentTrack(path); },
        };
        GPSInfo* record = &p.record;
        SystemSettings* settings = &p.settings;
        CurrentTrackPageModel::Parts parts{p.settings.recording, p.settings.folders.currentTrackFile,
                                           p.routeMap->currentTrack(), std::move(recorder), p.prompter, p.chooser,
                                           [settings] { return settings->folders.tracksFolder; },
                                           [record] { return record->fixTime; }, [shared] { markModified(*shared); }};
        return new CurrentTrackPage(std::make_unique<CurrentTrackPageModel>(std::move(parts)));
    }
    case TrackSheet::OrTrack: {
        OrTrackPage::Parts parts{p.routeMap->orientatingTrack(), p.settings.trackMaker, p.resetGuides,
                                 [shared] { markModified(*shared); }, {},
                                 [shared] { moreOptions(*shared, QApplication::activeWindow()); }};
        // The edit hook is set only if the settings sheet can be opened; it then shows the sheet's
        // Track page.
        if (p.openSettingsPage)
            parts.editTrack = [shared] { shared->openSettingsPage(SettingsSheet::Track); };
        return new OrTrackPage(std::move(parts));
    }
    case TrackSheet::Image: {
        if (!p.image)
            return nullptr;
        ImagePageModel::Parts parts{*p.routeMap, *p.image, p.prompter, p.chooser, p.myDocuments,
                                    p.calibrate, p.mapChanged, [shared] { markModified(*shared); }};
        return new ImagePage(std::make_unique<ImagePageModel>(std::move(parts)));
    }
    default:
        return nullptr;
    }
}

RouteMapBlockCommands::Parts SettingsPages::blockCommands(const Shared& shared) {
    // The route map is dereferenced without a test, so the caller must have checked it, as
    // makeTrackPage() does.
    const Parts& p = *shared;
    GPSInfo* record = &p.record;
    SystemSettings* settings = &p.settings;
    return {*p.routeMap,
            p.prompter,
            p.chooser,
            [settings] { return settings->folders.tracksFolder; },
            [record] { return record->fixTime; },
            p.resetGuides,
            p.pictureLoaded,
            p.reopenPicture};
}

SettingsSheet::PageMaker SettingsPages::trackSheetMaker(std::shared_ptr<SettingsPages> pages) {
    return [pages](SettingsSheet::Page page, QWidget* sheet) -> QWidget* {
        // There is no next maker here: a page that cannot be made is returned as null.
        QWidget* made = pages->makeTrackPage(page);
        // makeTrackPage() leaves the page without a parent, so the sheet takes ownership here.
        if (made)
            made->setParent(sheet);
        return made;
    };
}

SettingsSheet::PageMaker SettingsPages::forTrackSheet(KorvantixApp& app, Prompter& prompter, FileChooser& chooser) {
    // Each call collects the parts anew, so the two sheets do not share one SettingsPages object.
    return trackSheetMaker(programPages(app, prompter, chooser));
}

SettingsSheet::PageMaker SettingsPages::forProgram(KorvantixApp& app, Prompter& prompter, FileChooser& chooser,
                                            SettingsSheet::PageMaker next) {
    return maker(programPages(app, prompter, chooser), std::move(next));
}

std::shared_ptr<SettingsPages> SettingsPages::programPages(KorvantixApp& app, Prompter& prompter, FileChooser& chooser) {
    // Pointers are read from the program once, here. A view, window or recorder that the program
    // creates later is not seen by pages made from these parts, so this must run after they exist.
    DashboardView* view = app.view();
    // These six are always present and are passed by position; the optional parts follow by name
    // and may stay null or empty.
    Parts parts{app.settings(), ReceiverLink::instance(), *app.record(), app.meaningDefaults(), prompter, chooser};
    parts.commands = view ? &view->model().commands() : nullptr;
    parts.pool = view ? &view->model().pool() : nullptr;
    parts.settingsFile = app.settingsFile();
    parts.document = app.document();
    parts.frame = app.frame();
    parts.routeMap = &app.routeMap();
    parts.waypointSession = &app.waypointSession();
    parts.navFiles = app.navFiles();
    parts.sounds = &app.sounds();
    parts.voice = app.voice();
    parts.myDocuments = FactoryDefaults::documentsFolder();
    parts.recorders = app.recorders();
    parts.image = &app.rasterImage();
    // The hooks refer to the program object itself, which must therefore outlive every page.
    parts.calibrate = [&app](bool newPicture) { app.openCalibration(newPicture); };
    parts.mapChanged = [&app](bool fitAll) { app.refreshMap(fitAll); };
    // Asked at the time of the call, so it reflects a picture loaded after the pages were set up.
    parts.pictureLoaded = [&app] { return app.rasterImage().loaded(); };
    parts.reopenPicture = [&app] { app.reopenPicture(); };
    // Without guidance the three hooks stay empty and are passed on to the pages that way.
    if (GuidanceParts* guidance = app.guidance()) {
        RouteGuidance& guides = guidance->guidance();
        parts.resetGuides = [&guides] { guides.resetBothGuides(); };
        // Both track hooks work on the orientating guide alone, while the reset above covers both
        // guides.
        parts.clearOrTrack = [&guides] { guides.clearTrack(guides.orientatingGuide()); };
        parts.reduceOrTrack = [&guides](int factor) { return guides.reduceTrack(guides.orientatingGuide(), factor); };
    }
    if (MainWindow* frame = app.frame())
        parts.openSettingsPage = [frame](int page) { frame->openSettingsSheet(page); };
    if (Recorders* recorders = app.recorders())
        parts.reopenCsvLogs = [recorders](const QString& folder) { recorders->logs().openAll(folder); };
    if (view) {
        parts.refreshAllMeanings = [view] {
            // Refreshes the counter of every meaning from 0 to kCount - 1 and then draws once, not
            // once per meaning.
            for (int32_t meaning = 0; meaning < MeaningId::kCount; ++meaning)
                view->model().counters().refresh(meaning);
            view->canvas().renderAll();
        };
    }
    return std::make_shared<SettingsPages>(std::move(parts));
}

} // namespace korv
