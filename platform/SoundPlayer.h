#pragma once

#include <QString>

namespace korv {

// Sound out of the loudspeaker, played asynchronously. A new sound interrupts the one still
// playing, so of several sounds started at once only the last is heard to the end.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // A WAV file; the caller has checked that it is one it may play (VoiceNote does).
    virtual void playFile(const QString& path) = 0;
    // The program's own short sound.
    virtual void playBuiltIn() = 0;
    virtual void stop() = 0;
};

} // namespace korv
