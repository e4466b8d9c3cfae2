/*
 * Builds the Current Track, Or.Track and General pages of the track sheet and two small dialogs,
 * More options and Decrease. The first two pages copy settings into their controls in fill and
 * store them back in applyPage, so nothing is final until the sheet applies them. The General page
 * works the other way: a click changes the route map at once, and refresh then sets the controls
 * from the map again. The Close button of all three pages runs the sheet's Ok, which checks and
 * applies every visited page before closing.
 */
#include "app/settings/TrackSheetPages.h"

#include "app/settings/PageMessage.h"
#include "app/settings/SettingsSheetActions.h"
#include "app/settings/TrackSheet.h"
#include "app/settings/ValueCombo.h"
#include "navdata/RouteMap.h"
#include "platform/Prompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"
#include "waypoints/TrackList.h"
#include "waypoints/ValueLists.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace korv {

namespace {

using pagewidgets::named;

QString text(int id) { return StringCatalogue::text(id); }

// A rule's row: its label above, the combo and the unit beside each other.
void ruleRow(QWidget* parent, QVBoxLayout* column, const QString& name, QLabel*& label, ValueCombo*& combo,
             QLabel*& unit) {
    // The three widgets go back to the caller through the reference parameters. Their object names
    // grow from the one given: "angle" yields "angleLabel", "angle" and "angleUnit".
    label = pagewidgets::wrappingLabel(parent, name + QStringLiteral("Label"));
    combo = named<ValueCombo>(parent, name);
    unit = named<QLabel>(parent, name + QStringLiteral("Unit"));
    column->addWidget(label);
    auto* row = new QHBoxLayout;
    row->addWidget(combo);
    row->addWidget(unit);
    // The stretch takes the spare width, so the unit stays right beside its combo.
    row->addStretch(1);
    column->addLayout(row);
}

Qt::CheckState checkState(TrackVisibility::State s) {
    switch (s) {
    case TrackVisibility::State::Checked:
        return Qt::Checked;
    case TrackVisibility::State::Unchecked:
        return Qt::Unchecked;
    // Whatever is neither Checked nor Unchecked is shown as the partial mark, which a box displays
    // for a mixed state.
    default:
        return Qt::PartiallyChecked;
    }
}

QDialogButtonBox* okCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(text(str::PageOk), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("ok"));
    buttons->addButton(text(str::PageCancel), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cancel"));
    // QDialog's accept is virtual, so this connection also reaches an override such as
    // MoreOptionsDialog::accept, and the values are stored before the dialog closes.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace

// ---- Current Track ------------------------------------------------------------------------

CurrentTrackPage::CurrentTrackPage(std::unique_ptr<CurrentTrackPageModel> model, QWidget* parent)
    : SettingsPage(TrackSheet::page(TrackSheet::CurrentTrack), str::TrTitleCurrentTrack, parent),
      model_(std::move(model)) {
    setObjectName(QStringLiteral("pageCurrentTrack"));
    // Long texts in Russian: the boxes' texts wrap.
    logRow_ = named<WrappingCheck>(this, QStringLiteral("logRow"));
    log_ = logRow_->box();
    log_->setObjectName(QStringLiteral("log"));
    body()->addWidget(logRow_);
    ruleRow(this, body(), QStringLiteral("angle"), angleLabel_, angle_, degrees_);
    ruleRow(this, body(), QStringLiteral("step"), stepLabel_, step_, stepUnit_);
    ruleRow(this, body(), QStringLiteral("anyway"), anywayLabel_, anyway_, anywayUnit_);
    // The choices are put in once here; fill later shows the model's current setting in each
    // combo.
    angle_->setValues(ValueLists::currentTrackAngle());
    step_->setValues(ValueLists::currentTrackStep());
    anyway_->setValues(ValueLists::currentTrackAnyway());
    writeRow_ = named<WrappingCheck>(this, QStringLiteral("writeRow"));
    write_ = writeRow_->box();
    write_->setObjectName(QStringLiteral("write"));
    body()->addWidget(writeRow_);
    auto* fileRow = new QHBoxLayout;
    path_ = named<QLineEdit>(this, QStringLiteral("path"));
    pagewidgets::askInputPanel(path_);
    browse_ = named<QToolButton>(this, QStringLiteral("browse"));
    browse_->setText(QStringLiteral("..."));
    fileRow->addWidget(path_, 1);
    fileRow->addWidget(browse_);
    body()->addLayout(fileRow);
    hideRow_ = named<WrappingCheck>(this, QStringLiteral("hideRow"));
    hide_ = hideRow_->box();
    hide_->setObjectName(QStringLiteral("hide"));
    body()->addWidget(hideRow_);
    auto* buttons = new QHBoxLayout;
    delete_ = named<CompactButton>(this, QStringLiteral("delete"));
    close_ = named<CompactButton>(this, QStringLiteral("close"));
    buttons->addWidget(delete_);
    buttons->addWidget(close_);
    body()->addLayout(buttons);
    body()->addStretch(1);

    // The model first takes over everything on the page, so setLog works on what the user sees
    // now. The write box is then read back from the model, as its value there may differ after the
    // call. The clicked signal comes from the user only, so the setChecked calls in fill do not
    // run this.
    connect(log_, &QCheckBox::clicked, this, [this](bool on) {
        commit();
        model_->setLog(on);
        write_->setChecked(model_->write);
        updateEnabling();
    });
    connect(write_, &QCheckBox::clicked, this, [this] {
        commit();
        updateEnabling();
    });
    connect(browse_, &QToolButton::clicked, this, [this] {
        // A path typed by hand has to reach the model before browse runs, because the field is
        // overwritten with the model's path afterwards.
        commit();
        model_->browse();
        path_->setText(model_->path);
    });
    connect(delete_, &QPushButton::clicked, this, [this] { model_->deleteTrack(); });
    connect(close_, &QPushButton::clicked, this, [this] { SettingsSheetActions::run(*this, SheetAction::Ok); });
}

void CurrentTrackPage::setTexts() {
    logRow_->setText(text(str::CtLog));
    angleLabel_->setText(text(str::CtAngleLabel));
    degrees_->setText(text(str::CtDegrees));
    stepLabel_->setText(text(str::CtStepLabel));
    stepUnit_->setText(text(str::WpMetres));
    anywayLabel_->setText(text(str::CtAnywayLabel));
    anywayUnit_->setText(text(str::WpMetres));
    writeRow_->setText(text(str::CtWriteToFile));
    hideRow_->setText(text(str::CtHide));
    delete_->setText(text(str::CtDelete));
    close_->setText(text(str::WpClose));
}

void CurrentTrackPage::fill() {
    // The model's show comes first, since all the controls below are filled from its fields.
    model_->show();
    log_->setChecked(model_->log);
    write_->setChecked(model_->write);
    hide_->setChecked(model_->hide);
    angle_->showSetting(model_->angle);
    step_->showSetting(model_->step);
    anyway_->showSetting(model_->anyway);
    path_->setText(model_->path);
    updateEnabling();
}

// Copies the controls into the model, disabled ones included. It accepts nothing yet: applyPage
// follows it with the model's accept, while the click handlers use it just to keep the model level
// with the page.
void CurrentTrackPage::commit() {
    model_->log = log_->isChecked();
    model_->write = write_->isChecked();
    model_->hide = hide_->isChecked();
    model_->angle = angle_->value();
    model_->step = step_->value();
    model_->anyway = anyway_->value();
    model_->path = path_->text();
}

void CurrentTrackPage::updateEnabling() {
    const bool rules = log_->isChecked();
    // Without logging there is nothing to write, so the write box is cleared as well as disabled.
    // With log off all four controls below and the path go grey; with log on and write off only
    // the path and its browse button do.
    if (!rules)
        write_->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{write_, angle_, step_, anyway_})
        w->setEnabled(rules);
    const bool file = rules && write_->isChecked();
    path_->setEnabled(file);
    browse_->setEnabled(file);
}

bool CurrentTrackPage::applyPage() {
    commit();
    // A refusal puts the cursor in the path field, and the false result makes
    // SettingsSheetActions::run select this page and keep the sheet open.
    if (model_->accept())
        return true;
    path_->setFocus();
    return false;
}

// ---- Or.Track -----------------------------------------------------------------------------

OrTrackPage::OrTrackPage(Parts parts, QWidget* parent)
    : SettingsPage(TrackSheet::page(TrackSheet::OrTrack), str::TrTitleOrTrack, parent), parts_(std::move(parts)) {
    setObjectName(QStringLiteral("pageOrTrack"));
    hide_ = named<QCheckBox>(this, QStringLiteral("hide"));
    hideNames_ = named<QCheckBox>(this, QStringLiteral("hideNames"));
    hideNames_->hide(); // present, loaded and stored, but not offered
    body()->addWidget(hide_);
    body()->addWidget(hideNames_);
    making_ = named<PageSection>(this, QStringLiteral("making"));
    QVBoxLayout* column = pagewidgets::columnOf(making_);
    // The rows are parented to the section's inner widget and laid out in its column, so they
    // belong to the group and not to the page body.
    ruleRow(making_->inner(), column, QStringLiteral("angle"), angleLabel_, angle_, degrees_);
    ruleRow(making_->inner(), column, QStringLiteral("step"), stepLabel_, step_, stepUnit_);
    ruleRow(making_->inner(), column, QStringLiteral("anyway"), anywayLabel_, anyway_, anywayUnit_);
    angle_->setValues(ValueLists::orTrackAngle());
    step_->setValues(ValueLists::orTrackStep());
    anyway_->setValues(ValueLists::orTrackAnyway());
    body()->addWidget(making_);
    editTrack_ = named<CompactButton>(this, QStringLiteral("editTrack"));
    sound_ = named<CompactButton>(this, QStringLiteral("soundAndRadius"));
    close_ = named<CompactButton>(this, QStringLiteral("close"));
    for (QPushButton* b : {editTrack_, sound_, close_})
        body()->addWidget(b, 0, Qt::AlignLeft);
    body()->addStretch(1);
    // Unlike clicked, toggled also fires when code changes the box, so the names box follows the
    // hide box in both cases.
    connect(hide_, &QCheckBox::toggled, this, [this](bool on) { hideNames_->setEnabled(!on); });
    connect(editTrack_, &QPushButton::clicked, this, [this] {
        if (parts_.editTrack)
            parts_.editTrack();
        setTexts();
    });
    connect(sound_, &QPushButton::clicked, this, [this] {
        if (parts_.soundAndRadius)
            parts_.soundAndRadius();
    });
    connect(close_, &QPushButton::clicked, this, [this] { SettingsSheetActions::run(*this, SheetAction::Ok); });
}

void OrTrackPage::setTexts() {
    hide_->setText(text(str::OtHide));
    hideNames_->setText(text(str::OtHideNames));
    making_->setTitle(text(str::OtMakingGroup));
    angleLabel_->setText(text(str::CtAngleLabel));
    degrees_->setText(text(str::CtDegrees));
    stepLabel_->setText(text(str::CtStepLabel));
    stepUnit_->setText(text(str::OtPoints));
    anywayLabel_->setText(text(str::CtAnywayLabel));
    anywayUnit_->setText(text(str::OtPoints));
    editTrack_->setText(text(str::OtEditTrack));
    sound_->setText(text(str::OrSoundAndRadius));
    close_->setText(text(str::WpClose));
}

void OrTrackPage::fill() {
    // Only the value 1 counts as hidden; any other number shows an unchecked box and is stored as
    // 0 when the page is applied.
    hide_->setChecked(parts_.orientatingTrack.hidden == 1);
    hideNames_->setChecked(parts_.orientatingTrack.nameHidden == 1);
    // Set by hand as well, because toggled stays silent when setChecked leaves the box as it was,
    // for instance on a first fill with the track not hidden.
    hideNames_->setEnabled(!hide_->isChecked());
    angle_->showSetting(parts_.makingRules.turnAngle);
    step_->showSetting(parts_.makingRules.stepDistance);
    anyway_->showSetting(parts_.makingRules.anywayDistance);
}

bool OrTrackPage::applyPage() {
    parts_.orientatingTrack.nameHidden = hideNames_->isChecked() ? 1 : 0;
    parts_.orientatingTrack.hidden = hide_->isChecked() ? 1 : 0;
    // The guides are optional, and are reset once the visibility flags are stored and before the
    // making rules change.
    if (parts_.resetGuides)
        parts_.resetGuides();
    RecordingRules& r = parts_.makingRules;
    r.stepDistance = step_->value();
    // The "anyway" distance is never stored smaller than the step: a step of 50 with an "anyway"
    // of 20 is stored as 50 and 50, while 50 and 80 stay as chosen.
    r.anywayDistance = std::max(anyway_->value(), step_->value());
    r.setTurnAngle(angle_->value());
    // Called on every apply, whether or not a value differs from before.
    if (parts_.markModified)
        parts_.markModified();
    return true;
}

// ---- General ------------------------------------------------------------------------------

TrackGeneralPage::TrackGeneralPage(Parts parts, QWidget* parent)
    : SettingsPage(TrackSheet::page(TrackSheet::General), str::TrTitleGeneral, parent), parts_(std::move(parts)) {
    setObjectName(QStringLiteral("pageTrackGeneral"));
    waypoints_ = named<PageSection>(this, QStringLiteral("waypointsGroup"));
    QVBoxLayout* w = pagewidgets::columnOf(waypoints_);
    waypointsButton_ = named<CompactButton>(waypoints_->inner(), QStringLiteral("waypoints"));
    hideWaypoints_ = named<QCheckBox>(waypoints_->inner(), QStringLiteral("hideWaypoints"));
    hideWaypointNames_ = named<QCheckBox>(waypoints_->inner(), QStringLiteral("hideWaypointNames"));
    for (QWidget* c : std::initializer_list<QWidget*>{waypointsButton_, hideWaypoints_, hideWaypointNames_})
        w->addWidget(c);
    tracks_ = named<PageSection>(this, QStringLiteral("tracksGroup"));
    QVBoxLayout* t = pagewidgets::columnOf(tracks_);
    deleteAll_ = named<CompactButton>(tracks_->inner(), QStringLiteral("deleteAllTracks"));
    hideAll_ = named<QCheckBox>(tracks_->inner(), QStringLiteral("hideAllTracks"));
    hideAllNames_ = named<QCheckBox>(tracks_->inner(), QStringLiteral("hideAllTrackNames"));
    // Some loaded tracks may be hidden and others not, and only a tristate box can show that
    // mixture.
    for (QCheckBox* b : {hideAll_, hideAllNames_})
        b->setTristate(true);
    for (QWidget* c : std::initializer_list<QWidget*>{deleteAll_, hideAll_, hideAllNames_})
        t->addWidget(c);
    routeMap_ = named<PageSection>(this, QStringLiteral("routeMapGroup"));
    QVBoxLayout* r = pagewidgets::columnOf(routeMap_);
    open_ = named<CompactButton>(routeMap_->inner(), QStringLiteral("openRouteMap"));
    save_ = named<CompactButton>(routeMap_->inner(), QStringLiteral("saveRouteMap"));
    r->addWidget(open_);
    r->addWidget(save_);
    accompaniment_ = named<QCheckBox>(this, QStringLiteral("accompaniment"));
    close_ = named<CompactButton>(this, QStringLiteral("close"));
    for (QWidget* c : std::initializer_list<QWidget*>{waypoints_, tracks_, routeMap_, accompaniment_, close_})
        body()->addWidget(c);
    body()->addStretch(1);
    // A button without its callback stays disabled. The click handlers of these two rely on that
    // and call the function untested, and calling an empty std::function throws.
    open_->setEnabled(static_cast<bool>(parts_.openRouteMap));
    save_->setEnabled(static_cast<bool>(parts_.saveRouteMap));

    connect(waypointsButton_, &QPushButton::clicked, this, [this] {
        if (parts_.openWaypointsPage)
            parts_.openWaypointsPage();
    });
    // The General page's boxes listen to clicked and not to toggled: refresh calls setChecked on
    // them, and with toggled that would run the handlers again and mark the map modified without
    // any user action.
    connect(hideWaypoints_, &QCheckBox::clicked, this, [this](bool on) {
        parts_.map.waypoints().hidden = on ? 1 : 0;
        changed();
    });
    connect(hideWaypointNames_, &QCheckBox::clicked, this, [this](bool on) {
        parts_.map.waypoints().nameHidden = on ? 1 : 0;
        changed();
    });
    connect(deleteAll_, &QPushButton::clicked, this, [this] {
        // Any answer but Yes leaves the map untouched and unmarked.
        if (parts_.prompter.askYesNo(text(str::ProgramCaption), text(str::TrDeleteAllQuestion)) != PromptAnswer::Yes)
            return;
        parts_.map.removeLoadedTracks();
        changed();
    });
    connect(hideAll_, &QCheckBox::clicked, this, [this] {
        // The next state is worked out from the map and not from the box, because a tristate box
        // has already moved on to a state of its own by the time clicked arrives. The refresh in
        // changed() then overwrites that state with the map's.
        const auto next = TrackVisibility::clicked(TrackVisibility::tracksHidden(parts_.map));
        // Only Checked hides the tracks; any other next state shows them all.
        parts_.map.setLoadedTracksHidden(next == TrackVisibility::State::Checked);
        changed();
    });
    connect(hideAllNames_, &QCheckBox::clicked, this, [this] {
        const auto next = TrackVisibility::clicked(TrackVisibility::namesHidden(parts_.map));
        parts_.map.setLoadedTrackNamesHidden(next == TrackVisibility::State::Checked);
        changed();
    });
    connect(open_, &QPushButton::clicked, this, [this] {
        parts_.openRouteMap();
        // Goes to refresh directly and not through changed(), so opening a route map does not mark
        // it modified from here.
        refresh();
    });
    connect(save_, &QPushButton::clicked, this, [this] { parts_.saveRouteMap(); });
    connect(accompaniment_, &QCheckBox::clicked, this, [this](bool on) {
        parts_.map.accompaniment = on ? 1 : 0;
        changed();
    });
    connect(close_, &QPushButton::clicked, this, [this] { SettingsSheetActions::run(*this, SheetAction::Ok); });
}

void TrackGeneralPage::setTexts() {
    waypoints_->setTitle(text(str::TgWaypointsGroup));
    waypointsButton_->setText(text(str::TgWaypointsButton));
    hideWaypoints_->setText(text(str::TgHideWaypoints));
    hideWaypointNames_->setText(text(str::TgHideWaypointNames));
    tracks_->setTitle(text(str::TgTracksGroup));
    deleteAll_->setText(text(str::TgDeleteAllTracks));
    hideAll_->setText(text(str::TgHideAllTracks));
    hideAllNames_->setText(text(str::TgHideAllTrackNames));
    // A group title is no button: "&&" stands for one ampersand only on buttons.
    routeMap_->setTitle(text(str::TgRouteMapGroup).replace(QStringLiteral("&&"), QStringLiteral("&")));
    open_->setText(text(str::TgOpenRouteMap));
    save_->setText(text(str::TgSaveRouteMap));
    accompaniment_->setText(text(str::TgAccompaniment));
    close_->setText(text(str::WpClose));
}

// The common end of the handlers that edit the map. The map must already hold the new value when
// this is called, since refresh resets every box from it.
void TrackGeneralPage::changed() {
    if (parts_.markModified)
        parts_.markModified();
    refresh();
}

void TrackGeneralPage::refresh() {
    const RouteMap& map = parts_.map;
    hideWaypoints_->setChecked(map.waypoints().hidden == 1);
    hideWaypointNames_->setChecked(map.waypoints().nameHidden == 1);
    // Names cannot show while the waypoints themselves are hidden, so their box is greyed but
    // keeps its check mark.
    hideWaypointNames_->setEnabled(!hideWaypoints_->isChecked());
    hideAll_->setCheckState(checkState(TrackVisibility::tracksHidden(map)));
    hideAllNames_->setCheckState(checkState(TrackVisibility::namesHidden(map)));
    // Entries beyond the fixed ones are the loaded tracks. With exactly kFixedEntries in the map
    // there is nothing to delete or hide, and one entry more enables the three controls.
    const bool loaded = map.entryCount() > RouteMap::kFixedEntries;
    for (QWidget* w : std::initializer_list<QWidget*>{deleteAll_, hideAll_, hideAllNames_})
        w->setEnabled(loaded);
    accompaniment_->setChecked(map.accompaniment == 1);
}

// ---- More options, Decrease ---------------------------------------------------------------

MoreOptionsDialog::MoreOptionsDialog(Track& orientatingTrack, double& tunnelWidth, QWidget* parent)
    : QDialog(parent), track_(orientatingTrack), tunnelWidth_(tunnelWidth) {
    setObjectName(QStringLiteral("moreOptions"));
    setWindowTitle(text(str::MoCaption));
    auto* column = new QVBoxLayout(this);
    // These two are locals because their texts are set once, right here; the radius label and unit
    // are members since they are enabled and disabled later.
    QLabel* widthLabel = nullptr;
    QLabel* widthUnit = nullptr;
    ruleRow(this, column, QStringLiteral("width"), widthLabel, width_, widthUnit);
    widthLabel->setText(text(str::MoTunnelWidth));
    widthUnit->setText(text(str::WpMetres));
    auto* group = named<PageSection>(this, QStringLiteral("soundGroup"));
    group->setTitle(text(str::MoSoundGroup));
    QVBoxLayout* inner = pagewidgets::columnOf(group);
    sound_ = named<QCheckBox>(group->inner(), QStringLiteral("sound"));
    sound_->setText(text(str::MoSoundCheck));
    inner->addWidget(sound_);
    ruleRow(group->inner(), inner, QStringLiteral("radius"), radiusLabel_, radius_, radiusUnit_);
    radiusLabel_->setText(text(str::MoSoundLabel));
    radiusUnit_->setText(text(str::WpMetres));
    column->addWidget(group);
    column->addWidget(okCancel(this));
    // Both combos offer the same list of distances.
    width_->setValues(ValueLists::moreOptionsDistance());
    radius_->setValues(ValueLists::moreOptionsDistance());
    width_->showSetting(tunnelWidth_);
    radius_->showSetting(track_.soundRadius);
    sound_->setChecked(track_.soundEnabled != 0);
    auto enable = [this](bool on) {
        for (QWidget* w : std::initializer_list<QWidget*>{radiusLabel_, radius_, radiusUnit_})
            w->setEnabled(on);
    };
    // Run once by hand, as the setChecked above came before the connection and so could not
    // trigger it.
    enable(sound_->isChecked());
    connect(sound_, &QCheckBox::toggled, this, enable);
}

// The only place where the dialog writes its values, so Cancel leaves the track and the tunnel
// width as they were.
void MoreOptionsDialog::accept() {
    track_.soundEnabled = sound_->isChecked() ? 1 : 0;
    // A radius of 0 or less is not stored and the track keeps its former one, even when the sound
    // is switched on. The tunnel width below is taken over without such a test.
    if (radius_->value() > 0)
        track_.soundRadius = radius_->value();
    tunnelWidth_ = width_->value();
    QDialog::accept();
}

DecreaseDialog::DecreaseDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("decrease"));
    setWindowTitle(text(str::DeCaption));
    auto* column = new QVBoxLayout(this);
    QLabel* label = nullptr;
    QLabel* unit = nullptr;
    ruleRow(this, column, QStringLiteral("factor"), label, factor_, unit);
    label->setText(text(str::DeReduceBy));
    unit->setText(text(str::DeTimes));
    factor_->setValues(ValueLists::decreaseFactor());
    // There is no stored factor to show, so the dialog opens on the first one in the list.
    factor_->setCurrentIndex(0);
    column->addWidget(okCancel(this));
}

// Read by the caller after exec has returned Accepted, while the dialog object and its combo still
// exist.
int DecreaseDialog::factor() const { return factor_->value(); }

} // namespace korv
