#pragma once

#include <cstdint>

namespace korv {

class RoutePoint;

// The one map view that exists at a time, for the polling loop to tell of each new fix.
class LiveMapView {
public:
    class Target {
    public:
        virtual ~Target() = default;
        // Queued: the view acts on it when the event loop comes round.
        virtual void post(int32_t message) = 0;
        // The current track kept a point.
        virtual void trackPointKept(const RoutePoint& point) = 0;
    };

    static Target* current();

    // Names the view for its lifetime.
    class Registration {
    public:
        explicit Registration(Target& target);
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        Target* previous_;
    };
};

} // namespace korv
