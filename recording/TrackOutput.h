#pragma once

#include <QString>

namespace korv {

class RoutePoint;

// Where a track recorder's accepted points go, one track record each.
class TrackOutput {
public:
    virtual ~TrackOutput() = default;

    // Opens the file for appending, creating it when missing; false with error() set.
    virtual bool open(const QString& path) = 0;
    // One record; false with error() set when it did not reach the file whole.
    virtual bool append(const RoutePoint& point) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual QString path() const = 0;
    // The system's reason for the last failure.
    virtual QString error() const = 0;
};

} // namespace korv
