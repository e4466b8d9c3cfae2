#pragma once

namespace korv {

class RoutePoint;

// The dashboard's Track fields as guidance sees them.
class TrackFields {
public:
    virtual ~TrackFields() = default;
    // Every Track field takes the target (or loses its own when there is none) and the
    // caption of the mode; then all of them are refreshed.
    virtual void showTarget(const RoutePoint* target, bool trackBack) = 0;
    virtual void refresh() = 0;
};

} // namespace korv
