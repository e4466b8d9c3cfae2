#pragma once

#include "positioning/sentrel2.h"
#include "recording/TrackOutput.h"

#include "navdata/RoutePoint.h"

#include <QString>

#include <numbers>
#include <utility>
#include <vector>

namespace korvtest {

// Where a drive of the recording tests starts: 55.75 N, 37.62 E.
inline korv::GeoPoint driveStart() {
    korv::GeoPoint p;
    p.set(55.75 * std::numbers::pi / 180.0, 37.62 * std::numbers::pi / 180.0);
    return p;
}

// A fix the given metres east and north of the start, a second after the one before.
inline GPSInfo fixAt(double east, double north, int32_t time = 1700000000) {
    GPSInfo fix;
    fix.position.moveBy(driveStart(), east, north);
    fix.altitude = 100.0 + north / 100.0;
    fix.fixTime = time;
    return fix;
}

// A track output in memory: what reached it, in order, and a failure on demand.
class MemoryTrackOutput : public korv::TrackOutput {
public:
    struct State {
        std::vector<korv::RoutePoint> written;
        bool open = false;
        bool failWrites = false;
        bool failOpen = false;
        int opens = 0;
        QString path;
    };

    explicit MemoryTrackOutput(State& state) : s_(state) {}

    bool open(const QString& path) override {
        ++s_.opens;
        s_.path = path;
        s_.open = !s_.failOpen;
        return s_.open;
    }
    bool append(const korv::RoutePoint& point) override {
        if (!s_.open || s_.failWrites)
            return false;
        s_.written.push_back(point);
        return true;
    }
    void close() override { s_.open = false; }
    bool isOpen() const override { return s_.open; }
    QString path() const override { return s_.path; }
    QString error() const override { return QStringLiteral("No space left on device"); }

private:
    State& s_;
};

} // namespace korvtest
