#pragma once

#include "app/dashboardview/CompassNeedle.h"
#include "app/dashboardview/GuidanceArrow.h"

#include <QPoint>
#include <QRect>

#include <optional>
#include <unordered_map>

class QImage;
class QPainter;

namespace korv {

class Field;

// What the graphic meanings draw from at one moment.
struct GraphicInputs {
    double course = 0.0; // degrees
    bool dayMode = true;
    // East and north metres from the position to the field's target, when both are valid.
    std::optional<QPointF> targetOffset;
    // Text the erasing of an old needle must leave alone (the caption).
    QRect keepOut;
    // The field's rectangle on the picture; empty: its cell in design pixels.
    QRect cell;
};

// The graphics drawn over the text of five meanings: the needle of Compass (20), the small
// compass of Course\Compass (40), the flat compass (44) and the guidance arrow of Waypoint
// (38) and Track (53). Each field remembers its last needle or arrow so that a later call
// erases just that and draws the new one, without repainting the field.
class FieldGraphics {
public:
    static bool isGraphic(int32_t meaningId);

    // fieldRedrawn: the field's background was just drawn again, so there is nothing to erase.
    void draw(QPainter& p, const Field& field, const GraphicInputs& in, bool fieldRedrawn);
    void forget(const Field& field);

    std::optional<CompassNeedle::Points> lastNeedle(const Field& field) const;
    std::optional<GuidanceArrow::Points> lastArrow(const Field& field) const;
    // The box around the field's last needle, empty before one was drawn.
    QRect lastNeedleBounds(const Field& field) const;

private:
    void drawNeedle(QPainter& p, const Field& f, const GraphicInputs& in, bool fieldRedrawn);
    void drawArrow(QPainter& p, const Field& f, const GraphicInputs& in, bool fieldRedrawn);

    std::unordered_map<const Field*, CompassNeedle::Points> needles_;
    std::unordered_map<const Field*, GuidanceArrow::Points> arrows_;
};

} // namespace korv
