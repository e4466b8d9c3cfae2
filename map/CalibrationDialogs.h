#pragma once

#include <QString>

#include <optional>

namespace korv {

class CachedGeoPoint;

// The colour depth a picture is decoded at: 4, 8 or 16 bits; nothing when the user cancels.
class ColourDepthChooser {
public:
    virtual ~ColourDepthChooser() = default;
    virtual std::optional<int> chooseDepth() = 0;
};

// The point editor: shows a position under a title and lets the user change it. False when
// the user cancels; the position is then as it was.
class PointEditor {
public:
    virtual ~PointEditor() = default;
    virtual bool edit(const QString& title, CachedGeoPoint& position) = 0;
};

} // namespace korv
