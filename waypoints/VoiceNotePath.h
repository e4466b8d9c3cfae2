#pragma once

#include <QString>

namespace korv {

// What a waypoint's voice-note path may be.
class VoiceNotePath {
public:
    // A file exists at the path and its extension is "wav" in any case, or it has none.
    static bool isPlayable(const QString& path);
    // A link the editor takes over: an absolute path, '/' on this system or '\' in a file
    // made on a handheld.
    static bool isLink(const QString& path);
};

} // namespace korv
