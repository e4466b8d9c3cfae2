/*
 * Gives each dashboard meaning its number, running from 0 to 61 without gaps, with None at -1
 * outside the range. The same numbers index the rows of the meaning table, so the enumerators,
 * kCount and those rows have to change together.
 */
#pragma once

#include <cstdint>

namespace korv {

// Meaning numbers. They are stored in layout files and keep their values.
struct MeaningId {
    // An unscoped enum, so the names convert to int32_t without a cast. A new meaning belongs at
    // the end, since one inserted earlier would shift the numbers after it.
    enum : int32_t {
        None = -1,
        Speed = 0,
        Altitude = 1,
        Course = 2,
        Dop = 3,
        Longitude = 4,
        Latitude = 5,
        GpsTime = 6,
        GpsDate = 7,
        Status = 8,
        SatsInView = 9,
        SatsInUse = 10,
        AverageSpeed = 11,
        Sats = 12,
        TimeToAccel = 13,
        Odometer = 14,
        TravelTime = 15,
        CourseText = 16,
        Time = 17,
        Date = 18,
        Variometer = 19,
        Compass = 20,
        Coordinates = 21,
        AverageSpeedWithStops = 22,
        TimeAndDate = 23,
        GpsTimeAndDate = 24,
        MaxSpeed = 25,
        MaxAltitude = 26,
        MinTimeToAccel = 27,
        MinTravelTime = 28,
        ResetAverageSpeed = 29,
        ResetOdometer = 30,
        ResetAverageWithStops = 31,
        ResetTravelTime = 32,
        ResetTimeToAccel = 33,
        ResetMinTimeToAccel = 34,
        ResetMinTravelTime = 35,
        ResetMaxSpeed = 36,
        ResetMaxAltitude = 37,
        Waypoint = 38,
        Test = 39,
        CourseCompass = 40,
        Odometer2 = 41,
        Odometer3 = 42,
        AddWaypoint = 43,
        FlatCompass = 44,
        SettingsButton = 45,
        FullScreenButton = 46,
        EraserButton = 47,
        PenButton = 48,
        ChangeLayoutsButton = 49,
        TrackModeButton = 50,
        DayNightButton = 51,
        ExitButton = 52,
        Track = 53,
        QuitRouteButton = 54,
        StopWritingButton = 55,
        GoBackButton = 56,
        OrientateMainTrackButton = 57,
        ContinueWritingButton = 58,
        DeleteTrackBackButton = 59,
        UnionInformation = 60,
        StopWatch = 61,
    };
    // One more than the highest number, StopWatch at 61. It is not derived from the enum and has
    // to be raised by hand.
    static constexpr int32_t kCount = 62;

    // 0 and 61 pass, -1 and 62 fail.
    static constexpr bool isMeaning(int32_t id) { return id >= 0 && id < kCount; }
};

} // namespace korv
