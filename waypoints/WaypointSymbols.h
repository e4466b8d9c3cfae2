#pragma once

#include <QString>
#include <QStringList>

namespace korv {

// The 78 waypoint symbols in their fixed order, index 0 the empty text (no symbol). A
// waypoint stores the text of its symbol in the language that was active when it was chosen.
class WaypointSymbols {
public:
    static constexpr int kCount = 78;

    // The text of an entry in the current language; empty outside 0..77.
    static QString name(int index);
    static QStringList names();
    // The first entry that begins with the text, ignoring case (the empty text is entry 0);
    // -1 when none does.
    static int indexStartingWith(const QString& symbol);
};

} // namespace korv
