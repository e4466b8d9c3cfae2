/*
 * Joins the guides, the fix dispatch and the quit route around one RouteGuidance object. A fix
 * goes through step() to the dispatcher, while button presses go through run() to the quit route,
 * and both work on that same object. Fields stands between the guidance and the dashboard's
 * fields, so the caption's colour is reported before they change. The constructor hands out plain
 * pointers to members, and the destructor takes them back.
 */
#include "app/core/GuidanceParts.h"

#include "app/core/DashboardModel.h"
#include "map/DashboardTrackFields.h"
#include "map/GuideFix.h"
#include "navdata/CollectionRole.h"
#include "navdata/RouteMap.h"
#include "navfiles/RouteMapFiles.h"
#include "positioning/sentrel2.h"

namespace korv {

// The dashboard's Track fields, with the caption's colour set before each refresh.
class GuidanceParts::Fields : public TrackFields {
public:
    Fields(GuidanceParts& parts, DashboardModel& model)
        : parts_(parts), fields_(model.pool(), model.counters()) {}

    void showTarget(const RoutePoint* target, bool trackBack) override {
        mark();
        fields_.showTarget(target, trackBack);
    }
    void refresh() override {
        mark();
        fields_.refresh();
    }

private:
    void mark() {
        if (parts_.onCaptionMarked)
            parts_.onCaptionMarked(parts_.guidance_.captionMarked());
    }

    GuidanceParts& parts_;
    DashboardTrackFields fields_;
};

namespace {

// The way out is read back without messages: a file that cannot be read leaves the quit
// route where it was, as the operation says.
QuitRoute::Loader trackFileReader(RouteMap& map, const FileContext& files) {
    // The map is held by reference and must outlive the loader, while the file context is copied.
    // The Track argument is left unused because the reader gets the map and the TrackBack role
    // instead.
    return [&map, files](const QString& path, Track&) {
        RememberedFolders folders;
        RouteMapFiles reader(map, folders, nullptr, files);
        return reader.open(path.toStdString(), TrackBack, false, false) == RouteMapFiles::Read;
    };
}

} // namespace

GuidanceParts::GuidanceParts(Sources s)
    : routeMap_(s.routeMap), record_(s.record), dashboard_(s.dashboard), files_(s.files),
      tunnelWidth_(s.tunnelWidth), guidance_(s.routeMap, s.record.position),
      fields_(std::make_unique<Fields>(*this, s.dashboard)),
      dispatcher_(s.routeMap, guidance_, s.player), wayOut_(s.trackBackRecorder, s.trackBackRules) {
    guidance_.tunnelWidth = tunnelWidth_;
    // Built at the start, both guides bound to their tracks and cleared.
    guidance_.clearTrack(guidance_.orientatingGuide());
    guidance_.setTrackFields(fields_.get());
    quit_ = std::make_unique<QuitRoute>(guidance_, wayOut_, trackFileReader(routeMap_, files_),
                                        s.quitRoutePath);
    dashboard_.formatter().setGuidance(&guidance_);
}

GuidanceParts::~GuidanceParts() {
    // The dashboard is only referenced and can outlive this object, so its formatter has to drop
    // the pointer. The quit route goes while the guidance and recorder it was built from still
    // exist.
    dashboard_.formatter().setGuidance(nullptr);
    quit_.reset();
    guidance_.setTrackFields(nullptr);
}

void GuidanceParts::startUp() { guidance_.switchTrackBackMode(false); }

bool GuidanceParts::step(const GPSInfo& fix, bool endMark) {
    // The guidance works with its own copy of the width, refreshed before the dispatch so that a
    // changed setting already applies to this fix.
    guidance_.tunnelWidth = tunnelWidth_;
    const bool handled = dispatcher_.dispatch(GuideFix::from(fix), endMark);
    if (handled && onDispatched)
        onDispatched();
    return handled;
}

bool GuidanceParts::run(ButtonAction action) {
    // False can also come from the quit route's own call, so it does not by itself mean that the
    // action was a foreign one.
    switch (action) {
    case ButtonAction::QuitRoute: return quit_->quitRoute();
    case ButtonAction::StopWriting: return quit_->stopWriting();
    case ButtonAction::GoBack: return quit_->goBack();
    case ButtonAction::OrientateMainTrack: return quit_->orientateMainTrack();
    case ButtonAction::ContinueWriting: return quit_->continueWriting();
    case ButtonAction::DeleteTrackBack: return quit_->deleteTrackBack();
    default: return false;
    }
}

bool GuidanceParts::loadOrientatingTrack(const QString& path, Prompter* prompter) {
    // Cleared before the reading, so a failed read does not leave the previous track in use. Both
    // guides are reset whatever the result, and without a prompter the reader is told not to ask.
    guidance_.clearTrack(guidance_.orientatingGuide());
    RememberedFolders folders;
    RouteMapFiles reader(routeMap_, folders, prompter, files_);
    const bool read = reader.open(path.toStdString(), OrientatingTrack, prompter != nullptr, false) ==
                      RouteMapFiles::Read;
    guidance_.resetBothGuides();
    return read;
}

std::optional<QPointF> GuidanceParts::trackTargetOffset() const {
    // Measured from the live record, not from the fix last given to step().
    const std::optional<Offset> o = guidance_.activeGuide().offsetToTarget(record_.position);
    if (!o)
        return std::nullopt;
    return QPointF(o->east, o->north);
}

} // namespace korv
