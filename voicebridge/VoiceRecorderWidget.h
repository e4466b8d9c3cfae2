#pragma once

#include "voicebridge/VoiceRecorder.h"

#include <QWidget>

#include <cstdint>

class QLabel;
class QProgressBar;
class QToolButton;

namespace korv {

// The voice recorder control: record, play, stop and OK buttons as its style allows, a level
// meter and the elapsed time while recording. It lives inside a dialog of the program and never
// takes the focus or the activation away from it. Problems are shown in a message box that
// does not block the caller.
class VoiceRecorderWidget : public QWidget {
    Q_OBJECT
public:
    VoiceRecorderWidget(QWidget* parent, uint32_t style, const QString& fileName);

    VoiceRecorder& recorder() { return *recorder_; }
    uint32_t style() const { return style_; }

    // Ends recording or playing and keeps the file.
    void finish();

signals:
    void finished();

private:
    QToolButton* addButton(int textId, bool shown);
    void showState(VoiceRecorder::State state);
    void showLevel(double level);
    void showElapsed(qint64 milliseconds);
    void showProblem(const QString& message);

    uint32_t style_;
    VoiceRecorder* recorder_;
    QToolButton* record_ = nullptr;
    QToolButton* play_ = nullptr;
    QToolButton* stop_ = nullptr;
    QToolButton* ok_ = nullptr;
    QProgressBar* level_ = nullptr;
    QLabel* elapsed_ = nullptr;
};

} // namespace korv
