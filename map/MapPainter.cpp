/*
 * Paints one map picture back to front from a MapScene, restricted to a clip rectangle. paint sets
 * up the clip and calls one helper per layer, so a later call covers an earlier one. Points are
 * projected through the scene's viewport, tracks by way of their outlines, and points that cannot
 * be projected are skipped. The helpers share the painter's pen and brush, so those that set a
 * filled brush put it back before the next layer.
 */
#include "map/MapPainter.h"

#include "map/MapIcons.h"
#include "map/MapViewport.h"
#include "map/PositionArrow.h"
#include "map/RasterImage.h"
#include "map/TrackOutline.h"
#include "map/TrackOutlineCache.h"
#include "navdata/RouteMap.h"

#include <QPainter>

#include <algorithm>

namespace korv {

namespace {

const QColor kCurrentTrack(0, 0, 255);
const QColor kOrientatingTrack(255, 0, 0);
const QColor kMarker(0, 0, 150);
const QColor kZoomFrame(0, 255, 0);

QRect clientRect(const MapScene& scene) { return QRect(QPoint(0, 0), scene.viewport.client()); }

void drawIcon(QPainter& painter, const MapScene& scene, QPoint at, const QImage& icon) {
    // The test is on the point, not on the image, so a flag vanishes as soon as its foot leaves
    // the client. For y = 100 the image fills rows 84 to 99.
    if (clientRect(scene).contains(at))
        painter.drawImage(QPoint(at.x(), at.y() - MapIcons::kSize), icon);
}

void drawName(QPainter& painter, QPoint at, const std::string& name) {
    if (name.empty())
        return;
    painter.setPen(Qt::black);
    painter.drawText(QRect(at.x() + 4, at.y(), 100, 20), Qt::TextWordWrap,
                     QString::fromStdString(name));
}

// A segment's box grown by this much meets the clip whenever the segment puts a pixel in it:
// the 1-pixel pen and its square caps reach less than a pixel past the segment.
constexpr int kPenReach = 2;

// Compares bounding boxes, edges included, so a slanted segment that passes a corner of the area
// may be accepted without touching it. That costs a little extra drawing but does not lose a
// segment that matters.
bool segmentMeets(QPoint a, QPoint b, const QRect& area) {
    return std::max(a.x(), b.x()) >= area.left() && std::min(a.x(), b.x()) <= area.right() &&
           std::max(a.y(), b.y()) >= area.top() && std::min(a.y(), b.y()) <= area.bottom();
}

} // namespace

// Only the runs of segments that reach the clip are handed to the painter, each drawn as a
// polyline of its own: a long track painted again for a small square would otherwise be
// walked whole by the paint engine. A run ends at a vertex outside the grown clip, so its end
// caps put no pixel inside the clip, and the pixels there are those of the whole polyline.
void MapPainter::drawPolylineWithin(QPainter& painter, const QPolygon& line, const QRect& clip) {
    const QRect area = clip.adjusted(-kPenReach, -kPenReach, kPenReach, kPenReach);
    const qsizetype count = line.size();
    qsizetype i = 0;
    while (i + 1 < count) {
        if (!segmentMeets(line[i], line[i + 1], area)) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end + 1 < count && segmentMeets(line[end], line[end + 1], area))
            ++end;
        // From vertex i to vertex end there are end - i + 1 points: with segments 3-4 and 4-5
        // meeting the area, i is 3, end is 5 and three points are drawn.
        painter.drawPolyline(line.constData() + i, static_cast<int>(end - i + 1));
        // Vertex end is either the last one or the start of a segment that has just failed the
        // test, so nothing is skipped by resuming there.
        i = end;
    }
}

void MapPainter::paint(QPainter& painter, const QRect& clip, const MapScene& scene) {
    // The negated comparison also turns away a NaN scale.
    if (clip.isEmpty() || !(scene.viewport.scale() > 0.0) || !scene.viewport.centre().isValid())
        return;
    painter.save();
    // The helpers draw whole shapes and rely on this clip to leave the pixels outside the
    // rectangle as they were.
    painter.setClipRect(clip);
    painter.fillRect(clip, Qt::white);
    paintImage(painter, scene);
    paintWaypoints(painter, scene);
    const RouteMap& map = scene.map;
    paintTrack(painter, clip, scene, map.currentTrack(), kCurrentTrack, false);
    paintTrack(painter, clip, scene, map.orientatingTrack(), kOrientatingTrack, true);
    if (scene.trackBackActive)
        paintTrack(painter, clip, scene, map.trackBack(), kOrientatingTrack, true);
    paintTarget(painter, scene);
    for (std::size_t i = RouteMap::kFixedEntries; i < map.entryCount(); ++i)
        paintTrack(painter, clip, scene, *map.entry(i), Qt::black, true);
    paintArrow(painter, clip, scene);
    paintTools(painter, scene);
    paintScaleBar(painter, clip, scene);
    painter.restore();
}

void MapPainter::paintImage(QPainter& painter, const MapScene& scene) {
    if (!scene.image || !scene.image->loaded() || scene.map.hideImage != 0)
        return;
    const ImagePlacement& placement = scene.viewport.placement();
    const double zoomX = placement.zoomX == 0.0 ? 1.0 : placement.zoomX;
    const double zoomY = placement.zoomY == 0.0 ? 1.0 : placement.zoomY;
    const QSize client = scene.viewport.client();
    scene.image->draw(painter, 0, 0, client.width(), client.height(), placement.sourceX,
                      placement.sourceY, zoomX, zoomY);
}

