#pragma once

#include "navdata/RouteMap.h"
#include "navfiles/FileContext.h"
#include "platform/Prompter.h"

#include <cstddef>
#include <string>

namespace korv {

// The folders the file operations remember: the last folder of a waypoint file opened or
// saved, and the same for every other collection. Both end with '/'.
struct RememberedFolders {
    std::string waypointsFolder;
    std::string tracksFolder;
};

// Opening, saving and opening whole folders of the route map's collections, with their
// messages in the current language. Paths are UTF-8; the kind of a file comes from its
// extension (NavFileKind).
class RouteMapFiles {
public:
    enum OpenResult { Refused = 0, Read = 1, CantOpen = 2, Empty = 3, NoPath = 4 };
    enum class FolderContent { Tracks, Waypoints };

    // The prompter may be null: then no message is shown whatever is asked.
    RouteMapFiles(RouteMap& map, RememberedFolders& folders, Prompter* prompter,
                  FileContext context);

    // Role 0 to 3 adds the file's points to that entry (callers that replace clear it first);
    // role 4 appends a new loaded track, removed again when the file is refused. A GPX file's
    // waypoints go to the waypoint list; its tracks go to the role's entry, or each becomes a
    // loaded track of its own for roles 0 and 4.
    OpenResult open(const std::string& path, std::size_t role, bool showMessages,
                    bool rememberFolder);

    // Writes the entry whole, replacing the file only once it is completely written; on
    // failure the old file stays, the message is shown and nothing of the entry changes.
    bool save(const std::string& path, std::size_t role, bool rememberFolder);

    // Tracks: every "*.tr" of the folder as a loaded track, with messages. Waypoints: every
    // "*.lwp" into the waypoint list, without messages; true only when every file was read.
    // Files in name order.
    bool openFolder(const std::string& folder, FolderContent content);

private:
    OpenResult readInto(const std::string& path, std::size_t role, bool showMessages);
    bool readGpx(const QByteArray& bytes, const std::string& path, std::size_t role);
    void remember(const std::string& path, std::size_t role);
    void tell(bool show, int message, const std::string& path);

    RouteMap& map_;
    RememberedFolders& folders_;
    Prompter* prompter_;
    FileContext context_;
};

} // namespace korv
