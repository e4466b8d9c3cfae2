// The values of a first start and of "New", applied over a changed configuration.

#include "app/files/FactoryDefaults.h"

#include "app/support/KnownSettings.h"
#include "app/support/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <cmath>
#include <numbers>

namespace {

using korv::FactoryDefaults;

// Starts each test from owners already filled with known values, so a default that apply fails to
// write can show up as the old value. home is declared before owners, so it is built first and
// destroyed last.
class FactoryDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        korvtest::writeFile(home.documents("NMEALogRead.nm").toStdString(), "");
        korvtest::fillKnownValues(owners);
        // apply keeps a target that is already placed. Resetting it to an invalid point makes
        // apply supply the built-in home position, which the position test relies on.
        owners.meaningDefaults.setHomePosition(korv::GeoPoint{});
        // The table test expects 1 here after apply, so starting from 0 proves that apply writes
        // the value.
        owners.routeMap.currentTrack().hidden = 0;
    }

    korv::SettingsTargets targets() { return owners.targets(); }

    korvtest::TempHome home;
    korvtest::SettingsOwners owners;
    // The half second separates the two clock values: fixTime counts whole seconds and loses it,
    // while fixDateTime keeps it as a fraction of a day.
    const QDateTime now{QDate(2024, 5, 6), QTime(7, 8, 9, 500), QTimeZone::utc()};
};

TEST_F(FactoryDefaultsTest, EveryValueOfTheTable) {
    korv::SettingsTargets t = targets();
    // A copy taken before apply, because the spare rules must come through unchanged while the
    // other rules are overwritten.
    const korv::RecordingRules spareBefore = owners.settings.spareRules;
    FactoryDefaults::apply(t, now);
    const korv::SystemSettings& s = owners.settings;

    EXPECT_EQ(s.general.portName, QStringLiteral("COM1:"));
    EXPECT_EQ(s.general.baudRate, 4800);
    EXPECT_EQ(s.general.dayMode, 1);
    EXPECT_EQ(s.general.fieldEditingPermitted, 1);
    EXPECT_EQ(s.general.confirmResets, 1);
    EXPECT_EQ(s.general.tunnelWidth, 156.0);
    EXPECT_DOUBLE_EQ(s.general.guidanceAngle, std::numbers::pi / 3);
    EXPECT_EQ(korv::StringCatalogue::language(), korv::Language::English);

    const ReplayOptions options = owners.link.options();
    EXPECT_EQ(options.reverse, 0);
    EXPECT_EQ(options.loop, 0);
    EXPECT_EQ(options.speedFactor, 1.0);
    EXPECT_EQ(options.spareOption, 0);
    EXPECT_EQ(owners.link.replayPath(), home.documents("NMEALogRead.nm"));
    EXPECT_EQ(owners.link.recordingPath(), home.documents("NMEALogWrite.nm"));

    EXPECT_EQ(owners.gps.minAccelTime, -1.0);
    EXPECT_EQ(owners.gps.minTravelTime, -1.0);
    EXPECT_EQ(owners.gps.fixInterval, 2);
    EXPECT_EQ(owners.gps.fixTime, 1714979289);
    EXPECT_EQ(owners.gps.fixDateTime.status, OleDateTime::Valid);
    // 07:08:09.5 is 25689.5 seconds, and 25689.5 / 86400 is about 0.29733 of a day, added to day
    // 45418. The tolerance of 1e-9 day is less than a tenth of a millisecond.
    EXPECT_NEAR(owners.gps.fixDateTime.value, 45418.0 + (7 * 3600 + 8 * 60 + 9.5) / 86400.0, 1e-9);

    // The current track and the track back share one set of default rules; the track maker below
    // has its own.
    const korv::RecordingRules recorder = korv::RecordingRules::make(5.0, 30.0, 200.0, 0);
    EXPECT_EQ(s.recording.logCurrentTrack, 0);
    EXPECT_EQ(s.recording.currentTrack, recorder);
    EXPECT_EQ(s.recording.trackBack, recorder);
    EXPECT_EQ(s.trackMaker, korv::RecordingRules::make(15.0, 10.0, 50.0, 0));
    EXPECT_EQ(s.spareRules, spareBefore);

    const QString documents = home.documents();
    EXPECT_EQ(s.folders.customLogsFolder, documents);
    EXPECT_EQ(s.folders.waypointsFolder, documents);
    EXPECT_EQ(s.folders.waypointFilesFolder, documents);
    EXPECT_EQ(s.folders.voiceNotesFolder, documents);
    EXPECT_EQ(s.folders.tracksFolder, documents);
    EXPECT_EQ(s.folders.currentTrackFile, home.documents("CurTrack.tr"));

    EXPECT_EQ(owners.meaningDefaults.restThreshold, 1800);
    EXPECT_EQ(owners.meaningDefaults.accelTarget, 54.0);
    EXPECT_EQ(owners.meaningDefaults.travelTarget, 0.21708);
    EXPECT_EQ(owners.meaningDefaults.spareValue, 3);

    EXPECT_EQ(owners.routeMap.currentTrack().hidden, 1);
    EXPECT_EQ(owners.routeMap.waypoints().nameHidden, 1);
    EXPECT_EQ(owners.routeMap.hideImage, 0);
    EXPECT_EQ(owners.routeMap.accompaniment, 0);
    EXPECT_TRUE(owners.routeMap.imagePath.empty());
}

