/*
 * Fills a SettingsOwners with fixed values and checks that another, or the same one after a
 * reload, holds them. fillKnownValues hands the work to one helper per group, and
 * expectKnownValues mirrors it. For the GPS record, the system settings and the route map, the
 * expected side is a fresh object run through the same fill helper, so those numbers are written
 * down once. The replay options, recording path, meaning defaults and language are literals in
 * both functions and have to be changed in both. Doubles are compared exactly, so a reader has to
 * restore every bit.
 */
#pragma once

// One set of values for every field of a settings file, none of them a default, so that a
// field read from the wrong place or not at all shows.

#include "app/support/SettingsTestSupport.h"

#include "dashboard/MeaningDefaults.h"
#include "navdata/RouteMap.h"
#include "resources/StringCatalogue.h"

#include <gtest/gtest.h>

namespace korvtest {

inline korv::GeoPoint pointAt(double latitude, double longitude) {
    korv::GeoPoint p;
    p.setValidated(latitude, longitude, true);
    return p;
}

inline void fillKnownGps(GPSInfo& g) {
    g.spare1 = 1.5;
    g.spare2 = -2.25;
    g.position = pointAt(0.9, 0.6);
    g.verticalSpeed = 0.75;
    g.fixInterval = 3;
    g.fixTime = 1700000000;
    g.fixDateTime = OleDateTime{45245.5, OleDateTime::Valid};
    g.satellitesUsed = 7;
    g.satellitesInView = 11;
    g.fixMode = 3;
    g.course = 123.5;
    g.speedKnots = 12.25;
    g.status = 'A';
    g.altitude = 145.5;
    g.altitudeUnit = 'M';
    g.altitudePgrmz = 480.0;
    g.vdop = 1.25;
    g.hdop = 0.95;
    g.pdop = 1.6;
    g.spare3 = 3.5;
    g.spare4 = 4.5;
    g.minTravelTime = 12.5;
    g.minAccelTime = 6.75;
    for (int i = 0; i < GPSInfo::kMaxSatellites; ++i) {
        // The four numbers of one entry differ from each other for every i (i = 3 gives 4, 33, 8,
        // 30), so two members read in swapped order fail the comparison.
        g.satellites[i] = SatelliteInfo{i + 1, 30 + i, 5 + i, 10 * i};
        // The first seven entries hold 1 to 7, in step with satellitesUsed above, and the rest are
        // zero.
        g.usedPrns[i] = i < 7 ? i + 1 : 0;
    }
}

inline void fillKnownSettings(korv::SystemSettings& s) {
    const int32_t periods[] = {15, 45, 90, 600};
    for (int k = 0; k < 4; ++k) {
        korv::CsvLogDefinition& log = s.csvLogs[k];
        // Starting the count at k makes neighbouring logs opposite: log 0 gets 0, 1, 0, 1 and so
        // on from altitude, log 1 gets 1, 0, 1, 0. Logs 0 and 2 share a pattern, as do 1 and 3,
        // and only the period tells them apart.
        int32_t n = k;
        for (int32_t* v : {&log.altitude, &log.coords, &log.course, &log.dop, &log.date,
                           &log.speed, &log.status, &log.satsInUse, &log.satsInView, &log.time})
            *v = (n++) % 2;
        log.period = periods[k];
    }
    // The last entry has Cyrillic letters, so the path survives only if the writer and the reader
    // agree on an encoding.
    s.folders = {QStringLiteral("/data/logs/"),     QStringLiteral("/data/wpts/"),
                 QStringLiteral("/data/wptfiles/"), QStringLiteral("/data/voice/"),
                 QStringLiteral("/data/CurTrack.tr"), QStringLiteral("/data/треки/")};
    // The four rule sets filled in this function differ from each other in each of their first
    // three numbers, so one set read in place of another shows.
    s.spareRules = korv::RecordingRules::make(2.0, 55.0, 550.0, 1);
    s.general.portName = QStringLiteral("COM3:");
    s.general.baudRate = 9600;
    s.general.fieldEditingPermitted = 0;
    s.general.confirmResets = 0;
    s.general.tunnelWidth = 200.5;
    s.recording.currentTrack = korv::RecordingRules::make(10.0, 20.0, 150.0, 1);
    s.recording.trackBack = korv::RecordingRules::make(7.5, 25.0, 300.0, 0);
    s.recording.logCurrentTrack = 1;
    s.trackMaker = korv::RecordingRules::make(20.0, 12.0, 60.0, 1);
}

inline void fillKnownRouteMap(korv::RouteMap& m) {
    m.waypoints().hidden = 1;
    m.accompaniment = 1;
    m.currentTrack().hidden = 0;
    m.hideImage = 1;
    m.imagePath = "/data/карта.jpg";
    m.colourDepth = 8;
    m.waypoints().nameHidden = 0;
    m.calibration.clear();
    korv::CalibrationEntry first;
    first.pixelX = 12;
    first.pixelY = 34;
    first.position.setValidated(0.95, 0.65, true);
    korv::CalibrationEntry second;
    second.pixelX = 412;
    second.pixelY = 534;
    second.position.setValidated(0.96, 0.67, true);
    m.calibration = {first, second};
    // Called once both calibration entries are in place. mapScale and mapCentre are assigned after
    // it, so the known values stand whatever this call leaves in them.
    m.computeScale();
    m.mapScale = 2.5;
    m.mapCentre.setValidated(0.955, 0.66, true);
    // The waypoints and the orientating track get different radii and opposite sound flags, so
    // mixing up the two groups fails.
    m.waypoints().soundRadius = 250.0;
    m.waypoints().soundEnabled = 0;
    m.orientatingTrack().soundRadius = 90.0;
    m.orientatingTrack().soundEnabled = 1;
}

inline void fillKnownValues(SettingsOwners& o) {
    fillKnownGps(o.gps);
    fillKnownSettings(o.settings);
    fillKnownRouteMap(o.routeMap);
    o.link.setOptions(ReplayOptions{1, 1, 2.5, 3});
    o.link.setRecordingPath(QStringLiteral("/data/NMEALogWrite.nm"));
    o.meaningDefaults.travelTarget = 0.5;
    o.meaningDefaults.restThreshold = 900;
    o.meaningDefaults.accelTarget = 27.0;
    o.meaningDefaults.spareValue = 4;
    // The language is set by a static call and not in o, so it outlives o. A test that reloads has
    // to switch to another language in between, or the language check passes without anything
    // having been read.
    korv::StringCatalogue::setLanguage(korv::Language::Russian);
}

inline void expectSamePoint(const korv::GeoPoint& a, const korv::GeoPoint& b) {
    EXPECT_EQ(a.isValid(), b.isValid());
    EXPECT_EQ(a.latitude.value, b.latitude.value);
    EXPECT_EQ(a.longitude.value, b.longitude.value);
}

inline void expectKnownGps(const GPSInfo& g) {
    // A field added to fillKnownGps needs its own line below as well, since the record is compared
    // member by member.
    GPSInfo k;
    fillKnownGps(k);
    EXPECT_EQ(g.spare1, k.spare1);
    EXPECT_EQ(g.spare2, k.spare2);
    expectSamePoint(g.position, k.position);
    EXPECT_EQ(g.verticalSpeed, k.verticalSpeed);
    EXPECT_EQ(g.fixInterval, k.fixInterval);
    EXPECT_EQ(g.fixTime, k.fixTime);
    EXPECT_EQ(g.fixDateTime.value, k.fixDateTime.value);
    EXPECT_EQ(g.fixDateTime.status, k.fixDateTime.status);
    EXPECT_EQ(g.satellitesUsed, k.satellitesUsed);
    EXPECT_EQ(g.satellitesInView, k.satellitesInView);
    EXPECT_EQ(g.fixMode, k.fixMode);
    EXPECT_EQ(g.course, k.course);
    EXPECT_EQ(g.speedKnots, k.speedKnots);
    EXPECT_EQ(g.status, k.status);
    EXPECT_EQ(g.altitude, k.altitude);
    EXPECT_EQ(g.altitudeUnit, k.altitudeUnit);
    EXPECT_EQ(g.altitudePgrmz, k.altitudePgrmz);
    EXPECT_EQ(g.vdop, k.vdop);
    EXPECT_EQ(g.hdop, k.hdop);
    EXPECT_EQ(g.pdop, k.pdop);
    EXPECT_EQ(g.spare3, k.spare3);
    EXPECT_EQ(g.spare4, k.spare4);
    EXPECT_EQ(g.minTravelTime, k.minTravelTime);
    EXPECT_EQ(g.minAccelTime, k.minAccelTime);
    for (int i = 0; i < GPSInfo::kMaxSatellites; ++i) {
        // Adds the index to the message of a failure inside the loop.
        SCOPED_TRACE(i);
        EXPECT_EQ(g.satellites[i].azimuth, k.satellites[i].azimuth);
        EXPECT_EQ(g.satellites[i].elevation, k.satellites[i].elevation);
        EXPECT_EQ(g.satellites[i].prn, k.satellites[i].prn);
        EXPECT_EQ(g.satellites[i].snr, k.satellites[i].snr);
        EXPECT_EQ(g.usedPrns[i], k.usedPrns[i]);
    }
}

inline void expectKnownRouteMap(const korv::RouteMap& m) {
    korv::RouteMap k;
    fillKnownRouteMap(k);
    EXPECT_EQ(m.waypoints().hidden, k.waypoints().hidden);
    EXPECT_EQ(m.accompaniment, k.accompaniment);
    EXPECT_EQ(m.currentTrack().hidden, k.currentTrack().hidden);
    EXPECT_EQ(m.hideImage, k.hideImage);
    EXPECT_EQ(m.imagePath, k.imagePath);
    EXPECT_EQ(m.colourDepth, k.colourDepth);
    EXPECT_EQ(m.waypoints().nameHidden, k.waypoints().nameHidden);
    // Stops this function before the loop can index past a shorter list. Only this function
    // returns; expectKnownValues goes on with its remaining checks.
    ASSERT_EQ(m.calibration.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(m.calibration[i].pixelX, k.calibration[i].pixelX);
        EXPECT_EQ(m.calibration[i].pixelY, k.calibration[i].pixelY);
        expectSamePoint(m.calibration[i].position, k.calibration[i].position);
    }
    EXPECT_EQ(m.mapScale, k.mapScale);
    expectSamePoint(m.mapCentre, k.mapCentre);
    EXPECT_EQ(m.waypoints().soundRadius, k.waypoints().soundRadius);
    EXPECT_EQ(m.waypoints().soundEnabled, k.waypoints().soundEnabled);
    EXPECT_EQ(m.orientatingTrack().soundRadius, k.orientatingTrack().soundRadius);
    EXPECT_EQ(m.orientatingTrack().soundEnabled, k.orientatingTrack().soundEnabled);
}

// Every value of fillKnownValues, read back.
inline void expectKnownValues(SettingsOwners& o) {
    expectKnownGps(o.gps);
    korv::SystemSettings k;
    fillKnownSettings(k);
    // From here to trackMaker whole groups are compared with their own ==, so a failure names the
    // group and not the member, and a new member is checked only if that == covers it.
    EXPECT_EQ(o.settings.csvLogs, k.csvLogs);
    EXPECT_EQ(o.settings.folders, k.folders);
    EXPECT_EQ(o.settings.spareRules, k.spareRules);
    EXPECT_EQ(o.settings.general, k.general);
    EXPECT_EQ(o.settings.recording, k.recording);
    EXPECT_EQ(o.settings.trackMaker, k.trackMaker);
    expectKnownRouteMap(o.routeMap);
    const ReplayOptions options = o.link.options();
    EXPECT_EQ(options.reverse, 1);
    EXPECT_EQ(options.loop, 1);
    EXPECT_EQ(options.speedFactor, 2.5);
    EXPECT_EQ(options.spareOption, 3);
    EXPECT_EQ(o.link.recordingPath(), QStringLiteral("/data/NMEALogWrite.nm"));
    EXPECT_EQ(o.meaningDefaults.travelTarget, 0.5);
    EXPECT_EQ(o.meaningDefaults.restThreshold, 900);
    EXPECT_EQ(o.meaningDefaults.accelTarget, 27.0);
    EXPECT_EQ(o.meaningDefaults.spareValue, 4);
    EXPECT_EQ(korv::StringCatalogue::language(), korv::Language::Russian);
}

} // namespace korvtest
