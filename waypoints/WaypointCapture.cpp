/*
 * Carries one waypoint capture from the fix to the collection and then to a file. open must come
 * first, as it fills the names, texts and time that addNow later reads; the choose methods may
 * change the paths in between. The two folder strings belong to the caller and are written through
 * references, so a chosen folder is passed to the counter at the next open. Each opening allows
 * one successful add.
 */
#include "waypoints/WaypointCapture.h"

#include "navdata/Track.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"
#include "waypoints/RouteMapFileActions.h"
#include "waypoints/VoiceNotePath.h"
#include "waypoints/WaypointSession.h"
#include "waypoints/WaypointSymbols.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace korv {

WaypointCapture::WaypointCapture(Track& waypoints, WaypointSession& session, QString& voiceFolder,
                                 QString& waypointFolder, RouteMapFileActions& files)
    : waypoints_(waypoints), session_(session), voiceFolder_(voiceFolder), waypointFolder_(waypointFolder),
      files_(files) {}

QString WaypointCapture::folderOf(const QString& path) {
    // Both separators count, and the last one is kept: "/a/b.wav" gives "/a/". A bare file name
    // gives an empty folder.
    const qsizetype last = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return last < 0 ? QString() : path.left(last + 1);
}

void WaypointCapture::open(const CaptureFix& fix) {
    names_ = session_.counter.next(voiceFolder_, waypointFolder_);
    entry.setFromPoint(fix.position);
    altitude = QString::number(static_cast<long long>(std::llround(fix.altitude)));
    comment = QString::number(names_.number);
    captureTime_ = fix.time;
    recording_ = false;
    added_ = false;
    problem_ = {};
}

WaypointCapture::VoiceMove WaypointCapture::chooseVoicePath(const QString& chosen) {
    problem_ = {};
    if (recording_) {
        problem_ = {str::WpWavWhileRecording, {}};
        return VoiceMove::Refused;
    }
    // This test must stay ahead of the move: with the chosen path equal to the current one, the
    // removal below would delete the note itself.
    if (chosen.isEmpty() || chosen == names_.voicePath)
        return VoiceMove::Unchanged;
    // Without a recorded note there is nothing to move, and the new path simply becomes the place
    // for it.
    if (QFileInfo::exists(names_.voicePath)) {
        // The dialog asked before replacing; a rename never replaces on this system.
        if (QFileInfo::exists(chosen))
            QFile::remove(chosen);
        if (!QFile::rename(names_.voicePath, chosen)) {
            problem_ = {str::WpVoiceMoveFailed, {chosen, names_.voicePath}};
            return VoiceMove::Failed;
        }
    }
    names_.voicePath = chosen;
    voiceFolder_ = folderOf(chosen);
    return VoiceMove::Moved;
}

void WaypointCapture::chooseWaypointPath(const QString& chosen) {
    if (chosen.isEmpty())
        return;
    names_.waypointPath = chosen;
    waypointFolder_ = folderOf(chosen);
}

WaypointCapture::Added WaypointCapture::addNow() {
    problem_ = {};
    if (added_)
        return Added::AlreadyAdded;
    int metres = 0;
    if (!NumberEntry::read(altitude, kMinAltitude, kMaxAltitude, metres)) {
        problem_ = NumberEntry::rangeProblem(str::WpColumnAltitude, kMinAltitude, kMaxAltitude);
        return Added::Refused;
    }
    RoutePoint point;
    const LatLonEntry::Result converted = entry.getInto(point.data.position);
    if (converted == LatLonEntry::Result::LatitudeMinutes || converted == LatLonEntry::Result::LongitudeMinutes) {
        const int axis = converted == LatLonEntry::Result::LatitudeMinutes ? str::WpColumnLatitude : str::WpColumnLongitude;
        problem_ = {str::WpMinutesRange, {StringCatalogue::text(axis)}};
        return Added::Refused;
    }
    // The remaining failures share one message, as no single axis can be named for them.
    if (converted != LatLonEntry::Result::Ok) {
        problem_ = {str::WpNoPosition, {}};
        return Added::Refused;
    }
    RoutePointData& d = point.data;
    d.altitude = metres;
    d.name = comment.toStdString();
    d.time = captureTime_;
    d.insideTime = captureTime_;
    d.sourceFile = names_.waypointPath.toStdString();
    if (symbolIndex >= 0)
        d.symbol = WaypointSymbols::name(symbolIndex).toStdString();
    // Tested at the moment of adding, so a waypoint without a recorded note carries no voice file
    // name.
    if (VoiceNotePath::isPlayable(names_.voicePath))
        d.voiceFile = names_.voicePath.toStdString();
    if (!waypoints_.add(point)) {
        problem_ = {str::WpNoPosition, {}};
        return Added::Refused;
    }
    // Set before the file is written: the point is already in the collection, so after NotWritten
    // another tap returns AlreadyAdded instead of storing it twice. A refusal above leaves it
    // false, and the user can correct the entries and try again.
    added_ = true;
    recording_ = false;
    if (!files_.writeCapture(names_.waypointPath, point)) {
        problem_ = {str::WpCantWrite, {names_.waypointPath}};
        return Added::NotWritten;
    }
    return Added::Added;
}

} // namespace korv