// One point has to turn up in two places, the GPS position and the default target, and both are
// compared with what homePosition works out from the same link.
TEST_F(FactoryDefaultsTest, PositionIsTheDefaultTargetsWhichIsHome) {
    korv::SettingsTargets t = targets();
    FactoryDefaults::apply(t, now);
    // Inside this test the local home hides the fixture's TempHome of the same name.
    const korv::GeoPoint home = FactoryDefaults::homePosition(owners.link);
    ASSERT_TRUE(home.isValid());
    EXPECT_TRUE(owners.gps.position.equals(home));
    EXPECT_TRUE(owners.meaningDefaults.targetWaypoint.data.position.equals(home));
    EXPECT_EQ(owners.meaningDefaults.targetWaypoint.data.name, "Tarnwhelm");
    // 55 deg 45.24' N, 37 deg 37.02' E
    EXPECT_NEAR(home.latitude.value * 180 / std::numbers::pi, 55.754, 1e-9);
    // Positions are held in radians, hence the conversion. The minutes divide by 60: 45.24 / 60 =
    // 0.754 and 37.02 / 60 = 0.617.
    EXPECT_NEAR(home.longitude.value * 180 / std::numbers::pi, 37.617, 1e-9);

    // A target the start-up placed already is kept.
    owners.meaningDefaults.setHomePosition(korvtest::pointAt(0.5, 0.25));
    // The second run must copy the placed target into the GPS position and not fall back to the
    // built-in home.
    FactoryDefaults::apply(t, now);
    EXPECT_TRUE(owners.gps.position.equals(korvtest::pointAt(0.5, 0.25)));
}

TEST_F(FactoryDefaultsTest, HomePositionLeavesTheLibraryRecordAlone) {
    // The library hands out a pointer to its own record, so the write below changes the library's
    // state, and reading through the same pointer afterwards shows whether homePosition touched
    // it.
    GPSInfo* record = nullptr;
    ASSERT_EQ(NMEA_GetGPSInfo(&record), 0);
    record->position = korvtest::pointAt(-0.3, -1.2);
    FactoryDefaults::homePosition(owners.link);
    EXPECT_TRUE(record->position.equals(korvtest::pointAt(-0.3, -1.2)));
}

TEST_F(FactoryDefaultsTest, OleDateCountsDaysFrom1899) {
    struct Case {
        QDateTime when;
        double days;
    };
    // Day 0 is 30 December 1899, the Unix epoch falls on day 25569, and 18:00 adds 18 / 24 = 0.75.
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0), QTimeZone::utc()), 0.0},
        {QDateTime(QDate(1970, 1, 1), QTime(0, 0), QTimeZone::utc()), 25569.0},
        {QDateTime(QDate(2000, 1, 1), QTime(18, 0), QTimeZone::utc()), 36526.75},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(FactoryDefaults::oleDate(c.when), c.days);
}

} // namespace
