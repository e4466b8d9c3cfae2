#pragma once

#include "platform/SoundPlayer.h"

#include <QString>
#include <QStringList>

namespace korv {

// A player for tests: it remembers what it was asked to play, in order.
class RecordingSoundPlayer : public SoundPlayer {
public:
    static constexpr const char* kBuiltIn = "(built-in)";

    void playFile(const QString& path) override { played_.append(path); }
    void playBuiltIn() override { played_.append(QString::fromLatin1(kBuiltIn)); }
    void stop() override { ++stops_; }

    const QStringList& played() const { return played_; }
    int stops() const { return stops_; }
    void clear() {
        played_.clear();
        stops_ = 0;
    }

private:
    QStringList played_;
    int stops_ = 0;
};

} // namespace korv
