#pragma once

#include "app/settings/RouteMapBlockCommands.h"
#include "app/settings/SettingsSheet.h"

#include <QString>

#include <functional>
#include <memory>

struct GPSInfo;

namespace korv {

class LayoutDocument;
class KorvantixApp;
class MainWindow;
class CounterCommands;
class FieldPool;
class FileChooser;
class Prompter;
class RasterImage;
class ReceiverLink;
class Recorders;
class RouteMap;
class RouteMapFileActions;
class SoundPlayer;
class VoiceControl;
struct WaypointSession;
class SystemSettingsFile;
struct MeaningDefaults;
struct SystemSettings;

// Makes the pages of the settings sheet that the application core and the dashboard own
// (General, Layout, Logs, NMEA, Paths, Defaults, About), each with its model wired to the parts of
// the running program. Parts left null are simply not reached: a page without the frame
// changes no tool-bar picture, one without the settings file sets no modified mark.
class SettingsPages {
public:
    struct Parts {
        Parts(SystemSettings& s, ReceiverLink& l, GPSInfo& r, MeaningDefaults& d, Prompter& p, FileChooser& c)
            : settings(s), link(l), record(r), meaningDefaults(d), prompter(p), chooser(c) {}

        SystemSettings& settings;
        ReceiverLink& link;
        GPSInfo& record;
        MeaningDefaults& meaningDefaults;
        Prompter& prompter;
        FileChooser& chooser;
        CounterCommands* commands = nullptr;
        // The dashboard's fields, which the "Units" switch sets.
        FieldPool* pool = nullptr;
        SystemSettingsFile* settingsFile = nullptr;
        LayoutDocument* document = nullptr;
        MainWindow* frame = nullptr;
        // The dashboard shows the position record again (all 62 meanings).
        std::function<void()> refreshAllMeanings;
        // The CSV logs in a new folder.
        std::function<void(const QString&)> reopenCsvLogs;
        // The waypoint pages: without the route map, its files and the session they are left out.
        RouteMap* routeMap = nullptr;
        WaypointSession* waypointSession = nullptr;
        RouteMapFileActions* navFiles = nullptr;
        SoundPlayer* sounds = nullptr;
        VoiceControl* voice = nullptr;
        // The user's documents folder, ending with its separator.
        QString myDocuments;
        // The track sheet's pages: the recorders for "Current Track", the guides' steps for the
        // orientating track (none: left out).
        Recorders* recorders = nullptr;
        std::function<void()> resetGuides;
        std::function<void()> clearOrTrack;
        std::function<bool(int factor)> reduceOrTrack;
        // The picture under the map for the route-map blocks: whether one is loaded, and
        // taking the one an opened block's image set names (none: no picture).
        std::function<bool()> pictureLoaded;
        std::function<void()> reopenPicture;
        // The settings sheet again, at a page (the track sheet's "Waypoints..." and "Edit track...").
        std::function<void(int page)> openSettingsPage;
        // The "Image" page: the picture under the map (none: left out), the calibration window
        // and the map shown again after a change.
        RasterImage* image = nullptr;
        std::function<void(bool newPicture)> calibrate;
        std::function<void(bool fitAll)> mapChanged;
    };

    explicit SettingsPages(Parts parts);

    // The page's widget, parented to the sheet, or null for a page made elsewhere.
    QWidget* make(SettingsSheet::Page page, QWidget* sheet);
    // A maker for MainWindow::pageMaker that keeps the pages' parts alive; the other pages
    // come from the next maker, when there is one.
    static SettingsSheet::PageMaker maker(std::shared_ptr<SettingsPages> pages, SettingsSheet::PageMaker next = {});

    // The program's pages, wired to the started program's frame, document, settings file and
    // dashboard; the prompter and chooser are those the program shows its boxes with.
    // The pages of the "Track Settings" sheet.
    static SettingsSheet::PageMaker trackSheetMaker(std::shared_ptr<SettingsPages> pages);
    QWidget* makeTrackPage(int page);

    static SettingsSheet::PageMaker forTrackSheet(KorvantixApp& app, Prompter& prompter, FileChooser& chooser);

    static SettingsSheet::PageMaker forProgram(KorvantixApp& app, Prompter& prompter, FileChooser& chooser,
                                        SettingsSheet::PageMaker next = {});

private:
    static std::shared_ptr<SettingsPages> programPages(KorvantixApp& app, Prompter& prompter, FileChooser& chooser);
    QWidget* general(SettingsSheet* sheet);
    QWidget* layout(SettingsSheet* sheet);
    QWidget* logs();
    QWidget* nmea();
    QWidget* paths();
    QWidget* defaults();
    QWidget* waypoints();
    QWidget* addWaypoint();
    QWidget* trackPoints();
    static void moreOptions(const Parts& parts, QWidget* parent);
    // The pages' hooks share the parts, so that a page outlives its maker safely.
    using Shared = std::shared_ptr<const Parts>;
    static RouteMapBlockCommands::Parts blockCommands(const Shared& shared);
    static void markModified(const Parts& parts);
    static void applyLanguage(const Parts& parts, int language);
    static void setDayMode(const Parts& parts, bool day);
    static void showDayPicture(const Parts& parts, bool day);
    static void afterSettingsReplaced(const Parts& parts);
    static void reconnectReceiver(const Parts& parts);

    Shared parts_;
};

} // namespace korv
