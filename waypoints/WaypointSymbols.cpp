#include "waypoints/WaypointSymbols.h"

#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

namespace korv {

QString WaypointSymbols::name(int index) {
    if (index <= 0 || index >= kCount)
        return {};
    return StringCatalogue::text(str::WpSymbolBase + index);
}

QStringList WaypointSymbols::names() {
    QStringList all;
    for (int i = 0; i < kCount; ++i)
        all << name(i);
    return all;
}

int WaypointSymbols::indexStartingWith(const QString& symbol) {
    // Every text begins with the empty one: a point without a symbol keeps having none.
    if (symbol.isEmpty())
        return 0;
    for (int i = 1; i < kCount; ++i)
        if (name(i).startsWith(symbol, Qt::CaseInsensitive))
            return i;
    return -1;
}

} // namespace korv
