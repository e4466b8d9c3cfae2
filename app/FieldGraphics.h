#pragma once

#include "app/CompassNeedle.h"
#include "app/GuidanceArrow.h"

#include <QPoint>
#include <QRect>

#include <optional>
#include <unordered_map>

class QImage;
class QPainter;

namespace korv {

class CField;

// What the graphic meanings draw from at one moment.
struct GraphicInputs {
    double course = 0.0; // degrees
    bool dayMode = true;
    // East and north metres from the position to the field's target, when both are valid.
    std::optional<QPointF> targetOffset;
    // Text the erasing of an old needle must leave alone (the caption).
    QRect keepOut;
};

// The graphics drawn over the text of five meanings: the needle of Compass (20), the small
// compass of Course\Compass (40), the flat compass (44) and the guidance arrow of Waypoint
// (38) and Track (53). Each field remembers its last needle or arrow so that a later call
// erases just that and draws the new one, without repainting the field.
class FieldGraphics {
public:
    static bool isGraphic(int32_t meaningId);

    // fieldRedrawn: the field's background was just drawn again, so there is nothing to erase.
    void draw(QPainter& p, const CField& field, const GraphicInputs& in, bool fieldRedrawn);
    void forget(const CField& field);

    std::optional<CompassNeedle::Points> lastNeedle(const CField& field) const;
    std::optional<GuidanceArrow::Points> lastArrow(const CField& field) const;
    // The box around the field's last needle, empty before one was drawn.
    QRect lastNeedleBounds(const CField& field) const;

private:
    void drawNeedle(QPainter& p, const CField& f, const GraphicInputs& in, bool fieldRedrawn);
    void drawArrow(QPainter& p, const CField& f, const GraphicInputs& in, bool fieldRedrawn);

    std::unordered_map<const CField*, CompassNeedle::Points> needles_;
    std::unordered_map<const CField*, GuidanceArrow::Points> arrows_;
};

} // namespace korv
