/*
 * Carries navigation files into and out of the route map's entries. Opening reads the bytes, picks
 * the format from the extension and decodes into the entry for the role; GPX has its own way in
 * because one file may feed several entries. Saving goes the other way and changes the entry only
 * after the write succeeded. The map, the folders and the prompter are not owned and must outlive
 * this object.
 */
#include "navfiles/RouteMapFiles.h"

#include "navfiles/GpxReader.h"
#include "navfiles/NavFileCodec.h"
#include "navfiles/NavFileKind.h"
#include "navfiles/NavFileStore.h"
#include "navfiles/TrackFile.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QDir>

#include <algorithm>

namespace korv {

namespace {

// The slash is kept, and either kind counts: "a/b.tr" gives "a/", while "b.tr" gives an empty
// folder.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Such a role means a new track to append, not an entry that already exists.
bool isLoadedRole(std::size_t role) {
    return role >= LoadedTracks;
}

} // namespace

RouteMapFiles::RouteMapFiles(RouteMap& map, RememberedFolders& folders, Prompter* prompter,
                             FileContext context)
    : map_(map), folders_(folders), prompter_(prompter), context_(std::move(context)) {}

void RouteMapFiles::tell(bool show, int message, const std::string& path) {
    if (!show || !prompter_)
        return;
    prompter_->warn(StringCatalogue::text(str::ProgramCaption),
                    StringCatalogue::text(message).arg(QString::fromStdString(path)));
}

void RouteMapFiles::remember(const std::string& path, std::size_t role) {
    (role == Waypoints ? folders_.waypointsFolder : folders_.tracksFolder) = folderOf(path);
}

bool RouteMapFiles::readGpx(const QByteArray& bytes, const std::string& path, std::size_t role) {
    // The whole file is read before the map is touched, so a refused GPX file leaves the map as it
    // was.
    NavFileContent content;
    if (!GpxReader::read(bytes, path, content, context_))
        return false;
    for (const RoutePoint& p : content.waypoints.points())
        map_.waypoints().add(p);
    // A GPX file opened for another role still adds its waypoints to the list, but the list keeps
    // its own path.
    if (!content.waypoints.empty() && role == Waypoints)
        map_.waypoints().filePath = path;
    if (role == Waypoints || isLoadedRole(role)) {
        for (const Track& t : content.tracks)
            map_.appendTrack(t);
        return true;
    }
    // For the remaining roles the tracks are joined in file order into one entry, which takes the
    // first track's name.
    Track& target = *map_.entry(role);
    for (const Track& t : content.tracks) {
        for (const RoutePoint& p : t.points())
            target.add(p);
    }
    if (!content.tracks.empty())
        target.name = content.tracks.front().name;
    target.filePath = path;
    return true;
}

RouteMapFiles::OpenResult RouteMapFiles::readInto(const std::string& path, std::size_t role,
                                                  bool showMessages) {
    QByteArray bytes;
    const NavFileStore::ReadStatus status = NavFileStore::read(path, bytes);
    // Empty is kept apart because it has its own result; the other read failures, a missing file
    // included, all become CantOpen.
    if (status == NavFileStore::ReadStatus::Empty) {
        tell(showMessages, str::NavFileEmpty, path);
        return Empty;
    }
    if (status != NavFileStore::ReadStatus::Read) {
        tell(showMessages, NavFileStore::messageFor(status), path);
        return CantOpen;
    }
    const NavFileKind kind = NavFileKinds::of(path);
    if (kind == NavFileKind::Gpx) {
        if (readGpx(bytes, path, role))
            return Read;
        tell(showMessages, str::NavFileNotCorrect, path);
        return Refused;
    }

    if (!isLoadedRole(role) && !map_.entry(role))
        return Refused;
    // For a loaded role an empty track is appended first and decoded into directly. Its index is
    // kept so that it can be taken out again.
    Track* target = isLoadedRole(role) ? map_.appendTrack(Track()) : map_.entry(role);
    const std::size_t targetIndex = isLoadedRole(role) ? map_.entryCount() - 1 : role;
    std::string name;
    const bool recordKind = NavFileKinds::isRecordFormat(kind);
    // Only the record formats supply a name. For waypoint XML null is passed and the entry keeps
    // the name it had.
    if (!NavFileCodec::decodeInto(kind, bytes, path, *target, recordKind ? &name : nullptr,
                                  context_)) {
        // Only a track appended by this call is removed; an entry that was there before stays in
        // the map.
        if (isLoadedRole(role))
            map_.removeEntry(targetIndex);
        tell(showMessages, str::NavFileNotCorrect, path);
        return Refused;
    }
    if (recordKind)
        target->name = name;
    target->filePath = path;
    return Read;
}

RouteMapFiles::OpenResult RouteMapFiles::open(const std::string& path, std::size_t role,
                                              bool showMessages, bool rememberFolder) {
    if (path.empty())
        return NoPath;
    const OpenResult result = readInto(path, role, showMessages);
    // A file that failed to open doesn't change the remembered folder.
    if (result == Read && rememberFolder)
        remember(path, role);
    return result;
}

bool RouteMapFiles::save(const std::string& path, std::size_t role, bool rememberFolder) {
    Track* entry = map_.entry(role);
    if (path.empty() || !entry)
        return false;
    const NavFileKind kind = NavFileKinds::of(path);
    NavFileContent content;
    // The slot matters for GPX, which writes waypoints and tracks differently; the other formats
    // get the same points from either one.
    if (role == Waypoints)
        content.waypoints = *entry;
    else
        content.tracks.push_back(*entry);
    // Saving has no switch for messages, so a failed write is reported whenever there is a
    // prompter.
    if (!NavFileStore::write(path, NavFileCodec::encode(kind, content, entry->name, context_))) {
        tell(true, str::NavFileCantWrite, path);
        return false;
    }
    // After saving as GPX or waypoint XML the source file stays what it was.
    if (NavFileKinds::isRecordFormat(kind))
        entry->setSourceFile(path);
    // Without rememberFolder the entry also keeps its old filePath, although the file has been
    // written.
    if (rememberFolder) {
        entry->filePath = path;
        remember(path, role);
    }
    return true;
}

bool RouteMapFiles::openFolder(const std::string& folder, FolderContent content) {
    const bool tracks = content == FolderContent::Tracks;
    QDir dir(QString::fromStdString(folder));
    // Hidden and system files are listed too, and the pattern ignores case, so "A.TR" is found by
    // "*.tr".
    const QStringList names =
        dir.entryList({tracks ? QStringLiteral("*.tr") : QStringLiteral("*.lwp")},
                      QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // A folder with no matching file counts as success.
    bool all = true;
    for (const QString& name : names) {
        const std::string path = dir.filePath(name).toStdString();
        if (tracks) {
            // The call stands before "&& all" so that it runs for each file; the other way round,
            // the first failure would keep the later files from being opened.
            all = open(path, LoadedTracks, true, false) == Read && all;
            continue;
        }
        QByteArray bytes;
        // Waypoint files bypass open, so the list's name and filePath stay as they were. A file
        // that can't be read is not decoded, and the loop goes on to the next.
        all = NavFileStore::read(path, bytes) == NavFileStore::ReadStatus::Read &&
              TrackFile::decode(bytes, true, path, map_.waypoints(), nullptr, context_) && all;
    }
    return all;
}

} // namespace korv
