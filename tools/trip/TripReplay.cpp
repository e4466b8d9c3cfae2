#include "tools/trip/TripReplay.h"

#include "app/files/ArchiveFile.h"
#include "app/files/FactoryDefaults.h"
#include "app/files/LayoutFile.h"
#include "app/files/SettingsLoadSteps.h"
#include "app/files/SettingsTargets.h"
#include "app/files/SystemSettings.h"
#include "app/files/SystemSettingsFile.h"
#include "dashboard/FixInstant.h"
#include "navdata/RouteMap.h"
#include "platform/NativeName.h"
#include "platform/ScriptedFileChooser.h"
#include "resources/StringCatalogue.h"
#include "tools/trip/TripLayout.h"

#include <QFileInfo>
#include <QString>

#include <sys/stat.h>

namespace korv::trip {

namespace {

// One epoch per fix interval, as the program replays a log.
const ReplayOptions kOnceAtRealPace{0, 0, 1.0, 0};
constexpr double kKmhToKnots = 0.54;
constexpr double kMetresToNauticalMiles = 0.00054;

// The replay is the receiver: the port a settings file names stays closed.
class ReplaySteps : public SettingsLoadSteps {
  public:
    void connectReceiver(ReceiverLink&, const QString&, int32_t) override {}
};

// Larger than any screen's grid of 80 x 45 pixel cells; a frame claiming more is damaged, and
// the layout's reading says so.
constexpr std::size_t kLargestGrid = 64 * 64;

// A path from the command line, its bytes kept whatever they are.
QString pathOf(const std::string& argument) {
    return NativeName::decode(QByteArray::fromStdString(argument));
}

// Something of that name that is not a folder, looked up under the name's own bytes.
bool isNamedFile(const std::string& argument) {
    struct stat info {};
    return ::stat(argument.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

// A layout file is replayed on the grid it was saved on, as the screen it was made for shows
// it; without one, on the handheld's screen.
GridSize gridFor(const TripOptions& options) {
    if (!options.layout.empty()) {
        std::vector<uint8_t> bytes;
        if (ArchiveFile::load(pathOf(options.layout), bytes) == ArchiveFile::LoadStatus::Read) {
            const std::optional<GridSize> saved = LayoutFile::savedGrid(bytes);
            if (saved && saved->columns > 0 && saved->rows > 0 && saved->cells() <= kLargestGrid)
                return *saved;
        }
    }
    return TripLayout::gridFor(options.fields);
}

} // namespace

TripReplay::TripReplay(const TripOptions& options)
    : options_(options), link_(ReceiverLink::instance()), grid_(gridFor(options)), poll_(link_) {}

TripReplay::~TripReplay() {
    link_.detach();
}

bool TripReplay::start(std::string& error) {
    StringCatalogue::setLanguage(options_.language);
    if (!link_.attachInfo()) {
        error = "the positioning library gives no position record";
        return false;
    }
    link_.detach();
    // The record as the library makes it when it is loaded: a replay earlier in this process
    // leaves its last speed and fix there, which the fields' first refresh would count.
    *link_.info() = GPSInfo{};
    model_ =
        std::make_unique<DashboardModel>(grid_.cells(), *link_.info(), clock_, options_.language);
    if (!loadSettings(error) || !attachLog(error) || !layOut(error) || !startRecorders(error))
        return false;
    loop_ = std::make_unique<PollingLoop>(poll_, *link_.info(), model_->loopDashboard(), *hooks_,
                                          loopPrompter_);
    return true;
}

bool TripReplay::loadSettings(std::string& error) {
    if (options_.settings.empty())
        return true;
    // The program goes on with its defaults without its settings file; asked for one by name,
    // the replay does not.
    if (!isNamedFile(options_.settings)) {
        error = "cannot read the settings '" + options_.settings + "': no such file";
        return false;
    }
    SystemSettings settings;
    ScriptedFileChooser chooser;
    ReplaySteps steps;
    SystemSettingsFile file(
        SettingsTargets{settings, *link_.info(), link_, routeMap_, model_->defaults()},
        filePrompter_, chooser, &steps);
    if (file.load(pathOf(options_.settings)) ==
        SystemSettingsFile::LoadOutcome::Loaded) {
        StringCatalogue::setLanguage(options_.language);
        settings_ = settings;
        recording_ = settings;
        return true;
    }
    error = lastMessage();
    return false;
}

bool TripReplay::attachLog(std::string& error) {
    GPSInfo& record = *link_.info();
    // Attaching a source starts the minimum times over; a settings file's are kept.
    const double minAccelTime = record.minAccelTime;
    const double minTravelTime = record.minTravelTime;

    link_.setOptions(kOnceAtRealPace);
    const QString path = NativeName::decode(QByteArray::fromStdString(options_.log));
    const QFileInfo file(path);
    if (!isNamedFile(options_.log)) {
        error = "cannot replay '" + options_.log + "': no such file";
        return false;
    }
    if (file.suffix() != QLatin1String("nm") || !link_.setReplayPath(path) ||
        !link_.startReplay()) {
        error = "cannot replay '" + options_.log +
                (link_.replayFileInUse()
                     ? "': another replay or recording is using it"
                     : "': the positioning library replays readable NMEA logs named *.nm");
        return false;
    }
    if (!options_.settings.empty()) {
        record.minAccelTime = minAccelTime;
        record.minTravelTime = minTravelTime;
    }
    return true;
}

bool TripReplay::layOut(std::string& error) {
    MeaningDefaults& defaults = model_->defaults();
    // A new dashboard's Waypoint fields aim at the home position, where attaching put the
    // record.
    defaults.setHomePosition(link_.info()->position);
    if (options_.accelTargetKmh > 0.0)
        defaults.accelTarget = options_.accelTargetKmh * kKmhToKnots;
    if (options_.travelTargetMetres > 0.0)
        defaults.travelTarget = options_.travelTargetMetres * kMetresToNauticalMiles;

    FieldPool& pool = model_->pool();
    if (options_.layout.empty()) {
        TripLayout::place(pool, grid_, options_.fields);
    } else if (LayoutFile::load(pathOf(options_.layout), pool, grid_,
                                filePrompter_) != ArchiveResult::Ok) {
        error = lastMessage();
        return false;
    }
    fields_ = TripLayout::shownFields(pool);
    return true;
}

// The current track is recorded only when asked for, never into a file a settings file
// names; the track back has no file to write, as before a track back starts.
bool TripReplay::startRecorders(std::string& error) {
    RecordingSettings& r = recording_.recording;
    r.logCurrentTrack = options_.currentTrack.empty() ? 0 : 1;
    r.currentTrack = RecordingRules::make(options_.trackAngle, options_.trackStep, options_.trackAnyway,
                                          r.logCurrentTrack);
    recorders_ = std::make_unique<Recorders>(Recorders::Sources{r, recording_.csvLogs, routeMap_, *link_.info(),
                                                                clock_, recorderPrompter_, FileContext::system()});
    hooks_ = std::make_unique<NavigationHooks>(*recorders_);
    if (!options_.csvFolder.empty())
        recorders_->logs().openAll(QString::fromStdString(options_.csvFolder));
    if (options_.currentTrack.empty())
        return true;
    // As after a settings load: what the file holds becomes the current track, and the
    // recording goes on at its end, unless it is no track file.
    const QString path = QString::fromStdString(options_.currentTrack);
    if (QFileInfo(path).isFile() && !recorders_->loadCurrentTrack(path)) {
        error = "cannot record into '" + options_.currentTrack + "': it is not a track file";
        return false;
    }
    if (!recorders_->resumeCurrentTrack(path)) {
        error = recorderPrompter_.shown().last().text.toStdString();
        return false;
    }
    return true;
}

QStringList TripReplay::recorderMessages() const {
    QStringList texts;
    for (const ScriptedPrompter::Shown& shown : recorderPrompter_.shown())
        texts << shown.text;
    return texts;
}

void TripReplay::run(const Reporter& report) {
    if (!loop_)
        return;
    const GPSInfo& record = *link_.info();
    while (link_.status() != SourceStatus::Nothing) {
        clock_.setUtcNow(FixInstant::secondsOf(record));
        loop_->tick();
        ++ticks_;
        if (options_.every > 0 && ticks_ % options_.every == 0 &&
            link_.status() != SourceStatus::Nothing)
            report(snapshot(false));
    }
    report(snapshot(true));
}

bool TripReplay::finish(std::string& error) {
    if (recorders_)
        recorders_->closeAll();
    if (!model_)
        return true;
    const bool saved = (options_.saveLayout.empty() ||
                        LayoutFile::save(pathOf(options_.saveLayout), model_->pool(), grid_,
                                         filePrompter_)) &&
                       (options_.saveSettings.empty() || saveSettings());
    if (!saved)
        error = lastMessage();
    return saved;
}

// The settings as the program would save them after this drive: those read before it, or the
// factory defaults, with the minimum times the replay reached and the dashboard's defaults.
bool TripReplay::saveSettings() {
    GPSInfo record = *link_.info();
    MeaningDefaults defaults = model_->defaults();
    SystemSettings settings;
    if (settings_) {
        settings = *settings_;
    } else {
        // The replay is over, so the receiver link may be set to its defaults too.
        GPSInfo scratchRecord;
        MeaningDefaults scratchDefaults;
        SettingsTargets factory{settings, scratchRecord, link_, routeMap_, scratchDefaults};
        FactoryDefaults::apply(factory);
        StringCatalogue::setLanguage(options_.language);
    }
    ScriptedFileChooser chooser;
    SystemSettingsFile file(SettingsTargets{settings, record, link_, routeMap_, defaults}, filePrompter_,
                            chooser);
    file.setCurrentPath(pathOf(options_.saveSettings));
    return file.save();
}

TripSnapshot TripReplay::snapshot(bool final) const {
    return TripSnapshot::take(fields_, *link_.info(), ticks_, final, options_.language);
}

std::string TripReplay::lastMessage() const {
    if (filePrompter_.shown().isEmpty())
        return "the file could not be used";
    return filePrompter_.shown().last().text.toStdString();
}

} // namespace korv::trip
