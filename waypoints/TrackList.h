#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace korv {

class RouteMap;

// The loaded tracks as the "Tracks" page lists them: row i is entry i + 4 of the route map.
// Commands on several rows act on exactly the tracks of those rows, whatever order the
// selection came in.
class TrackList {
public:
    enum Column { FilePath, NameStatus, Name, Status, Tracks, ColumnCount };

    struct Enabling {
        bool saveAs = false;
        bool edit = false;
        bool hideTrack = false;
        bool hideName = false;
        bool remove = false;
        bool trackHidden = false; // the box states, with exactly one row selected
        bool nameHidden = false;
    };

    explicit TrackList(RouteMap& map) : map_(map) {}

    int rowCount() const;
    static QStringList headings();
    // Empty when the row has no track.
    QStringList cells(int row) const;
    Enabling enabling(const QList<int>& selectedRows) const;

    // Removes the tracks of the rows; rows without a track are passed over. The number removed.
    int removeRows(const QList<int>& rows);
    bool setHidden(int row, bool hidden);
    bool setNameHidden(int row, bool hidden);
    bool rename(int row, const QString& name);
    QString name(int row) const;

    // "Save as...": the track's own file; else the tracks folder and the track's name made safe
    // as a file name, with ".tr"; else the tracks folder and the dated name "Track".
    QString proposedSavePath(int row, const QString& tracksFolder, int32_t fixTime) const;
    // A text as a file name: '/', '\' and control characters become '_', and the result is
    // cut to 255 bytes of UTF-8 with room for the extension, never inside a character.
    static QString safeFileName(const QString& name, int extensionBytes);

    static std::size_t entryOf(int row);

private:
    RouteMap& map_;
};

// The three-state boxes of the "General" page over the loaded tracks.
class TrackVisibility {
public:
    enum class State { Unchecked, Checked, Mixed };
    // Unchecked when none is hidden, checked when all are, mixed when they differ or there is
    // no loaded track.
    static State tracksHidden(const RouteMap& map);
    static State namesHidden(const RouteMap& map);
    // A click: checked becomes unchecked, the others checked.
    static State clicked(State state) { return state == State::Checked ? State::Unchecked : State::Checked; }
};

} // namespace korv
