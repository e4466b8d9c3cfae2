/*
 * Keeps the dashboard as one off-screen image and repaints only the fields whose content changed.
 * The model reaches it as its display's view and through the view hooks; draw compares a field's
 * texts with those remembered in shown_ and then paints the whole field, just its graphic, or
 * nothing. Painting uses layout coordinates under the squeeze transform, and changed reports the
 * touched area in client pixels through onChanged. Whatever alters the look without altering the
 * texts must drop the remembered entries, as renderAll, rebuildFonts and invalidate do.
 */
#include "app/dashboardview/DashboardCanvas.h"

#include "app/core/DashboardModel.h"
#include "app/dashboardview/FieldColours.h"
#include "dashboard/Field.h"
#include "dashboard/FieldMenu.h"
#include "dashboard/MeaningId.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "resources/StringCatalogue.h"

namespace korv {

// Fills the image with background only; the fields appear with the first draw or renderAll. The
// image and scaling are set up before any fonts are laid out, the same order that resize keeps.
DashboardCanvas::DashboardCanvas(DashboardModel& model, GridSize grid, QSize client, Prompter* prompter,
                                 qreal devicePixelRatio)
    : model_(model), grid_(grid), painter_(prompter) {
    makeImage(client, devicePixelRatio);
    look_.buttonFace = [](int32_t meaningId, Language language) {
        const int32_t text = FieldMenu::buttonFace(meaningId);
        // A meaning without a button face gives text 0 and so an empty string.
        return text ? StringCatalogue::text(text, language) : QString();
    };
    look_.language = model.formatter().language();
    model_.display().setView(this);
    model_.setViewHooks(this);
    // Fields bound before the canvas existed have no fonts yet.
    for (std::size_t i = 0; i < model_.pool().size(); ++i)
        if (!model_.pool().field(i).isSpare())
            painter_.layoutFonts(model_.pool().field(i));
}

void DashboardCanvas::makeImage(QSize client, qreal ratio) {
    client_ = client.expandedTo(QSize(1, 1));
    ratio = ratio > 0.0 ? ratio : 1.0;
    // The image is sized in device pixels, so a client of 800 x 480 at ratio 1.5 gets 1200 x 720,
    // while painting and scaling keep to client units.
    image_ = QImage((QSizeF(client_) * ratio).toSize(), QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels until it is filled.
    image_.fill(FieldColours::background(look_.dayMode));
    painter_.setScaling(CellScaling(QSize(grid_.columns * FieldGrid::kCellWidth,
                                          grid_.rows * FieldGrid::kCellHeight),
                                    client_));
}

void DashboardCanvas::resize(QSize client, qreal ratio) {
    makeImage(client, ratio);
    FieldPool& pool = model_.pool();
    // Fonts follow the new scaling, and rebuildFonts also drops the remembered texts and graphics,
    // which belong to the old image.
    for (std::size_t i = 0; i < pool.size(); ++i)
        if (!pool.field(i).isSpare())
            rebuildFonts(pool.field(i));
    renderAll();
}

// The model holds plain pointers to this object, so it must still exist here to have them cleared.
DashboardCanvas::~DashboardCanvas() {
    model_.display().setView(nullptr);
    model_.setViewHooks(nullptr);
}

void DashboardCanvas::setDayMode(bool day) {
    look_.dayMode = day;
    // A full redraw is needed because shown_ records no colours: draw would take every field with
    // the same texts for unchanged.
    renderAll();
}

void DashboardCanvas::setLanguage(Language language) {
    look_.language = language;
    // The formatter must change first, since the loop below formats the values through the model.
    model_.formatter().setLanguage(language);
    // Every meaning's texts again in the new language, without a counter step.
    FieldPool& pool = model_.pool();
    for (std::size_t i = 0; i < pool.size(); ++i) {
        Field& f = pool.field(i);
        if (!f.isSpare() && f.hasMeaning())
            model_.display().formatValue(f, model_.counters().record());
    }
    renderAll();
}

// Stores the colour without redrawing; it shows when the field is next drawn whole.
void DashboardCanvas::setTrackCaptionRed(bool red) { look_.trackCaptionRed = red; }

// The texts that decide whether a field needs drawing again. A property left out here, such as a
// colour or the course, does not trigger a whole redraw by itself.
DashboardCanvas::Shown DashboardCanvas::shownOf(const Field& f) {
    return {f.state.valueText, f.state.unitLabelEnglish, f.state.unitLabelRussian,
            f.state.captionEnglish, f.state.captionRussian};
}

void DashboardCanvas::changed(const QRect& r) {
    // The layout rectangle is rounded outwards and clipped to the client, so partly covered pixels
    // are reported too and nothing outside is.
    const QRect visible = scaling().toScreen(r) & QRect(QPoint(0, 0), client_);
    if (!visible.isEmpty() && onChanged)
        onChanged(visible);
}

// The caption's area on the layout plane, measured with the field's own caption font in the
// current language; graphics receive it as the area to keep out of.
QRect DashboardCanvas::captionBox(const Field& f) const {
    const QRect cell = painter_.rectOf(f);
    const QFontMetrics m(painter_.fontsOf(f).caption);
    const QString caption = FieldPainter::captionOf(f, look_.language);
    return QRect(cell.left() + f.captionX, cell.top() + f.captionY,
                 m.horizontalAdvance(caption) + 1, m.height());
}

GraphicInputs DashboardCanvas::inputsFor(const Field& f) const {
    GraphicInputs in;
    const GPSInfo& gps = model_.counters().record();
    in.course = gps.course;
    in.dayMode = look_.dayMode;
    in.keepOut = captionBox(f);
    in.cell = painter_.rectOf(f);
    if (f.meaningId == MeaningId::Waypoint) {
        const GeoPoint& target = f.state.targetWaypoint.data.position;
        // Without a valid position at both ends the offset stays unset, so no direction is derived
        // from a missing fix.
        if (gps.position.isValid() && target.isValid()) {
            const Offset o = gps.position.offsetTo(target);
            in.targetOffset = QPointF(o.east, o.north);
        }
    } else if (f.meaningId == MeaningId::Track && trackTarget_ && gps.position.isValid()) {
        in.targetOffset = trackTarget_();
    }
    return in;
}

FieldLook DashboardCanvas::lookFor(const Field& f) const {
    // The highlight is matched by the field's design rectangle. Only the copy made below carries
    // it, so the shared look stays clean for the other fields.
    if (!highlight_.active || !(highlight_.fieldRect == f.cellRect))
        return look_;
    FieldLook look = look_;
    look.edgeHighlight = scaling().toLayout(highlight_.strip());
    return look;
}

void DashboardCanvas::drawWhole(QPainter& p, Field& f) {
    painter_.drawField(p, f, lookFor(f));
    if (FieldGraphics::isGraphic(f.meaningId))
        graphics_.draw(p, f, inputsFor(f), true);
    // Remembered after painting, so that the next draw with equal texts can skip the text part.
    shown_[&f] = shownOf(f);
    noteRedrawn(f.index());
    changed(painter_.rectOf(f));
}

void DashboardCanvas::noteRedrawn(std::size_t index) {
    // An index is listed once, at the place of its first redraw, however often the field is
    // painted.
    if (std::find(redrawn_.begin(), redrawn_.end(), index) == redrawn_.end())
        redrawn_.push_back(index);
}

void DashboardCanvas::drawGraphicOnly(QPainter& p, Field& f) {
    const GraphicInputs in = inputsFor(f);
    // An old needle reaching into the caption cannot be erased without spoiling the caption:
    // such a field is drawn again whole.
    if ((f.meaningId == MeaningId::Compass || f.meaningId == MeaningId::CourseCompass) &&
        graphics_.lastNeedleBounds(f).intersects(in.keepOut)) {
        // The caption is painted again along with the rest of the field, and the needle goes on
        // top of it.
        drawWhole(p, f);
        return;
    }
    graphics_.draw(p, f, in, false);
    changed(painter_.rectOf(f));
}

void DashboardCanvas::draw(Field& f) {
    if (f.isSpare() || !f.hasMeaning())
        return;
    QPainter p(&image_);
    p.setTransform(scaling().squeeze());
    const auto last = shown_.find(&f);
    // A compass whose texts stay equal while the course turns ends up in drawGraphicOnly; a plain
    // text field in the same case costs no painting. A field not yet in shown_ counts as changed.
    const bool same = last != shown_.end() && last->second == shownOf(f);
    if (!same)
        drawWhole(p, f);
    else if (FieldGraphics::isGraphic(f.meaningId))
        drawGraphicOnly(p, f);
}

void DashboardCanvas::renderAll() {
    image_.fill(FieldColours::background(look_.dayMode));
    // Entries are keyed by field address, so clearing also removes those of fields that have since
    // become spare or lost their meaning.
    shown_.clear();
    QPainter p(&image_);
    p.setTransform(scaling().squeeze());
    FieldPool& pool = model_.pool();
    for (std::size_t i = 0; i < pool.size(); ++i) {
        Field& f = pool.field(i);
        if (f.isSpare())
            continue;
        if (!f.hasMeaning()) {
            // Empty fields are neither remembered nor listed as redrawn, because draw ignores
            // them.
            painter_.drawEmpty(p, f, lookFor(f));
            continue;
        }
        painter_.drawField(p, f, lookFor(f));
        shown_[&f] = shownOf(f);
        noteRedrawn(i);
    }
    // The graphics go over every text, as the paint handler refreshes them last.
    for (int32_t meaning : {MeaningId::Waypoint, MeaningId::Compass, MeaningId::CourseCompass,
                            MeaningId::FlatCompass, MeaningId::Track})
        for (Field* f : pool.fieldsOf(meaning))
            if (!f->isSpare())
                graphics_.draw(p, *f, inputsFor(*f), true);
    p.end();
    // The layout plane maps onto the whole client, so this reports everything as changed.
    changed(QRect(QPoint(0, 0), scaling().layout()));
}

// Shows a field as a pushed button by shifting its present picture, without formatting or laying
// out any text.
void DashboardCanvas::drawPressed(Field& f) {
    const QRect cell = painter_.rectOf(f);
    const QRect inside = cell.adjusted(3, 3, -3, -3);
    // A cell of six pixels or less in either direction has no inside to shift.
    if (inside.isEmpty())
        return;
    // The inside as the picture holds it (in device pixels), drawn back one pixel further on.
    const QRectF shown = scaling().squeeze().mapRect(QRectF(inside));
    const qreal ratio = devicePixelRatio();
    // copy counts in device pixels, hence the ratio: at ratio 2 without a squeeze, layout point
    // (3, 3) is read from (6, 6). A separate copy is needed because source and target overlap in
    // the same image.
    const QImage moved = image_.copy(QRectF(shown.topLeft() * ratio, shown.size() * ratio).toRect());
    QPainter p(&image_);
    p.setTransform(scaling().squeeze());
    p.drawImage(QRectF(inside).translated(1, 1), moved, QRectF(moved.rect()));
    // Sunken edge on the top and left (shadow outside, dark inside), sunken inner border on
    // the bottom and right (light).
    p.setPen(FieldColours::frameShadow());
    p.drawLine(cell.topLeft(), cell.topRight());
    p.drawLine(cell.topLeft(), cell.bottomLeft());
    p.setPen(FieldColours::frameDarkShadow());
    p.drawLine(cell.left() + 1, cell.top() + 1, cell.right() - 1, cell.top() + 1);
    p.drawLine(cell.left() + 1, cell.top() + 1, cell.left() + 1, cell.bottom() - 1);
    p.setPen(FieldColours::frameLight());
    p.drawLine(cell.left() + 1, cell.bottom(), cell.right(), cell.bottom());
    p.drawLine(cell.right(), cell.top() + 1, cell.right(), cell.bottom());
    p.end();
    shown_.erase(&f); // the next refresh draws it whole again
    changed(cell);
}

void DashboardCanvas::rebuildFonts(Field& f) {
    painter_.layoutFonts(f);
    shown_.erase(&f);
    // The needle remembered for the old layout must not be erased at its former place.
    graphics_.forget(f);
}

void DashboardCanvas::invalidate(Field& f) {
    // Forgetting the texts makes the draw below paint the field whole even if they are equal. A
    // spare field falls through to draw, which ignores it.
    shown_.erase(&f);
    if (!f.isSpare() && !f.hasMeaning()) {
        drawEmpty(f);
        return;
    }
    draw(f);
}

// An empty field shows its frame, and the highlight of an edge being dragged, which the user
// needs on an empty field as on any other.
void DashboardCanvas::drawEmpty(Field& f) {
    QPainter p(&image_);
    p.setTransform(scaling().squeeze());
    painter_.drawEmpty(p, f, lookFor(f));
    changed(painter_.rectOf(f));
}

void DashboardCanvas::setModified() {
    if (onModified)
        onModified();
}

} // namespace korv