void MapPainter::paintWaypoints(QPainter& painter, const MapScene& scene) {
    const Track& waypoints = scene.map.waypoints();
    if (waypoints.hidden != 0)
        return;
    for (const RoutePoint& point : waypoints.points()) {
        const std::optional<QPoint> at = scene.viewport.project(point);
        // drawIcon makes the same test, but the name needs it too: without it a point just outside
        // could leave its name along the edge.
        if (!at || !clientRect(scene).contains(*at))
            continue;
        drawIcon(painter, scene, *at, MapIcons::waypoint());
        if (waypoints.nameHidden == 0)
            drawName(painter, *at, point.data.name);
    }
}

void MapPainter::paintTrack(QPainter& painter, const QRect& clip, const MapScene& scene, const Track& track,
                            const QColor& colour, bool icons) {
    if (track.hidden != 0)
        return;
    // Declared out here so that the reference below stays valid to the end of the function when
    // there is no cache.
    TrackOutline uncached;
    if (!scene.outlines)
        uncached = TrackOutline::of(track, scene.viewport);
    const TrackOutline& outline = scene.outlines ? scene.outlines->of(track, scene.viewport) : uncached;
    painter.setPen(QPen(colour, 1));
    for (const QPolygon& line : outline.lines)
        drawPolylineWithin(painter, line, clip);
    if (icons && outline.first)
        drawIcon(painter, scene, *outline.first, MapIcons::trackStart());
    if (icons && outline.last)
        drawIcon(painter, scene, *outline.last, MapIcons::trackEnd());
    // The name does not depend on icons, so the current track, drawn without flags, still gets its
    // name.
    if (outline.first && track.nameHidden == 0)
        drawName(painter, *outline.first, track.name);
}

void MapPainter::paintTarget(QPainter& painter, const MapScene& scene) {
    if (!scene.target)
        return;
    const std::optional<QPoint> at = scene.viewport.project(*scene.target);
    // The square has 13 pixels a side, the centre and 6 on each side of it, so a target whose
    // centre is just outside the client still shows its visible part.
    if (!at || !clientRect(scene).intersects(QRect(*at - QPoint(6, 6), QSize(13, 13))))
        return;
    painter.setPen(QPen(kOrientatingTrack, 1));
    painter.setBrush(kOrientatingTrack);
    painter.drawEllipse(*at, 6, 6);
    painter.setBrush(Qt::NoBrush);
}

void MapPainter::paintArrow(QPainter& painter, const QRect& clip, const MapScene& scene) {
    if (!scene.fix)
        return;
    const std::optional<QPoint> at = scene.viewport.project(*scene.fix);
    const int reach = PositionArrow::kReach;
    if (!at || !clip.intersects(QRect(*at - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1))))
        return;
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(kMarker);
    painter.drawPolygon(PositionArrow::polygon(*at, scene.course));
    // Without this the zoom window's rectangle in paintTools would be filled with the arrow's
    // colour.
    painter.setBrush(Qt::NoBrush);
}

void MapPainter::paintTools(QPainter& painter, const MapScene& scene) {
    if (scene.zoomWindow) {
        painter.setPen(QPen(kZoomFrame, 1));
        painter.drawRect(scene.zoomWindow->normalized());
    }
    painter.setPen(QPen(Qt::black, 1));
    if (scene.distanceLine)
        painter.drawLine(*scene.distanceLine);
    if (scene.multicircuit.size() > 1)
        painter.drawPolyline(scene.multicircuit);
}

void MapPainter::paintScaleBar(QPainter& painter, const QRect& clip, const MapScene& scene) {
    const QSize client = scene.viewport.client();
    const int top = client.height() - 22;
    // The bar, its label and the readout all lie in the bottom 22 rows.
    if (clip.bottom() < top)
        return;
    // Rectangles with their right and bottom edges exclusive.
    painter.fillRect(QRect(QPoint(15, top), QPoint(15, top + 5)), Qt::black);
    // A QRect built from two points includes both, so the bar covers columns 15 to 55, with ticks
    // at its ends and a shorter one in the middle. In a client 320 high, top is 298 and this line
    // is row 303.
    painter.fillRect(QRect(QPoint(15, top + 5), QPoint(55, top + 5)), Qt::black);
    painter.fillRect(QRect(QPoint(55, top), QPoint(55, top + 5)), Qt::black);
    painter.fillRect(QRect(QPoint(35, top + 2), QPoint(35, top + 5)), Qt::black);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRect label(QPoint(4, top + 7), QPoint(93, client.height() - 1));
    if (label.intersects(clip))
        painter.drawText(label, Qt::AlignLeft | Qt::TextSingleLine,
                         scene.viewport.scaleBarText());
    // This rectangle has the same numbers as MapTools::readoutArea, which the tools invalidate
    // when the text changes; the two must be changed together.
    if (!scene.readout.isEmpty())
        painter.drawText(QRect(QPoint(client.width() - 70, client.height() - 15),
                               QPoint(client.width() - 1, client.height() - 3)),
                         Qt::AlignLeft | Qt::TextSingleLine, scene.readout);
}

} // namespace korv
