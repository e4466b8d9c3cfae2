#include "platform/VoiceNote.h"

#include "platform/SoundPlayer.h"

#include <QFileInfo>

namespace korv {

bool VoiceNote::playable(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    // The extension is what follows the last dot of the name: "wav" in any case, or none.
    const QString suffix = file.suffix();
    if (!suffix.isEmpty() && suffix.compare(QLatin1String("wav"), Qt::CaseInsensitive) != 0)
        return false;
    // isFile() is false for devices, pipes and sockets (/dev/zero, a FIFO), which would
    // never end or never answer; it follows a link to see what it names.
    return file.isFile() && file.isReadable() && file.size() > 0 && file.size() <= kMaxBytes;
}

void VoiceNote::play(SoundPlayer& player, const QString& path) {
    if (playable(path))
        player.playFile(QFileInfo(path).absoluteFilePath());
    else
        player.playBuiltIn();
}

} // namespace korv
