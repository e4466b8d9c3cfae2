/*
 * Lays out the replay and recording controls and ties each to a command of the model. After a
 * button or check box command, showState() copies the model's view back into the widgets, so they
 * show the outcome and not merely the click. While the page is visible a timer has the model read
 * the receiver again and repaints only on a change; refresh() starts that timer and hideEvent()
 * stops it.
 */
#include "app/settings/NmeaPage.h"

#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace korv {

namespace {

using pagewidgets::named;

// A file's caption over its path in a frame.
void addFileLabels(PageSection* section, QVBoxLayout* column, QLabel*& caption, QLabel*& path,
                   const QString& name) {
    // caption and path are references to the page's own pointers, which are set here. The name
    // "read" gives the object names "readLabel" and "readPath".
    caption = pagewidgets::wrappingLabel(section, name + QStringLiteral("Label"));
    path = pagewidgets::wrappingLabel(section, name + QStringLiteral("Path"));
    path->setFrameShape(QFrame::StyledPanel);
    column->addWidget(caption);
    column->addWidget(path);
}

QHBoxLayout* rowOf(std::initializer_list<QWidget*> widgets, bool stretch) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets)
        row->addWidget(w);
    // The stretch takes up the spare width at the end of the row; without it the widgets share
    // that width.
    if (stretch)
        row->addStretch(1);
    return row;
}

} // namespace

NmeaPage::NmeaPage(std::unique_ptr<NmeaPageModel> model, QWidget* parent)
    : SettingsPage(SettingsSheet::Nmea, str::PageTitleNmea, parent), model_(std::move(model)) {
    setObjectName(QStringLiteral("pageNmea"));
    using pagewidgets::wrappingLabel;

    readGroup_ = new PageSection(this);
    QVBoxLayout* read = pagewidgets::columnOf(readGroup_);
    addFileLabels(readGroup_, read, readLabel_, readPath_, QStringLiteral("read"));
    readSelect_ = named<CompactButton>(readGroup_, QStringLiteral("readSelect"));
    start_ = named<CompactButton>(readGroup_, QStringLiteral("start"));
    stop_ = named<CompactButton>(readGroup_, QStringLiteral("stop"));
    reverse_ = named<QCheckBox>(readGroup_, QStringLiteral("reverse"));
    loop_ = named<QCheckBox>(readGroup_, QStringLiteral("loop"));
    read->addLayout(rowOf({readSelect_}, true));
    read->addLayout(rowOf({start_, stop_}, false));
    read->addLayout(rowOf({reverse_, loop_}, true));
    rateLabel_ = wrappingLabel(readGroup_, QStringLiteral("rateLabel"));
    read->addWidget(rateLabel_);
    rate_ = named<QComboBox>(readGroup_, QStringLiteral("rate"));
    // The entries stand in the order of kRates, so the combo box index can go to chooseRate()
    // unchanged.
    rate_->addItems(NmeaPageModel::rateEntries());
    timesMore_ = wrappingLabel(readGroup_, QStringLiteral("timesMore"));
    auto* rates = rowOf({rate_}, false);
    rates->addWidget(timesMore_, 1);
    read->addLayout(rates);
    body()->addWidget(readGroup_);

    writeGroup_ = new PageSection(this);
    QVBoxLayout* write = pagewidgets::columnOf(writeGroup_);
    addFileLabels(writeGroup_, write, writeLabel_, writePath_, QStringLiteral("write"));
    writeSelect_ = named<CompactButton>(writeGroup_, QStringLiteral("writeSelect"));
    onOff_ = named<QCheckBox>(writeGroup_, QStringLiteral("onOff"));
    write->addLayout(rowOf({writeSelect_, onOff_}, true));
    body()->addWidget(writeGroup_);
    body()->addStretch(1);

    // Makes a slot from a parameterless model command. showState() follows even when the command
    // did nothing or failed, which puts the controls back to the real state.
    auto act = [this](void (NmeaPageModel::*command)()) {
        return [this, command] {
            (model_.get()->*command)();
            showState();
        };
    };
    connect(readSelect_, &QPushButton::clicked, this, act(&NmeaPageModel::chooseReadFile));
    connect(start_, &QPushButton::clicked, this, act(&NmeaPageModel::start));
    connect(stop_, &QPushButton::clicked, this, act(&NmeaPageModel::stop));
    connect(writeSelect_, &QPushButton::clicked, this, act(&NmeaPageModel::chooseWriteFile));
    auto tick = [this](void (NmeaPageModel::*command)(bool)) {
        return [this, command](bool on) {
            (model_.get()->*command)(on);
            showState();
        };
    };
    // clicked is used and not toggled, because showState() calls setChecked(), which emits toggled
    // and would run the command again.
    connect(reverse_, &QCheckBox::clicked, this, tick(&NmeaPageModel::setReverse));
    connect(loop_, &QCheckBox::clicked, this, tick(&NmeaPageModel::setLoop));
    // If recording cannot be started, the model's view says so and showState() removes the tick
    // the click has just set.
    connect(onOff_, &QCheckBox::clicked, this, tick(&NmeaPageModel::setRecording));
    // activated reports only the user's choice. The box already shows the new entry and
    // chooseRate() leaves the view alone, so no showState() is needed.
    connect(rate_, &QComboBox::activated, this, [this](int index) { model_->chooseRate(index); });

    follow_ = new QTimer(this);
    follow_->setInterval(kFollowMs);
    connect(follow_, &QTimer::timeout, this, [this] {
        // This must be a copy: view() returns a reference to the object that refresh() overwrites,
        // and a reference would compare equal to itself every time.
        const NmeaPageModel::View before = model_->view();
        model_->refresh();
        // The rate is not part of the view, so a rate changed elsewhere does not cause a repaint
        // here.
        if (!(model_->view() == before))
            showState();
    });
}

