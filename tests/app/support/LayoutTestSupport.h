#pragma once

// A 3 x 7 dashboard with a field of every kind a layout file must keep: two-row and two-column
// fields, spare cells under them, a full field, a button, counters whose values do not fit the
// file's four-byte places, units, captions and a target waypoint.

#include "app/files/LayoutFile.h"
#include "dashboard/FieldPool.h"
#include "dashboard/MeaningId.h"
#include "dashboard/MeaningTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace korvtest {

using korv::Field;
using korv::GridSize;
using korv::MeaningId;
using korv::Rect;
using L = korv::CounterLayout;

inline Rect cellRect(int32_t column, int32_t row, int32_t columns = 1, int32_t rows = 1) {
    return {80 * column, 45 * row, 80 * (column + columns), 45 * (row + rows)};
}

// A pool for one grid with the table and defaults it needs.
struct Dashboard {
    explicit Dashboard(GridSize g) : grid(g), pool(g.cells(), meanings, defaults) {}

    Field& bind(std::size_t index, int32_t meaning, const Rect& rect,
                 int32_t displayMode = Field::kNormal, uint32_t tap = 33011) {
        Field& f = pool.field(index);
        if (!f.isSpare())
            pool.unbind(f);
        pool.bind(f, meaning, rect, nullptr, displayMode, tap);
        return f;
    }

    GridSize grid;
    korv::MeaningTable meanings;
    korv::MeaningDefaults defaults;
    korv::FieldPool pool;
};

constexpr GridSize kTallGrid{3, 7};

inline void setUnit(Field& f, double factor, const char* english, const char* russian) {
    f.state.unitFactor = factor;
    f.state.unitLabelEnglish = english;
    f.state.unitLabelRussian = russian;
}

// What binding took from the meaning defaults is set here by value, so that the checked-in
// layout file depends on the file format alone and not on the defaults of the day.
inline void pinDefaultedValues(Dashboard& d);

// Row by row (pool index: meaning):
//   0 Coordinates | 1 Compass, rows 0-1 | 2 Status
//   3 Speed, full field | (4 spare) | 5 Odometer
//   6 Altitude in feet | 7 TimeData(GPS) | 8 Waypoint with its own target
//   9 Average speed | 10 Stop-watch, columns 1-2 | (11 spare)
//   12 Travel time, rows 4-5 | 13 average-speed reset button | 14 Max speed
//   (15 spare) | 16 empty field | 17 Track, rows 5-6
//   18 Altitude | 19 empty field | (20 spare)
inline void buildTallLayout(Dashboard& d) {
    korv::LayoutFile::fillFreeCells(d.pool, d.grid, 0);
    d.bind(0, MeaningId::Coordinates, cellRect(0, 0));
    d.bind(1, MeaningId::Compass, cellRect(1, 0, 1, 2));
    d.pool.unbind(d.pool.field(4));
    d.bind(2, MeaningId::Status, cellRect(2, 0));
    d.bind(3, MeaningId::Speed, cellRect(0, 1), Field::kFullField);

    Field& odometer = d.bind(5, MeaningId::Odometer, cellRect(2, 1), Field::kNormal, 33016);
    odometer.state.counterArea.set(L::Odometer::running, 0);
    odometer.state.counterArea.set(L::Odometer::meanSpeed, 23.456789012345);
    odometer.state.counterArea.set(L::Odometer::countedSeconds, 7321);
    odometer.state.counterArea.set(L::Odometer::distance, 7321 * (1.0 / 3600) * 23.456789012345);
    odometer.state.valueText = " 88.34";

    Field& altitude = d.bind(6, MeaningId::Altitude, cellRect(0, 2));
    altitude.state.unitFactor = 3.2808398950131235;
    altitude.state.unitLabelEnglish = "ft";
    altitude.state.unitLabelRussian = "фт";
    altitude.state.counterArea.set(L::Altitude::shift, -12.5);

    d.bind(7, MeaningId::GpsTimeAndDate, cellRect(1, 2));

    Field& waypoint = d.bind(8, MeaningId::Waypoint, cellRect(2, 2));
    korv::RoutePoint& target = waypoint.state.targetWaypoint;
    target.data.name = "Родник";
    target.data.symbol = "Water";
    target.data.sourceFile = "/data/wpts/points.lwp";
    target.data.voiceFile = "/data/voice/spring.wav";
    target.data.position.setValidated(0.97, 0.61, true);
    target.data.altitude = 212.25;
    target.data.time = 1600000000;
    target.data.insideTime = 1600000100;
    waypoint.state.captionEnglish = "Родник";
    waypoint.state.captionRussian = "Родник";

    Field& average = d.bind(9, MeaningId::AverageSpeed, cellRect(0, 3));
    average.state.counterArea.set(L::AverageSpeed::countedSeconds, 3600);
    average.state.counterArea.set(L::AverageSpeed::meanSpeed, 47.123456789012345);

    Field& watch = d.bind(10, MeaningId::StopWatch, cellRect(1, 3, 2, 1));
    d.pool.unbind(d.pool.field(11));
    watch.state.counterArea.set(L::StopWatch::running, 1);
    watch.state.counterArea.set(L::StopWatch::milliseconds, uint64_t{5000000250});
    watch.state.counterArea.set(L::StopWatch::previousMilliseconds, uint64_t{5000000000});

    Field& travel = d.bind(12, MeaningId::TravelTime, cellRect(0, 4, 1, 2));
    d.pool.unbind(d.pool.field(15));
    travel.state.counterArea.set(L::TravelTime::travelTarget, 0.5);
    travel.state.counterArea.set(L::TravelTime::armed, 1);
    travel.state.counterArea.set(L::TravelTime::meanSpeed, 30.5);
    travel.state.counterArea.set(L::TravelTime::distance, 0.25);
    travel.state.counterArea.set(L::TravelTime::elapsed, 29.75);

    d.bind(13, MeaningId::ResetAverageSpeed, cellRect(1, 4), Field::kNormal, 33007);

    Field& maximum = d.bind(14, MeaningId::MaxSpeed, cellRect(2, 4));
    maximum.state.counterArea.set(L::Maximum::maximum, 61.5);

    d.bind(16, MeaningId::None, cellRect(1, 5));
    Field& track = d.bind(17, MeaningId::Track, cellRect(2, 5, 1, 2));
    d.pool.unbind(d.pool.field(20));
    track.state.captionEnglish = "Main track";
    track.state.captionRussian = "Главный трек";
    d.bind(18, MeaningId::Altitude, cellRect(0, 6));
    d.bind(19, MeaningId::None, cellRect(1, 6));
    pinDefaultedValues(d);
}

