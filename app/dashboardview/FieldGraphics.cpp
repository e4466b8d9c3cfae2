/*
 * Draws the moving graphics over a field's text and remembers, per field, what was drawn last.
 * draw() picks the graphic by meaning; the needle and arrow paths compute new points, hand the old
 * ones over for erasing, and store the new ones afterwards. When the field itself was just redrawn
 * no old points are passed. The maps are keyed by the field's address, so an entry lasts until
 * forget().
 */
#include "app/dashboardview/FieldGraphics.h"

#include "app/dashboardview/CompassStrip.h"
#include "app/dashboardview/FieldPainter.h"
#include "app/dashboardview/FlatCompass.h"
#include "dashboard/Field.h"
#include "dashboard/MeaningId.h"

#include <QPainter>
#include <QRegion>

namespace korv {

namespace {

QRect cellFor(const Field& f, const GraphicInputs& in) {
    return in.cell.isEmpty() ? FieldPainter::cellOf(f) : in.cell;
}

} // namespace

bool FieldGraphics::isGraphic(int32_t id) {
    return id == MeaningId::Compass || id == MeaningId::CourseCompass ||
           id == MeaningId::FlatCompass || id == MeaningId::Waypoint || id == MeaningId::Track;
}

void FieldGraphics::draw(QPainter& p, const Field& f, const GraphicInputs& in, bool fieldRedrawn) {
    // A scale of 0 is what the layout gives a field without a usable size, so there is nothing to
    // draw in.
    if (f.isSpare() || !f.hasMeaning() || f.scale <= 0.0)
        return;
    switch (f.meaningId) {
    case MeaningId::Compass:
    case MeaningId::CourseCompass:
        drawNeedle(p, f, in, fieldRedrawn);
        break;
    case MeaningId::FlatCompass:
        // The flat compass keeps no memory between calls: it is given no earlier state to erase.
        FlatCompass::paint(p, cellFor(f, in), f.scale, in.course,
                           CompassStrip::strip(in.dayMode), in.dayMode);
        break;
    case MeaningId::Waypoint:
    case MeaningId::Track:
        drawArrow(p, f, in, fieldRedrawn);
        break;
    default:
        break;
    }
}

void FieldGraphics::drawNeedle(QPainter& p, const Field& f, const GraphicInputs& in,
                               bool fieldRedrawn) {
    const QRect cell = cellFor(f, in);
    const bool small = f.meaningId == MeaningId::CourseCompass;
    // The small compass works at half the field's scale: a field at 1.5 gets a needle at 0.75.
    const double k = small ? f.scale / 2.0 : f.scale;
    const QPoint centre = small ? CompassNeedle::smallCompassCentre(cell, k)
                                : CompassNeedle::compassCentre(cell, f.scale);
    const CompassNeedle::Points needle = CompassNeedle::compute(centre, k, in.course);
    const auto last = needles_.find(&f);
    // This points into the map, so the stored needle may be overwritten only after painting.
    const CompassNeedle::Points* previous =
        (!fieldRedrawn && last != needles_.end()) ? &last->second : nullptr;
    p.save();
    // Nothing of the needle or of its eraser may leave the field's inside, and the eraser's
    // wide pen must not bite into the caption.
    QRegion clip(cell.adjusted(2, 2, -2, -2));
    // The caption is cut out only when there is an old needle to erase.
    if (previous && !in.keepOut.isEmpty())
        clip -= QRegion(in.keepOut);
    p.setClipRegion(clip);
    CompassNeedle::paint(p, needle, previous, cell, in.dayMode, k);
    p.restore();
    needles_[&f] = needle;
}

void FieldGraphics::drawArrow(QPainter& p, const Field& f, const GraphicInputs& in,
                              bool fieldRedrawn) {
    const QRect cell = cellFor(f, in);
    const QPoint centre = GuidanceArrow::centreFor(cell, f.scale);
    std::optional<GuidanceArrow::Points> arrow;
    if (in.targetOffset)
        arrow = GuidanceArrow::compute(centre, f.scale, in.targetOffset->x(), in.targetOffset->y(),
                                       in.course);
    // Without a target the arrow shrinks to its collapsed form at the centre, which still goes
    // through paint() so that the previous arrow is erased.
    const GuidanceArrow::Points now = arrow ? *arrow : GuidanceArrow::collapsed(centre);
    auto last = arrows_.find(&f);
    // A field seen for the first time gets a starting arrow, so there is always an entry to erase
    // from and to overwrite below.
    if (last == arrows_.end())
        last = arrows_.emplace(&f, GuidanceArrow::initialFor(cell)).first;
    p.save();
    p.setClipRect(cell.adjusted(2, 2, -2, -2));
    GuidanceArrow::paint(p, now, fieldRedrawn ? nullptr : &last->second, cell, in.dayMode);
    p.restore();
    last->second = now;
}

// Needed when a field's graphic no longer applies; otherwise the next partial draw would erase
// points that are not on the picture.
void FieldGraphics::forget(const Field& f) {
    needles_.erase(&f);
    arrows_.erase(&f);
}

std::optional<CompassNeedle::Points> FieldGraphics::lastNeedle(const Field& f) const {
    const auto found = needles_.find(&f);
    return found == needles_.end() ? std::nullopt : std::optional(found->second);
}

QRect FieldGraphics::lastNeedleBounds(const Field& f) const {
    const auto found = needles_.find(&f);
    if (found == needles_.end())
        return {};
    const CompassNeedle::Points& n = found->second;
    // Grows from the north and south tips to take in the other points. The tips may lie in either
    // order as the needle turns, hence normalized(); 3 pixels are added on each side.
    QRect box(n.north, n.south);
    for (const QPoint& pt : {n.east, n.west, n.centre})
        box |= QRect(pt, QSize(1, 1));
    return box.normalized().adjusted(-3, -3, 3, 3);
}

std::optional<GuidanceArrow::Points> FieldGraphics::lastArrow(const Field& f) const {
    const auto found = arrows_.find(&f);
    return found == arrows_.end() ? std::nullopt : std::optional(found->second);
}

} // namespace korv
