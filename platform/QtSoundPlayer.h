#pragma once

#include "platform/SoundPlayer.h"

#include <QUrl>

#include <memory>

class QSoundEffect;

namespace korv {

// The sound player over Qt Multimedia's sound effect, which decodes uncompressed WAV files.
// Without a sound device it stays silent; nothing is reported, as a missed beep costs nothing.
class QtSoundPlayer : public SoundPlayer {
public:
    static constexpr const char* kBuiltInSound = "qrc:/korvantix/sounds/approach.wav";

    QtSoundPlayer();
    ~QtSoundPlayer() override;
    QtSoundPlayer(const QtSoundPlayer&) = delete;
    QtSoundPlayer& operator=(const QtSoundPlayer&) = delete;

    void playFile(const QString& path) override;
    void playBuiltIn() override;
    void stop() override;

    // What plays now or last played.
    QUrl source() const;
    bool playing() const;
    // The sound is still being read in (Qt reads it in a thread of its own).
    bool loading() const;

private:
    void play(const QUrl& url);

    std::unique_ptr<QSoundEffect> effect_;
};

} // namespace korv
