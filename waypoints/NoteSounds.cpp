/*
 * Plays the point's own voice note if VoiceNotePath::isPlayable() accepts its path, otherwise the
 * built-in sound.
 */
#include "waypoints/RouteMapFileActions.h"

#include "waypoints/VoiceNotePath.h"

namespace korv {

void NoteSounds::playNote(const RoutePoint& point) {
    const QString note = QString::fromStdString(point.data.voiceFile);
    if (VoiceNotePath::isPlayable(note))
        playFile(note);
    else
        playBuiltIn();
}

} // namespace korv
