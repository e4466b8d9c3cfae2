/*
 * Holds an editable copy of the current track's recording settings. show fills the copy, browse
 * and setLog change it, and accept checks the path, writes the copy back and then brings the
 * recorder in line. The recorder's functions and the other callbacks are optional, so each is
 * tested before it is called.
 */
#include "app/settings/CurrentTrackPageModel.h"

#include "app/settings/PageMessage.h"
#include "app/settings/PathsPageModel.h"
#include "navdata/Track.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"
#include "waypoints/WaypointRow.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace korv {

namespace {

// A file the page reads back: the extension "tr" in any case, or none.
bool readableTrackFile(const QString& path) {
    // A file that does not exist yet fails isFile, so accept starts it with an empty track.
    const QFileInfo info(path);
    return info.isFile() && (info.suffix().isEmpty() || info.suffix().compare(QStringLiteral("tr"), Qt::CaseInsensitive) == 0);
}

} // namespace

CurrentTrackPageModel::CurrentTrackPageModel(Parts parts) : parts_(std::move(parts)) { show(); }

void CurrentTrackPageModel::show() {
    const RecordingRules& rules = parts_.recording.currentTrack;
    // Only the value 1 counts as on; accept writes back 1 or 0.
    log = parts_.recording.logCurrentTrack == 1;
    write = rules.writeToFile == 1;
    hide = parts_.currentTrack.hidden == 1;
    // Rounded to whole numbers for the page, halves away from zero: 2.5 shows as 3.
    angle = static_cast<int>(std::lround(rules.turnAngle));
    step = static_cast<int>(std::lround(rules.stepDistance));
    anyway = static_cast<int>(std::lround(rules.anywayDistance));
    path = parts_.currentTrackFile;
    if (!log)
        write = false;
}

void CurrentTrackPageModel::setLog(bool on) {
    log = on;
    // Writing to a file needs logging, here as in show.
    if (!on)
        write = false;
}

void CurrentTrackPageModel::browse() {
    FileRequest request;
    request.filter = StringCatalogue::text(str::CtFilter);
    request.defaultExtension = QStringLiteral("tr");
    request.confirmOverwrite = true;
    request.proposedPath = QString::fromStdString(parts_.currentTrack.filePath);
    if (request.proposedPath.isEmpty()) {
        // Without a file of its own, the track gets a dated name in the folder of the page's path,
        // or else in the tracks folder. The slash is added only to the first, so tracksFolder must
        // end its answer with one.
        QString folder = PathsPageModel::folderPart(path);
        folder = folder.isEmpty() ? (parts_.tracksFolder ? parts_.tracksFolder() : QString()) : folder + QLatin1Char('/');
        request.proposedPath =
            folder + WaypointRow::datedName(QStringLiteral("CurTrack"), parts_.fixTime ? parts_.fixTime() : 0);
    }
    const QString chosen = parts_.chooser.chooseSave(request);
    if (!chosen.isEmpty())
        path = chosen;
}

EntryProblem CurrentTrackPageModel::check() const {
    // An empty path or one without extension is refused here as well; "a.TR" passes.
    if (QFileInfo(path).suffix().compare(QStringLiteral("tr"), Qt::CaseInsensitive) != 0)
        return {str::CtWrongExtension, {path}};
    if (!PathsPageModel::isAcceptableFolder(path))
        return {str::PathsFolderNotFound, {PathsPageModel::folderPart(path)}};
    return {};
}

bool CurrentTrackPageModel::accept() {
    // Checked before anything is written, so a refused path leaves all settings as they were.
    problem_ = check();
    if (problem_.isSet()) {
        PageMessage::warn(parts_.prompter, problem_.messageId, problem_.arguments);
        return false;
    }
    RecordingSettings& r = parts_.recording;
    parts_.currentTrack.hidden = hide ? 1 : 0;
    r.logCurrentTrack = log ? 1 : 0;
    r.currentTrack.writeToFile = write ? 1 : 0;
    r.currentTrack.stepDistance = step;
    // Never below the step: with step 50 and anyway 20, 50 is stored.
    r.currentTrack.anywayDistance = std::max(anyway, step);
    r.currentTrack.setTurnAngle(angle);
    if (parts_.markModified)
        parts_.markModified();
    if (r.currentTrack.writeToFile != 1 && parts_.recorder.close)
        parts_.recorder.close();
    // For a new path the old file is closed and the old points dropped before the new file is
    // read. If that reading fails, writing is switched off, so the file is not opened below.
    if (path != parts_.currentTrackFile) {
        parts_.currentTrackFile = path;
        if (parts_.recorder.close)
            parts_.recorder.close();
        parts_.currentTrack.clear();
        if (readableTrackFile(path) && parts_.recorder.loadTrack && !parts_.recorder.loadTrack(path))
            r.currentTrack.writeToFile = 0;
    }
    // A file that is still open, as when the path did not change, is left alone.
    if (r.currentTrack.writeToFile == 1 && !parts_.currentTrackFile.isEmpty() && parts_.recorder.isFileOpen &&
        !parts_.recorder.isFileOpen() && parts_.recorder.openFile)
        parts_.recorder.openFile(parts_.currentTrackFile);
    return true;
}

bool CurrentTrackPageModel::deleteTrack() {
    // Asks about the path in use, not one edited on the page but not yet accepted.
    const QString question = PageMessage::text(str::CtDeleteQuestion, {parts_.currentTrackFile});
    if (parts_.prompter.askYesNo(StringCatalogue::text(str::ProgramCaption), question) != PromptAnswer::Yes)
        return false;
    // The recorder lets go of the file before it is removed.
    if (parts_.recorder.close)
        parts_.recorder.close();
    parts_.currentTrack.clear();
    QFile::remove(parts_.currentTrackFile);
    return true;
}

} // namespace korv
