/*
 * Turns the receiver link's status and options into a View, and the page's commands into calls on
 * the link. The view is a snapshot that refresh() rebuilds whole, so commands that can change it
 * end with a refresh, also after a failure. The rate index is kept apart from the view and changes
 * only in show() and chooseRate(). Failures are reported to the user through warn() and are not
 * returned to the caller.
 */
#include "app/settings/NmeaPageModel.h"

#include "app/settings/PageMessage.h"
#include "app/core/ReceiverLink.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "resources/StringId.h"

#include <QFileInfo>

#include <cmath>

namespace korv {

NmeaPageModel::NmeaPageModel(const GeneralSettings& general, ReceiverLink& link, Prompter& prompter,
                             FileChooser& chooser)
    : general_(general), link_(link), prompter_(prompter), chooser_(chooser) {
    show();
}

QStringList NmeaPageModel::rateEntries() {
    return {QStringLiteral("0.25"), QStringLiteral("0.5"), QStringLiteral("1"), QStringLiteral("2"),
            QStringLiteral("4")};
}

// Finds the entry by its text: 2.7 is cut to "2" and gives index 3, while 3 gives "3", which is
// not in the list, and so -1. A factor such as 0.3 leaves the text empty and also gives -1. The
// upper bound, 2 to the power of 31, keeps the conversion to int in range.
int NmeaPageModel::rateIndexOf(double speedFactor) {
    QString text;
    if (speedFactor == 0.25)
        text = QStringLiteral("0.25");
    else if (speedFactor == 0.5)
        text = QStringLiteral("0.5");
    else if (speedFactor >= 1.0 && speedFactor < 2147483648.0)
        text = QString::number(static_cast<int>(std::floor(speedFactor)));
    return static_cast<int>(rateEntries().indexOf(text));
}

void NmeaPageModel::show() {
    rateIndex_ = rateIndexOf(link_.options().speedFactor);
    refresh();
}

// Decided by the port name in the settings, not by what the link is doing.
bool NmeaPageModel::replaySelected() const { return general_.portName == ReceiverLink::kReplayName; }

bool NmeaPageModel::replayRuns() const {
    const int32_t status = link_.status();
    return status == SourceStatus::LogFile || status == SourceStatus::LogFileRecording;
}

void NmeaPageModel::refresh() {
    const ReplayOptions options = link_.options();
    const int32_t status = link_.status();
    View v;
    v.reverse = options.reverse != 0;
    v.loop = options.loop != 0;
    v.recording = status == SourceStatus::SerialRecording || status == SourceStatus::LogFileRecording;
    v.replayControlsEnabled = replaySelected();
    // Start needs a file and no running replay, Stop a running one, so the two are never enabled
    // together.
    v.startEnabled = v.replayControlsEnabled && link_.replayFilePresent() && !replayRuns();
    v.stopEnabled = v.replayControlsEnabled && replayRuns();
    v.readPath = link_.replayPath();
    v.writePath = link_.recordingPath();
    view_ = v;
}

void NmeaPageModel::warn(int textId, const QString& argument) {
    // A null argument means the text has no place to fill; an empty string that is not null would
    // still be passed on.
    PageMessage::warn(prompter_, textId, argument.isNull() ? QStringList() : QStringList{argument});
}

void NmeaPageModel::chooseReadFile() {
    if (!view_.replayControlsEnabled)
        return;
    FileRequest request;
    request.filter = kReadFilter;
    request.defaultExtension = kExtension;
    request.proposedPath = QStringLiteral("*.nm");
    const QString path = chooser_.chooseOpen(request);
    if (path.isEmpty())
        return;
    // Even when the path is refused, the refresh below shows the path the link now holds.
    if (!link_.setReplayPath(path))
        warn(str::NmeaCantOpenFile, QFileInfo(path).fileName());
    refresh();
}

void NmeaPageModel::startRecordingOrWarn() {
    if (link_.startRecording())
        return;
    warn(str::NmeaCantWrite);
    // Ends a recording that the status still reports after the failed start.
    stopRecording();
}

// The library reports a port after a stop even when nothing was attached, so only a recording
// that runs is stopped.
void NmeaPageModel::stopRecording() {
    const int32_t status = link_.status();
    if (status == SourceStatus::SerialRecording || status == SourceStatus::LogFileRecording)
        link_.stopRecording();
}

void NmeaPageModel::start() {
    // The last snapshot may be out of date, so the enabling rule is checked against the present
    // state.
    refresh();
    if (!view_.startEnabled)
        return;
    // Noted before startReplay(), which may change the status; a recording that was on is then
    // started again with the replay.
    const bool record = view_.recording;
    if (!link_.startReplay()) {
        warn(str::NmeaCantRead);
        refresh();
        return;
    }
    if (record)
        startRecordingOrWarn();
    refresh();
}

void NmeaPageModel::stop() {
    // Without this check, a source other than the replay would be detached too.
    if (replayRuns())
        link_.detach();
    refresh();
}

void NmeaPageModel::setReverse(bool on) {
    // The options are read, changed in one field and written back whole, so the loop and the rate
    // keep their values.
    ReplayOptions options = link_.options();
    options.reverse = on ? 1 : 0;
    link_.setOptions(options);
    refresh();
}

void NmeaPageModel::setLoop(bool on) {
    ReplayOptions options = link_.options();
    options.loop = on ? 1 : 0;
    link_.setOptions(options);
    refresh();
}

void NmeaPageModel::chooseRate(int index) {
    // Valid indexes are 0 to 4; the -1 of an empty selection is turned away here.
    if (index < 0 || index >= static_cast<int>(kRates.size()))
        return;
    rateIndex_ = index;
    ReplayOptions options = link_.options();
    options.speedFactor = kRates[static_cast<std::size_t>(index)];
    link_.setOptions(options);
}

void NmeaPageModel::chooseWriteFile() {
    FileRequest request;
    request.filter = kWriteFilter;
    request.defaultExtension = kExtension;
    request.proposedPath = link_.recordingPath();
    request.confirmOverwrite = true;
    const QString path = chooser_.chooseSave(request);
    if (path.isEmpty())
        return;
    if (!link_.setRecordingPath(path))
        warn(str::NmeaCantOpenFile, QFileInfo(path).fileName());
    refresh();
}

void NmeaPageModel::setRecording(bool on) {
    // The argument is only a wish: after a failed start the refresh sets the view's recording flag
    // from the real status.
    if (on)
        startRecordingOrWarn();
    else
        stopRecording();
    refresh();
}

} // namespace korv
