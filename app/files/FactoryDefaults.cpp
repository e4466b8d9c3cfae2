/*
 * Puts the settings, receiver link, position record, meaning defaults and route map back to their
 * starting values. apply() works in place on the objects reached through the targets, and the two
 * helpers for the home position and the date supply values it needs. The order matters where a new
 * value is derived from an old one, as with the home position.
 */
#include "app/files/FactoryDefaults.h"

#include "resources/StringCatalogue.h"

namespace korv {

namespace {

constexpr double kOleDateOfUnixEpoch = 25569.0; // 1970-01-01 in days since 1899-12-30
constexpr double kMillisecondsPerDay = 86400000.0;

} // namespace

QString FactoryDefaults::documentsFolder() {
    return ReceiverLink::documentsFile(QString());
}

GeoPoint FactoryDefaults::homePosition(ReceiverLink& /*link*/) {
    GPSInfo* record = nullptr;
    // Without a record there is nothing to take a position from, so the result is a
    // default-constructed point.
    if (NMEA_GetGPSInfo(&record) != 0 || !record)
        return {};
    // The library knows the point only as the position it puts into its record.
    const GeoPoint saved = record->position;
    NMEA_ToTarnwhelm();
    const GeoPoint home = record->position;
    record->position = saved;
    return home;
}

// Noon UTC on 1970-01-02 is 129600000 ms, or 1.5 days, and gives 25570.5.
double FactoryDefaults::oleDate(const QDateTime& time) {
    return kOleDateOfUnixEpoch + static_cast<double>(time.toMSecsSinceEpoch()) / kMillisecondsPerDay;
}

void FactoryDefaults::apply(SettingsTargets& t, const QDateTime& now) {
    t.link.detach();
    t.link.applyDefaults();

    SystemSettings& s = t.settings;
    s.general = GeneralSettings{};
    StringCatalogue::setLanguage(Language::English);

    // Taken before the meaning defaults are replaced below, which would otherwise lose the
    // waypoint's position. The library is asked only when that position is not valid.
    GeoPoint home = t.meaningDefaults.targetWaypoint.data.position;
    if (!home.isValid())
        home = homePosition(t.link);
    MeaningDefaults meaningDefaults;
    meaningDefaults.setHomePosition(home);
    t.meaningDefaults = meaningDefaults;

    GPSInfo& gps = t.gps;
    gps.minAccelTime = -1.0;
    gps.minTravelTime = -1.0;
    gps.fixInterval = 2;
    gps.position = home;
    gps.fixTime = static_cast<int32_t>(now.toSecsSinceEpoch());
    gps.fixDateTime = OleDateTime{oleDate(now), OleDateTime::Valid};

    s.recording = RecordingSettings{};
    t.routeMap.reset();

    const QString documents = documentsFolder();
    FolderSettings& f = s.folders;
    f.customLogsFolder = documents;
    f.waypointsFolder = documents;
    f.waypointFilesFolder = documents;
    f.voiceNotesFolder = documents;
    f.tracksFolder = documents;
    // The name is appended as it is, so this relies on the folder ending in a separator.
    f.currentTrackFile = documents + QStringLiteral("CurTrack.tr");

    s.trackMaker = RecordingRules::make(15.0, 10.0, 50.0);
}

} // namespace korv
