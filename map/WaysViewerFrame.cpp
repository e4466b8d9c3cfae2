/*
 * Puts a toolbar above a map view in a dialog and turns button presses into calls on the view's
 * model. A button's action goes through run, which carries out the command and then sets the
 * checked buttons from the tool the model reports. The model thus holds the state of the tool, and
 * the buttons only mirror it. The track sheet and the prompter come from outside through setters,
 * and their buttons are enabled only while these are set.
 */
#include "map/WaysViewerFrame.h"

#include "map/MapBarIcons.h"
#include "map/MapView.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

namespace korv {

namespace {

using Picture = MapBarIcons::Picture;

// Commands listed here get checkable buttons, and showToolStates looks each one up in actions_, so
// an entry needs its button added in the constructor.
const std::map<int, MapTool> kToolOf = {
    {WaysViewerFrame::Window, MapTool::ZoomWindow},
    {WaysViewerFrame::Scrolling, MapTool::Scrolling},
    {WaysViewerFrame::Curvimeter, MapTool::Curvimeter},
    {WaysViewerFrame::Multicircuit, MapTool::MulticircuitCalculator},
    {WaysViewerFrame::Distance, MapTool::DistanceCalculator},
    {WaysViewerFrame::TrackMaker, MapTool::TrackMaker},
};

} // namespace

WaysViewerFrame::WaysViewerFrame(RouteMap& map, const GPSInfo& fix, QWidget* parent,
                                 std::function<void()> settingsChanged)
    : QDialog(parent) {
    setObjectName(QStringLiteral("WaysViewerFrame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_ = new QToolBar(this);
    bar_->setIconSize(QSize(MapBarIcons::kSize, MapBarIcons::kSize));
    layout->addWidget(bar_);
    view_ = new MapView(map, fix, this, std::move(settingsChanged));
    view_->setObjectName(QStringLiteral("WaysViewer"));
    layout->addWidget(view_, 1);
    view_->closeRequested = [this] { reject(); };

    addButton(TrackProperties, static_cast<int>(Picture::TrackProperties), str::MapTipTrackProperties);
    addButton(ShowAll, static_cast<int>(Picture::ShowAll), str::MapTipShowAll);
    addButton(ZoomIn, static_cast<int>(Picture::ZoomIn), str::MapTipZoomIn);
    addButton(ZoomOut, static_cast<int>(Picture::ZoomOut), str::MapTipZoomOut);
    addButton(Window, static_cast<int>(Picture::Window), str::MapTipWindow);
    addButton(Scrolling, static_cast<int>(Picture::Scrolling), str::MapTipScrolling);
    addButton(Curvimeter, static_cast<int>(Picture::Curvimeter), str::MapTipCurvimeter);
    addButton(Multicircuit, static_cast<int>(Picture::Multicircuit), str::MapTipMulticircuit);
    addButton(TrackMaker, static_cast<int>(Picture::TrackMaker), str::MapTipTrackMaker);
    addButton(Distance, static_cast<int>(Picture::Distance), str::MapTipDistance);
    addButton(Exit, static_cast<int>(Picture::Exit), str::MapTipExit);
    // The setters reach into actions_ and view_, so they run after the buttons and the view exist;
    // with nothing given they grey both buttons.
    setTrackSettings({});
    setPrompter(nullptr);
    applyLanguage();
    showToolStates();
}

WaysViewerFrame::~WaysViewerFrame() = default;

void WaysViewerFrame::addButton(Command command, int picture, int tip) {
    QAction* action = bar_->addAction(MapBarIcons::icon(static_cast<Picture>(picture)), QString());
    action->setCheckable(kToolOf.count(command) != 0);
    connect(action, &QAction::triggered, this, [this, command] { run(command); });
    actions_[command] = action;
    tips_[command] = tip;
}

QAction* WaysViewerFrame::action(Command command) const {
    const auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
}

void WaysViewerFrame::setTrackSettings(std::function<void()> open) {
    trackSettings_ = std::move(open);
    action(TrackProperties)->setEnabled(static_cast<bool>(trackSettings_));
}

// The frame keeps the bare pointer without owning it, so the prompter must stay alive until null
// is passed or the frame is gone.
void WaysViewerFrame::setPrompter(Prompter* prompter) {
    prompter_ = prompter;
    view_->prompter = prompter;
    action(TrackMaker)->setEnabled(prompter_ != nullptr);
}

void WaysViewerFrame::applyLanguage() {
    setWindowTitle(StringCatalogue::text(str::MapFrameTitle));
    view_->setWindowTitle(StringCatalogue::text(str::MapViewTitle));
    for (const auto& [command, tip] : tips_) {
        actions_[command]->setToolTip(StringCatalogue::text(tip));
        actions_[command]->setText(StringCatalogue::text(tip));
    }
}

void WaysViewerFrame::run(Command command) {
    MapViewModel& model = view_->model();
    switch (command) {
    case TrackProperties:
        if (trackSettings_) {
            trackSettings_();
            model.trackMaker().refreshReadout();
            if (model.tools().tool() == MapTool::MulticircuitCalculator) {
                // Passing through None makes the second call a change of tool, not a choice of the
                // one already on.
                model.selectTool(MapTool::None);
                model.selectTool(MapTool::MulticircuitCalculator);
            }
            view_->invalidateAll();
        }
        break;
    case ShowAll: model.fitAll(); break;
    case ZoomIn: model.zoomIn(); break;
    case ZoomOut: model.zoomOut(); break;
    case TrackMaker:
        if (prompter_) {
            // The flag is set after the call, so startTrackMaker gets true once in a frame's life;
            // a run without a prompter does not use it up.
            model.startTrackMaker(*prompter_, !makerStarted_);
            makerStarted_ = true;
        }
        break;
    case Exit: reject(); break;
    default:
        // The commands left over are all in kToolOf; a new one with neither an entry nor a case
        // would make at throw.
        selectTool(kToolOf.at(command));
        break;
    }
    // Qt toggles a checkable action by itself when clicked, so the real tool is written back even
    // if it did not change.
    showToolStates();
}

void WaysViewerFrame::selectTool(MapTool tool) { view_->model().selectTool(tool); }

// setChecked does not emit triggered, so this cannot call run again.
void WaysViewerFrame::showToolStates() {
    const MapTool on = view_->model().tools().tool();
    for (const auto& [command, tool] : kToolOf)
        actions_[command]->setChecked(tool == on);
}

} // namespace korv
