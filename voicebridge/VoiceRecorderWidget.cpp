/*
 * Builds the small recorder panel and ties it to a VoiceRecorder that it owns. Clicks go straight
 * to the recorder, and the buttons, meter and time follow its signals instead of the clicks, so
 * they are also right when recording or playback ends by itself or is started through recorder().
 * OK goes through finish(), which stops the recorder before announcing the end.
 */
#include "voicebridge/VoiceRecorderWidget.h"

#include "resources/StringCatalogue.h"
#include "resources/StringId.h"
#include "voicebridge/ElapsedText.h"
#include "voicebridge/VoiceButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace korv {

namespace {

constexpr int LevelSteps = 100;

} // namespace

VoiceRecorderWidget::VoiceRecorderWidget(QWidget* parent, uint32_t style, const QString& fileName)
    : QWidget(parent), style_(style), recorder_(new VoiceRecorder(fileName, this)) {
    // Together with the focus policy, this keeps the keyboard focus in the window the user is
    // working in when the panel appears or is clicked.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Without a parent the panel is a window of its own and needs window flags to refuse the
    // focus.
    if (!parent)
        setWindowFlags(Qt::Tool | Qt::WindowDoesNotAcceptFocus);
    setWindowTitle(StringCatalogue::text(str::VoiceCaption));

    const VoiceButtons shown = VoiceButtons::forStyle(style);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    record_ = addButton(str::VoiceButtonRecord, shown.record);
    play_ = addButton(str::VoiceButtonPlay, shown.play);
    stop_ = addButton(str::VoiceButtonStop, shown.stop);
    ok_ = addButton(str::VoiceButtonOk, shown.ok);
    for (QToolButton* button : {record_, play_, stop_, ok_})
        buttons->addWidget(button);

    level_ = new QProgressBar(this);
    level_->setRange(0, LevelSteps);
    level_->setTextVisible(false);
    level_->setMaximumHeight(8);
    elapsed_ = new QLabel(ElapsedText::format(0), this);

    auto* meter = new QHBoxLayout;
    meter->setContentsMargins(0, 0, 0, 0);
    meter->addWidget(level_, 1);
    meter->addWidget(elapsed_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(buttons);
    layout->addLayout(meter);

    connect(record_, &QToolButton::clicked, recorder_, &VoiceRecorder::record);
    connect(play_, &QToolButton::clicked, recorder_, &VoiceRecorder::play);
    connect(stop_, &QToolButton::clicked, recorder_, &VoiceRecorder::stop);
    connect(ok_, &QToolButton::clicked, this, &VoiceRecorderWidget::finish);
    connect(recorder_, &VoiceRecorder::stateChanged, this, &VoiceRecorderWidget::showState);
    connect(recorder_, &VoiceRecorder::levelChanged, this, &VoiceRecorderWidget::showLevel);
    connect(recorder_, &VoiceRecorder::elapsedChanged, this, &VoiceRecorderWidget::showElapsed);
    connect(recorder_, &VoiceRecorder::failed, this, &VoiceRecorderWidget::showProblem);
    // The recorder starts idle and signals only changes, so the first state is set by hand. It
    // also hides the meter before adjustSize() measures the layout.
    showState(VoiceRecorder::State::Idle);
    adjustSize();
}

void VoiceRecorderWidget::finish() {
    // Stopping first means that a recording has been written out, or its failure reported, by the
    // time finished() is emitted.
    recorder_->stop();
    emit finished();
}

// A button that the style leaves out is still created, only hidden, so showState() can use all the
// pointers without testing them.
QToolButton* VoiceRecorderWidget::addButton(int textId, bool shown) {
    auto* button = new QToolButton(this);
    button->setText(StringCatalogue::text(textId));
    button->setFocusPolicy(Qt::NoFocus);
    button->setVisible(shown);
    return button;
}

void VoiceRecorderWidget::showState(VoiceRecorder::State state) {
    const bool idle = state == VoiceRecorder::State::Idle;
    // Record stays enabled during playback, and Play during recording, because the recorder stops
    // the one before starting the other.
    record_->setEnabled(state != VoiceRecorder::State::Recording);
    play_->setEnabled(state != VoiceRecorder::State::Playing);
    stop_->setEnabled(!idle);
    level_->setVisible(state == VoiceRecorder::State::Recording);
    if (idle)
        level_->setValue(0);
}

void VoiceRecorderWidget::showLevel(double level) {
    // Adding 0.5 rounds to the nearest step: a level of 0.756 gives 76, not 75.
    level_->setValue(static_cast<int>(level * LevelSteps + 0.5));
}

void VoiceRecorderWidget::showElapsed(qint64 milliseconds) {
    elapsed_->setText(ElapsedText::format(milliseconds));
}

void VoiceRecorderWidget::showProblem(const QString& message) {
    // The box belongs to the surrounding window or to nobody, not to this panel.
    // VoiceControlState::ok() deletes the panel right after finish(), and a box owned by it would
    // vanish before the user could read why the note was not saved.
    QWidget* owner = parentWidget() ? window() : nullptr;
    auto* box = new QMessageBox(QMessageBox::Warning, StringCatalogue::text(str::VoiceCaption),
                                message, QMessageBox::Ok, owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the recorder's method that emitted failed() is not held up until
    // the user answers; the box deletes itself when closed.
    box->open();
}

} // namespace korv