inline void pinDefaultedValues(Dashboard& d) {
    korv::FieldPool& p = d.pool;
    setUnit(p.field(3), 1.8518518518518519, "k\n h", "км\n ч");
    setUnit(p.field(5), 1.8518518518518519, "km", "км");
    setUnit(p.field(8), 0.001, "km", "км");
    setUnit(p.field(9), 0.5399568034557235, "mi\n h", "ми\n ч");
    setUnit(p.field(12), 1.0, "s", "с");
    setUnit(p.field(14), 1.1507794480235425, "m\n h", "м\n ч");
    setUnit(p.field(17), 1.0, "m", "м");
    setUnit(p.field(18), 1.0, "m", "м");
    korv::CounterArea& time = p.field(7).state.counterArea;
    time.set(L::GpsTimeAndDate::dateOrder, 1);
    time.set(L::GpsTimeAndDate::spareCopy, 3);
    time.set(L::GpsTimeAndDate::gmt, 1);
    p.field(18).state.counterArea.set(L::Altitude::shift, 0.0);
    korv::RoutePoint& target = p.field(17).state.targetWaypoint;
    target.data = korv::RoutePointData{};
    target.data.name = "Tarnwhelm";
    target.data.altitude = 145.0;
    target.data.time = 1009843200;
    target.data.insideTime = 1009843200;
    target.data.position.setValidated(0.973, 0.657, true);
}

// What a reader must restore of a field: its frame and its whole state.
inline void expectSameField(const Field& got, const Field& want, const Rect& rect) {
    EXPECT_FALSE(got.isSpare());
    EXPECT_EQ(got.meaningId, want.meaningId);
    EXPECT_EQ(got.cellRect, rect);
    EXPECT_EQ(got.displayMode, want.displayMode);
    EXPECT_EQ(got.tapCommand, want.tapCommand);
    const korv::FieldState& g = got.state;
    const korv::FieldState& w = want.state;
    EXPECT_EQ(g.unitFactor, w.unitFactor);
    EXPECT_EQ(g.unitLabelEnglish, w.unitLabelEnglish);
    EXPECT_EQ(g.unitLabelRussian, w.unitLabelRussian);
    EXPECT_EQ(g.valueText, w.valueText);
    EXPECT_EQ(g.captionEnglish, w.captionEnglish);
    EXPECT_EQ(g.captionRussian, w.captionRussian);
    EXPECT_EQ(g.counterArea.bytes, w.counterArea.bytes);
    const korv::RoutePointData& gt = g.targetWaypoint.data;
    const korv::RoutePointData& wt = w.targetWaypoint.data;
    EXPECT_EQ(gt.name, wt.name);
    EXPECT_EQ(gt.symbol, wt.symbol);
    EXPECT_EQ(gt.sourceFile, wt.sourceFile);
    EXPECT_EQ(gt.voiceFile, wt.voiceFile);
    EXPECT_EQ(gt.position.isValid(), wt.position.isValid());
    EXPECT_EQ(gt.position.latitude.value, wt.position.latitude.value);
    EXPECT_EQ(gt.position.longitude.value, wt.position.longitude.value);
    EXPECT_EQ(gt.altitude, wt.altitude);
    EXPECT_EQ(gt.time, wt.time);
    EXPECT_EQ(gt.insideTime, wt.insideTime);
}

} // namespace korvtest
