#include "voicebridge/VoiceControlState.h"

#include "platform/DefaultRecordingName.h"
#include "voicebridge/VoiceRecorderWidget.h"
#include "voicebridge/sonimur.h"

#include <QApplication>
#include <QByteArrayView>

#include <optional>

namespace korv {

namespace {

// The style the control is created with: never OK/Cancel buttons nor notifications of its own;
// the caller drives it through the exported requests.
constexpr uint32_t ForcedStyle = SONIMUR_NO_OK_CANCEL | SONIMUR_NO_NOTIFY;

// The file name as text, or nothing when it is not valid UTF-8: a name with replacement
// characters would record somewhere else than the caller meant. The whole name is checked at
// once: a decoder that keeps state would wait for the rest of a sequence cut at the end and
// quietly drop it.
std::optional<QString> decodeFileName(const char* fileName) {
    const QByteArrayView bytes(fileName);
    if (!bytes.isValidUtf8())
        return std::nullopt;
    return QString::fromUtf8(bytes);
}

bool hasApplication() { return qobject_cast<QApplication*>(QCoreApplication::instance()); }

} // namespace

VoiceControlState& VoiceControlState::instance() {
    static VoiceControlState state;
    return state;
}

VoiceControlState::~VoiceControlState() {
    // At process exit the application may be gone, and with it any chance to delete a widget.
    if (control_ && hasApplication())
        delete control_.data();
}

int VoiceControlState::create(QWidget* parent, uint32_t flags, int x, int y,
                              const char* fileName) {
    const bool named = fileName && *fileName;
    if (!named && (flags & SONIMUR_PLAY_ONLY))
        return 0;
    QString name;
    if (named) {
        const std::optional<QString> decoded = decodeFileName(fileName);
        if (!decoded || decoded->size() > SONIMUR_MAX_FILE_NAME)
            return 0;
        name = *decoded;
    }
    if (!hasApplication())
        return 0;

    ok();
    flags_ = flags;
    x_ = x;
    y_ = y;
    fileName_ = named ? name : DefaultRecordingName::inDocuments();

    auto* control = new VoiceRecorderWidget(parent, flags | ForcedStyle, fileName_);
    control->move(x, y);
    control->setVisible((flags & SONIMUR_HIDDEN) == 0);
    control->update();
    control_ = control;
    return 1;
}

int VoiceControlState::record() { return request(&VoiceRecorder::record); }

int VoiceControlState::play() { return request(&VoiceRecorder::play); }

int VoiceControlState::stop() { return request(&VoiceRecorder::stop); }

int VoiceControlState::request(void (VoiceRecorder::*action)()) {
    if (!control_)
        return 0;
    (control_->recorder().*action)();
    return 1;
}

int VoiceControlState::ok() {
    if (!control_)
        return 0;
    VoiceRecorderWidget* control = control_.data();
    control_ = nullptr;
    control->finish();
    delete control;
    return 1;
}

} // namespace korv
