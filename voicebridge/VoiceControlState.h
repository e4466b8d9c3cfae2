#pragma once

#include "voicebridge/VoiceRecorderWidget.h"

#include <QPointer>
#include <QString>

#include <cstdint>

namespace korv {

// The one voice recorder control of the process and what its last creation asked for. The five
// exported functions are thin wrappers around it.
class VoiceControlState {
public:
    static VoiceControlState& instance();

    ~VoiceControlState();

    int create(QWidget* parent, uint32_t flags, int x, int y, const char* fileName);
    int record();
    int play();
    int stop();
    int ok();

    VoiceRecorderWidget* control() const { return control_; }
    uint32_t flags() const { return flags_; }
    int x() const { return x_; }
    int y() const { return y_; }
    const QString& fileName() const { return fileName_; }

private:
    int request(void (VoiceRecorder::*action)());

    QPointer<VoiceRecorderWidget> control_;
    uint32_t flags_ = 0;
    int x_ = 0;
    int y_ = 0;
    QString fileName_;
};

} // namespace korv
