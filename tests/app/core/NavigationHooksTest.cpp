// The program's loop hooks: the recorders start at the first good fix, since before it the
// fix filter holds the record's home position; after it held positions are recorded by the
// rules; the CSV logs take the loop's ticks and its end of a replay.

#include "app/core/NavigationHooks.h"

#include "dashboard/ManualDeviceClock.h"
#include "navdata/RouteMap.h"
#include "platform/ScriptedPrompter.h"
#include "recording/Recorders.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

GPSInfo fixNorth(double metres, double speedKnots, char status = 'A') {
    korv::GeoPoint start;
    start.set(55.75 * std::numbers::pi / 180.0, 37.62 * std::numbers::pi / 180.0);
    GPSInfo fix;
    fix.position.moveBy(start, 0.0, metres);
    fix.speedKnots = speedKnots;
    fix.status = status;
    fix.hdop = 1.0;
    fix.fixTime = 1700000000 + static_cast<int32_t>(metres);
    return fix;
}

struct Loop {
    Loop() {
        recording.logCurrentTrack = 1;
        for (korv::CsvLogDefinition& d : csv)
            d.period = 1;
    }

    korv::RecordingSettings recording;
    korv::CsvLogDefinitions csv;
    korv::RouteMap routeMap;
    GPSInfo record;
    korv::ManualDeviceClock clock;
    korv::ScriptedPrompter prompter;
    korv::Recorders recorders{{recording, csv, routeMap, record, clock, prompter, korv::FileContext{}}};
    korv::NavigationHooks hooks{recorders};
};

TEST(NavigationHooksTest, RecordersStartAtTheFirstGoodFix) {
    Loop l;
    EXPECT_TRUE(l.hooks.currentTrackLogging());
    // The home position held while the receiver warns, then while it stands still.
    l.hooks.recordCurrentTrack(fixNorth(0.0, 0.0, 'V'), false);
    l.hooks.recordCurrentTrack(fixNorth(0.0, 0.0), false);
    l.hooks.recordCurrentTrack(fixNorth(0.0, 0.0), true);
    EXPECT_TRUE(l.routeMap.currentTrack().empty());
    l.hooks.recordCurrentTrack(fixNorth(500.0, 20.0), false);
    ASSERT_EQ(l.routeMap.currentTrack().size(), 1u);
    // Standing at a light afterwards: the held position is a real place, recorded by the rules.
    l.hooks.recordCurrentTrack(fixNorth(900.0, 0.0), false);
    EXPECT_EQ(l.routeMap.currentTrack().size(), 2u);
    l.recording.logCurrentTrack = 0;
    EXPECT_FALSE(l.hooks.currentTrackLogging());
}

TEST(NavigationHooksTest, CsvClocksFollowTheLoop) {
    Loop l;
    l.hooks.csvTick(0.75, true);
    EXPECT_EQ(l.recorders.logs().log(0).elapsed(), 0.75);
    l.hooks.csvEnd();
    for (int i = 0; i < korv::TripLogs::kCount; ++i)
        EXPECT_EQ(l.recorders.logs().log(i).elapsed(), 0.0);
}

} // namespace
