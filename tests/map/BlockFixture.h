#pragma once

// What the route-map block tests share: tracks of named points in a row, 100 m apart, and the
// files a block folder holds.

#include "navdata/Track.h"

#include <QDir>
#include <QDirIterator>
#include <QStringList>

#include <cmath>
#include <string>

namespace korv::blocktest {

inline void fill(Track& track, double north, int count) {
    CachedGeoPoint base;
    base.set(55.75 * M_PI / 180.0, 37.62 * M_PI / 180.0);
    for (int i = 0; i < count; ++i) {
        RoutePoint p;
        p.data.position.moveBy(base, 100.0 * i, north);
        p.data.name = "p" + std::to_string(i);
        track.add(p);
    }
}

// Relative to the folder, sorted.
inline QStringList filesUnder(const QString& folder) {
    QStringList names;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

} // namespace korv::blocktest
