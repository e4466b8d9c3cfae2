/*
 * Saves the route map's tracks, waypoints and image set into a newly made folder, and reads such a
 * folder back into the map. Track and waypoint files go through RouteMapFiles, while the image set
 * goes through callbacks that may be unset. Saving carries on after a part has failed and reports
 * the failure at the end, but stops when a folder cannot be made. Opening asks its questions
 * first, then loads the parts in a fixed order, with the guides reset once the current track has
 * been replaced.
 */
#include "map/RouteMapBlock.h"

#include "navdata/RouteMap.h"
#include "navfiles/RouteMapFiles.h"
#include "platform/Prompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QDir>
#include <QFileInfo>

namespace korv {

RouteMapBlock::RouteMapBlock(RouteMap& map, Prompter& prompter, FileContext context)
    : map_(map), prompter_(prompter), context_(std::move(context)) {}

// The number goes between the whole stem and the last suffix: "a.b.tr" becomes "a.b1.tr". Nothing
// is created here, so a name has to be written before the next one is asked for, or both callers
// get the same.
QString RouteMapBlock::freeName(const QString& folder, const QString& name) {
    const QDir dir(folder);
    if (!dir.exists(name))
        return name;
    const QFileInfo info(name);
    const QString stem = info.completeBaseName();
    const QString suffix = info.suffix();
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1%2.%3").arg(stem).arg(n).arg(suffix);
        if (!dir.exists(candidate))
            return candidate;
    }
}

void RouteMapBlock::warn(int message, const QString& path) {
    // Some messages have no place for a path; arg is called only where there is one.
    QString text = StringCatalogue::text(message);
    if (text.contains(QStringLiteral("%1")))
        text = text.arg(QDir::toNativeSeparators(path));
    prompter_.warn(StringCatalogue::text(str::ProgramCaption), text);
}

bool RouteMapBlock::ask(int question) {
    return prompter_.askYesNo(StringCatalogue::text(str::ProgramCaption),
                              StringCatalogue::text(question)) == PromptAnswer::Yes;
}

// An empty entry counts as saved, so it does not turn the whole result into a failure.
bool RouteMapBlock::writeTrack(const QString& folder, const QString& name, std::size_t role) {
    // An empty track would be an empty file, which the reader refuses as damaged when the
    // block is opened; without the file, opening keeps what the entry holds.
    if (map_.entry(role)->empty())
        return true;
    RememberedFolders folders;
    RouteMapFiles files(map_, folders, &prompter_, context_);
    const QString path = QDir(folder).filePath(freeName(folder, name));
    return files.save(path.toStdString(), role, false);
}

bool RouteMapBlock::save(const QString& folder) {
    // mkdir makes one level only, so it fails when the parent is missing as well as when the
    // folder exists.
    if (folder.isEmpty() || !QDir().mkdir(folder)) {
        warn(str::BlockNotSaved, folder);
        return false;
    }
    bool all = writeTrack(folder, QString::fromLatin1(kCurrentTrack), CurrentTrack);
    // The call stands before the && so that it runs even when an earlier part has failed.
    all = writeTrack(folder, QString::fromLatin1(kWaypoints), Waypoints) && all;
    all = writeTrack(folder, QString::fromLatin1(kOrientatingTrack), OrientatingTrack) && all;
    if (saveImageSet && !saveImageSet(QDir(folder).filePath(QString::fromLatin1(kImageSet)))) {
        warn(str::BlockImageSetNotSaved, {});
        all = false;
    }
    const QString tracks = QDir(folder).filePath(QString::fromLatin1(kTracks));
    // Without the subfolder the loaded tracks have nowhere to go, so the save ends here as failed,
    // with the files already written left in place.
    if (!QDir().mkdir(tracks))
        return false;
    // The fixed entries come first in the map and are skipped. Two loaded tracks titled "Trip"
    // become "Trip.tr" and "Trip1.tr", since each is written before the next name is sought.
    for (std::size_t i = RouteMap::kFixedEntries; i < map_.entryCount(); ++i) {
        QString title = QFileInfo(QString::fromStdString(map_.entry(i)->filePath)).completeBaseName();
        // A track read from no file would otherwise be saved as the hidden ".tr".
        if (title.isEmpty())
            title = QStringLiteral("Track");
        all = writeTrack(tracks, title + QStringLiteral(".tr"), i) && all;
    }
    return all;
}

void RouteMapBlock::replaceTrack(const QString& path, std::size_t role) {
    // A block without the file leaves the entry as it was: an unsaved track is not wiped.
    if (!QFileInfo(path).isFile())
        return;
    // The old points go before the file is read, so they do not return if reading fails.
    map_.entry(role)->clear();
    RememberedFolders folders;
    RouteMapFiles(map_, folders, &prompter_, context_).open(path.toStdString(), role, true, false);
}

// Only a missing folder makes the result false; trouble with a single part does not.
bool RouteMapBlock::open(const QString& folder, bool pictureLoaded) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        warn(str::BlockFolderNotFound, folder);
        return false;
    }
    if (ask(str::BlockDeleteWaypointsQuestion))
        map_.waypoints().clear();
    if (ask(str::BlockDeleteTracksQuestion))
        map_.removeLoadedTracks();
    // With no picture loaded there is nothing to lose, so the question is skipped and the block's
    // image set is opened.
    const bool newPicture = !pictureLoaded || ask(str::BlockDeletePictureQuestion);

    const QDir dir(folder);
    RememberedFolders folders;
    RouteMapFiles files(map_, folders, &prompter_, context_);
    files.openFolder(folder.toStdString(), RouteMapFiles::FolderContent::Waypoints);
    replaceTrack(dir.filePath(QString::fromLatin1(kCurrentTrack)), CurrentTrack);
    // Guides hold indices checked only against the track's size, so an index into the old current
    // track could pass for a point of the new one.
    if (resetGuides)
        resetGuides();
    replaceTrack(dir.filePath(QString::fromLatin1(kOrientatingTrack)), OrientatingTrack);
    const QString tracks = dir.filePath(QString::fromLatin1(kTracks));
    if (QFileInfo(tracks).isDir())
        files.openFolder(tracks.toStdString(), RouteMapFiles::FolderContent::Tracks);
    // Done once, after the last track or waypoint has been loaded.
    map_.recomputeBounds();

    if (newPicture && openImageSet) {
        // The block folder is recorded only when its image set opened; if the user keeps the old
        // picture, it stays as it was.
        if (openImageSet(dir.filePath(QString::fromLatin1(kImageSet))))
            map_.blockFolder = folder.toStdString();
        else
            warn(str::BlockImageSetNotOpened, {});
    }
    return true;
}

} // namespace korv
