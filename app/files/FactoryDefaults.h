#pragma once

#include "app/files/SettingsTargets.h"

#include <QDateTime>
#include <QString>

namespace korv {

// The values the program starts with when no settings file is read, and that "New" restores:
// the receiver detached and its options and paths back to theirs; port "COM1:" at 4800; day
// mode, field editing and reset confirmations on; tunnel 156 m; guidance angle pi/3; English;
// no minimum times; fix interval 2; the position of the default target waypoint; now as the
// fix time; the meaning defaults of a first start; the recording rules, the route map's
// start-up state, the folders in the documents folder, the current-track file there, and the
// track maker's rules. The spare recording rules are left as they are.
class FactoryDefaults {
public:
    static void apply(SettingsTargets& targets, const QDateTime& now = QDateTime::currentDateTime());

    // The documents folder with a trailing separator (the handheld's "\My Documents\").
    static QString documentsFolder();
    // The position the receiver library calls home, taken from the library without changing
    // its record.
    static GeoPoint homePosition(ReceiverLink& link);
    // Days since 1899-12-30 00:00 UTC, with the time of day as the fraction.
    static double oleDate(const QDateTime& time);
};

} // namespace korv
