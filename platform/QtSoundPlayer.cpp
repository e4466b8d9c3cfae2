/*
 * Keeps one sound effect for all playing: a file path or the built-in resource becomes a URL and
 * goes through play(). That stops the current sound first, so a new request cuts off the old one
 * and a repeated one restarts it.
 */
#include "platform/QtSoundPlayer.h"

#include <QSoundEffect>

namespace korv {

QtSoundPlayer::QtSoundPlayer() : effect_(std::make_unique<QSoundEffect>()) {}

QtSoundPlayer::~QtSoundPlayer() {
    effect_->stop();
}

void QtSoundPlayer::play(const QUrl& url) {
    effect_->stop();
    // The same source again is not loaded again; it only starts from the beginning.
    if (effect_->source() != url)
        effect_->setSource(url);
    effect_->play();
}

void QtSoundPlayer::playFile(const QString& path) { play(QUrl::fromLocalFile(path)); }

void QtSoundPlayer::playBuiltIn() { play(QUrl(QString::fromLatin1(kBuiltInSound))); }

void QtSoundPlayer::stop() { effect_->stop(); }

QUrl QtSoundPlayer::source() const { return effect_->source(); }

bool QtSoundPlayer::playing() const { return effect_->isPlaying(); }

bool QtSoundPlayer::loading() const { return effect_->status() == QSoundEffect::Loading; }

} // namespace korv
