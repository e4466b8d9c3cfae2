#pragma once

#include <QString>

#include <cstdint>

namespace korv {

class SoundPlayer;

// A point's voice note, as far as playing it goes. The path may come from a file of anyone's
// making (a GPX file names it), so only a regular file of a WAV's name and of a voice note's
// size is handed to the player; anything else gets the built-in sound.
class VoiceNote {
public:
    // A voice note is a few seconds of 8 or 16 kHz speech; this is over an hour of it.
    static constexpr int64_t kMaxBytes = 64LL * 1024 * 1024;

    static bool playable(const QString& path);
    // The file when it is playable, else the built-in sound.
    static void play(SoundPlayer& player, const QString& path);
};

} // namespace korv
