/*
 * Presents the route map's loaded tracks as table rows and applies the page's commands to them. No
 * track is copied or cached: each call turns a row into an entry index with entryOf() and looks it
 * up in the map, so row numbers are good only until tracks are added or removed. The visibility
 * boxes are worked out by stateOver(), which counts the flagged tracks past the fixed entries.
 */
#include "waypoints/TrackList.h"

#include "navdata/RouteMap.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"
#include "waypoints/WaypointRow.h"

#include <algorithm>

namespace korv {

namespace {

QString visibility(int32_t hidden) {
    return StringCatalogue::text(hidden == 1 ? str::TrInvisible : str::TrVisible);
}

// With three loaded tracks, none flagged gives Unchecked, three Checked, and one or two Mixed. The
// subtraction is done in int so that a map without loaded tracks cannot wrap round to a huge
// count.
template <class Flag>
TrackVisibility::State stateOver(const RouteMap& map, Flag flag) {
    int hidden = 0;
    const int loaded = static_cast<int>(map.entryCount()) - static_cast<int>(RouteMap::kFixedEntries);
    for (std::size_t e = RouteMap::kFixedEntries; e < map.entryCount(); ++e)
        hidden += flag(*map.entry(e)) ? 1 : 0;
    if (loaded <= 0 || (hidden != 0 && hidden != loaded))
        return TrackVisibility::State::Mixed;
    return hidden == 0 ? TrackVisibility::State::Unchecked : TrackVisibility::State::Checked;
}

} // namespace

// Row 0 is entry 4. Row -1 would come out as entry 3, a fixed entry and not a loaded track, which
// is why callers test for negative rows before the lookup.
std::size_t TrackList::entryOf(int row) { return static_cast<std::size_t>(row) + RouteMap::kFixedEntries; }

int TrackList::rowCount() const {
    return static_cast<int>(map_.entryCount() - RouteMap::kFixedEntries);
}

QStringList TrackList::headings() {
    return {QString(), StringCatalogue::text(str::TrColumnNameStatus), StringCatalogue::text(str::TrColumnName),
            StringCatalogue::text(str::TrColumnStatus), StringCatalogue::text(str::TrColumnTracks)};
}

// The cells follow the order of Column; the last one is left empty.
QStringList TrackList::cells(int row) const {
    const Track* track = row < 0 ? nullptr : map_.entry(entryOf(row));
    if (!track)
        return {};
    return {QString::fromStdString(track->filePath), visibility(track->hidden), QString::fromStdString(track->name),
            visibility(track->nameHidden), QString()};
}

TrackList::Enabling TrackList::enabling(const QList<int>& selectedRows) const {
    Enabling e;
    e.remove = !selectedRows.isEmpty();
    if (selectedRows.size() != 1)
        return e;
    const Track* track = map_.entry(entryOf(selectedRows.front()));
    if (!track)
        return e;
    e.saveAs = e.edit = e.hideTrack = true;
    e.trackHidden = track->hidden == 1;
    e.nameHidden = track->nameHidden == 1;
    // The name can be hidden separately only while the track itself is shown.
    e.hideName = !e.trackHidden;
    return e;
}

int TrackList::removeRows(const QList<int>& rows) {
    QList<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    // A row listed twice would otherwise also remove the track that moved into its place.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    int removed = 0;
    // From the last row up, so that the rows still to go keep their entries.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        if (*it >= 0 && map_.removeEntry(entryOf(*it)))
            ++removed;
    return removed;
}

bool TrackList::setHidden(int row, bool hidden) {
    Track* track = row < 0 ? nullptr : map_.entry(entryOf(row));
    if (!track)
        return false;
    track->hidden = hidden ? 1 : 0;
    return true;
}

bool TrackList::setNameHidden(int row, bool hidden) {
    Track* track = row < 0 ? nullptr : map_.entry(entryOf(row));
    if (!track)
        return false;
    track->nameHidden = hidden ? 1 : 0;
    return true;
}

bool TrackList::rename(int row, const QString& name) {
    Track* track = row < 0 ? nullptr : map_.entry(entryOf(row));
    if (!track)
        return false;
    track->name = name.toStdString();
    return true;
}

QString TrackList::name(int row) const {
    const Track* track = row < 0 ? nullptr : map_.entry(entryOf(row));
    return track ? QString::fromStdString(track->name) : QString();
}

QString TrackList::safeFileName(const QString& name, int extensionBytes) {
    QString safe;
    for (QChar c : name)
        safe += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
                    ? QChar(QLatin1Char('_'))
                    : c;
    // With the 3 bytes of ".tr" the name may take 252 bytes, which is 84 characters of three bytes
    // each.
    const int limit = 255 - extensionBytes;
    while (safe.toUtf8().size() > limit) {
        safe.chop(1);
        // Outside the basic plane a character is two UTF-16 units; once its low half is cut, the
        // high half left behind must go too.
        if (!safe.isEmpty() && safe.back().isHighSurrogate())
            safe.chop(1);
    }
    return safe;
}

// The first source that yields a name wins; the dated name is reached only when the track has
// neither a file nor a name.
QString TrackList::proposedSavePath(int row, const QString& tracksFolder, int32_t fixTime) const {
    const Track* track = row < 0 ? nullptr : map_.entry(entryOf(row));
    if (!track)
        return {};
    if (!track->filePath.empty())
        return QString::fromStdString(track->filePath);
    const QString name = safeFileName(QString::fromStdString(track->name), 3);
    if (!name.isEmpty())
        return tracksFolder + name + QStringLiteral(".tr");
    return tracksFolder + WaypointRow::datedName(QStringLiteral("Track"), fixTime) + QStringLiteral(".tr");
}

// Only the value 1 counts as hidden, as in visibility() and enabling().
TrackVisibility::State TrackVisibility::tracksHidden(const RouteMap& map) {
    return stateOver(map, [](const Track& t) { return t.hidden == 1; });
}

TrackVisibility::State TrackVisibility::namesHidden(const RouteMap& map) {
    return stateOver(map, [](const Track& t) { return t.nameHidden == 1; });
}

} // namespace korv
