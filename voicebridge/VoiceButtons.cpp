/*
 * Derives the visible buttons from style bits: play-only removes Record, and either of two flags
 * removes OK.
 */
#include "voicebridge/VoiceButtons.h"

#include "voicebridge/sonimur.h"

namespace korv {

VoiceButtons VoiceButtons::forStyle(uint32_t style) {
    VoiceButtons buttons;
    buttons.record = (style & SONIMUR_PLAY_ONLY) == 0;
    buttons.play = true;
    buttons.stop = true;
    buttons.ok = (style & (SONIMUR_NO_OK_CANCEL | SONIMUR_NO_OK)) == 0;
    return buttons;
}

} // namespace korv
