// The five exported functions of libsonimur.so.

#include "voicebridge/sonimur.h"

#include "voicebridge/VoiceControlState.h"

using korv::VoiceControlState;

extern "C" {

// The functions here keep no state of their own: each passes its call to the one
// VoiceControlState::instance() and returns its answer unchanged, so the requests below reach the
// control created here.
SONIMUR_API int32_t vbCreateVoiceControl(QWidget* parent, uint32_t flags, int32_t x, int32_t y,
                                         const char* fileName) {
    return VoiceControlState::instance().create(parent, flags, x, y, fileName);
}

SONIMUR_API int32_t sonimurRec(void) { return VoiceControlState::instance().record(); }

SONIMUR_API int32_t sonimurPlay(void) { return VoiceControlState::instance().play(); }

SONIMUR_API int32_t sonimurStop(void) { return VoiceControlState::instance().stop(); }

SONIMUR_API int32_t sonimurOk(void) { return VoiceControlState::instance().ok(); }

} // extern "C"
