#pragma once

// The public interface of libsentrel2.so: the position record shared by the library and the
// program, and the twelve NMEA_* exports. Paths are UTF-8; results are 0 for success and
// SENTREL2_E_FAIL for failure unless an export says otherwise.

#include "geo/GeoPoint.h"

#include <cstdint>

#if defined(SENTREL2_BUILDING)
#define SENTREL2_API __attribute__((visibility("default")))
#else
#define SENTREL2_API
#endif

constexpr int32_t SENTREL2_E_FAIL = static_cast<int32_t>(0x80004005u);

// A date and time as an OLE automation date: days since 1899-12-30 00:00 with the time of day
// as the fraction, plus a status.
struct OleDateTime {
    static constexpr int32_t Valid = 0;
    static constexpr int32_t Invalid = 1;

    double value = 0.0;
    int32_t status = Valid;
};

struct SatelliteInfo {
    int32_t prn = 0;
    int32_t snr = 0;
    int32_t elevation = 0;
    int32_t azimuth = 0;
};

// One bit per sentence accepted during one parse call.
struct SentenceFlags {
    static constexpr int32_t GLL = 0x01;
    static constexpr int32_t GGA = 0x02;
    static constexpr int32_t GSA = 0x04;
    static constexpr int32_t GSV = 0x08;
    static constexpr int32_t RMC = 0x10;
    static constexpr int32_t PGRMZ = 0x20;
};

// What NMEA_GetStatus reports.
struct SourceStatus {
    static constexpr int32_t Nothing = 0;
    static constexpr int32_t Serial = 1;
    static constexpr int32_t LogFile = 2;
    static constexpr int32_t SerialRecording = 3;
    static constexpr int32_t LogFileRecording = 4;
};

struct ReplayOptions {
    int32_t reverse = 0;
    int32_t loop = 0;
    double speedFactor = 0.0;
    int32_t spareOption = 0;
};

// The position record. One instance lives inside the library; the program reads and writes
// it in place. The field order is the order the settings file keeps a copy of it in.
struct GPSInfo {
    static constexpr int kMaxSatellites = 12;

    korv::GeoPoint position;
    double spare1 = 0.0;
    double spare2 = 0.0;
    int32_t fixTime = 0;      // seconds since 1970-01-01 00:00:00 UTC
    OleDateTime fixDateTime;  // the same instant, UTC as received
    SatelliteInfo satellites[kMaxSatellites];
    int32_t satellitesUsed = 0;
    int32_t satellitesInView = 0;
    int32_t fixMode = 0;      // 1 no fix, 2 2D, 3 3D
    int32_t usedPrns[kMaxSatellites] = {};
    double course = 0.0;      // degrees true
    double speedKnots = 0.0;
    char status = 0;          // 'A' valid, 'V' warning, ' ' empty
    double altitude = 0.0;    // in altitudeUnit
    char altitudeUnit = 0;
    double altitudePgrmz = 0.0; // feet
    double vdop = 0.0;
    double hdop = 0.0;
    double pdop = 0.0;
    int32_t fixInterval = 0;  // seconds between fixes, 1..15
    double spare3 = 0.0;
    double spare4 = 0.0;
    double minAccelTime = 0.0;  // seconds, -1.0 = none yet
    double minTravelTime = 0.0; // seconds, -1.0 = none yet
    double verticalSpeed = 0.0; // altitude unit per second
};

extern "C" {

SENTREL2_API int32_t NMEA_InitCom(uint8_t port, uint32_t baud, uint8_t byteSize, uint8_t parity,
                                  uint8_t stopBits);
SENTREL2_API int32_t NMEA_InitFile(const char* path, int32_t* rateMs);
SENTREL2_API int32_t NMEA_DetachComOrFile();
SENTREL2_API int32_t NMEA_Parse();
SENTREL2_API int32_t NMEA_ParseGetTypes(int32_t* flags);
SENTREL2_API int32_t NMEA_GetGPSInfo(GPSInfo** out);
SENTREL2_API int32_t NMEA_StartNMEAWriting(const char* path);
SENTREL2_API int32_t NMEA_StopNMEAWriting();
SENTREL2_API int32_t NMEA_GetStatus(int32_t* status);
SENTREL2_API int32_t NMEA_GetOptions(int32_t* reverse, int32_t* loop, double* speedFactor,
                                     int32_t* spareOption);
SENTREL2_API int32_t NMEA_SetOptions(const int32_t* reverse, const int32_t* loop,
                                     const double* speedFactor, const int32_t* spareOption);
SENTREL2_API int32_t NMEA_ToTarnwhelm();

} // extern "C"