void NmeaPage::setTexts() {
    readGroup_->setTitle(StringCatalogue::text(str::NmeaReadGroup));
    readLabel_->setText(StringCatalogue::text(str::NmeaReadFileLabel));
    readSelect_->setText(StringCatalogue::text(str::NmeaSelect));
    start_->setText(StringCatalogue::text(str::NmeaStart));
    stop_->setText(StringCatalogue::text(str::NmeaStop));
    reverse_->setText(StringCatalogue::text(str::NmeaReverse));
    loop_->setText(StringCatalogue::text(str::NmeaLoop));
    rateLabel_->setText(StringCatalogue::text(str::NmeaRateLabel));
    timesMore_->setText(StringCatalogue::text(str::NmeaTimesMore));
    writeGroup_->setTitle(StringCatalogue::text(str::NmeaWriteGroup));
    writeLabel_->setText(StringCatalogue::text(str::NmeaWriteFileLabel));
    writeSelect_->setText(StringCatalogue::text(str::NmeaSelect));
    onOff_->setText(StringCatalogue::text(str::NmeaOnOff));
    // Everything here takes effect at once, so the page's confirming button only closes.
    okButton()->setText(StringCatalogue::text(str::NmeaClose));
}

// Loads the model only, including the rate, which refresh() does not read again; the widgets are
// set in showState().
void NmeaPage::fill() { model_->show(); }

void NmeaPage::refresh() {
    model_->refresh();
    showState();
    // Starting a timer that already runs just restarts its interval, so repeated calls do no more
    // than delay the next tick.
    follow_->start();
}

void NmeaPage::hideEvent(QHideEvent* e) {
    // Ends the polling while the page is hidden; the next refresh() takes it up again.
    follow_->stop();
    SettingsPage::hideEvent(e);
}

void NmeaPage::showState() {
    const NmeaPageModel::View& v = model_->view();
    reverse_->setChecked(v.reverse);
    loop_->setChecked(v.loop);
    onOff_->setChecked(v.recording);
    // These depend only on whether the replay is the selected source. The recording controls are
    // left out and stay usable with any source.
    for (QWidget* w : std::initializer_list<QWidget*>{reverse_, loop_, readSelect_, rate_, rateLabel_, timesMore_,
                                                      readLabel_, readPath_})
        w->setEnabled(v.replayControlsEnabled);
    start_->setEnabled(v.startEnabled);
    stop_->setEnabled(v.stopEnabled);
    // The label gets the path in the form breakablePath() makes for it, the tooltip the plain one.
    readPath_->setText(pagewidgets::breakablePath(v.readPath));
    readPath_->setToolTip(v.readPath);
    writePath_->setText(pagewidgets::breakablePath(v.writePath));
    writePath_->setToolTip(v.writePath);
    // Keeps the combo box silent until the function ends, so setting the index is not announced as
    // a change. An index of -1 leaves no entry selected.
    const QSignalBlocker block(rate_);
    rate_->setCurrentIndex(model_->rateIndex());
}

} // namespace korv
