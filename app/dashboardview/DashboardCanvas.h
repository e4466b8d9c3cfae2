#pragma once

#include "app/dashboardview/FieldGraphics.h"
#include "app/dashboardview/FieldPainter.h"
#include "app/files/LayoutFile.h"
#include "dashboard/CounterDisplay.h"
#include "dashboard/FieldHooks.h"
#include "dashboard/GridGestures.h"

#include <QImage>
#include <QPointF>
#include <QRect>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace korv {

class DashboardModel;
class Prompter;

// The dashboard's off-screen picture. A refresh draws the fields whose texts changed into it
// at once (and, for the compasses and arrows whose text did not change, only the graphic);
// the view copies what changed to the screen. A full paint draws every field from its stored
// texts. It plugs itself into the model as the counters' display and as the hooks behind
// the counters', and unplugs when destroyed.
class DashboardCanvas : public CounterDisplay, public FieldHooks {
public:
    // The picture covers the client; the grid is stretched to it (CellScaling).
    DashboardCanvas(DashboardModel& model, GridSize grid, QSize client, Prompter* prompter = nullptr,
                    qreal devicePixelRatio = 1.0);
    ~DashboardCanvas() override;
    DashboardCanvas(const DashboardCanvas&) = delete;
    DashboardCanvas& operator=(const DashboardCanvas&) = delete;

    // Drawn at the screen's device pixel ratio; its size in device pixels.
    const QImage& image() const { return image_; }
    GridSize grid() const { return grid_; }
    QSize client() const { return client_; }
    qreal devicePixelRatio() const { return image_.devicePixelRatio(); }
    const CellScaling& scaling() const { return painter_.scaling(); }
    // A new client size or pixel ratio: every field is laid out again and drawn.
    void resize(QSize client, qreal devicePixelRatio);
    FieldPainter& painter() { return painter_; }
    FieldGraphics& graphics() { return graphics_; }

    bool dayMode() const { return look_.dayMode; }
    // Both repaint everything.
    void setDayMode(bool day);
    void setLanguage(Language language);
    void setTrackCaptionRed(bool red);
    // The strip along the edge being dragged; the fields it touches are to be drawn again.
    void setEdgeHighlight(const EdgeHighlight& highlight) { highlight_ = highlight; }
    // Where the Track fields' arrow points (east and north metres), when guidance has a target.
    void setTrackTarget(std::function<std::optional<QPointF>()> target) { trackTarget_ = std::move(target); }

    // Every field from its stored text, then the graphics.
    void renderAll();
    // The pressed look of a field under the stylus: its inside moved one pixel down and right
    // in a sunken frame.
    void drawPressed(Field& field);

    // Called with every rectangle of the picture that changed.
    std::function<void(const QRect&)> onChanged;
    // The document's modified flag.
    std::function<void()> onModified;

    // Pool indices of the fields drawn whole since the last clear, each once, in the order of
    // its first drawing. Only tests clear it; in the program it holds at most one entry per
    // field (a list of every drawing grew by 8 bytes a redraw, some 200 KB an hour).
    const std::vector<std::size_t>& redrawn() const { return redrawn_; }
    void clearRedrawn() { redrawn_.clear(); }

    // CounterDisplay
    void draw(Field& field) override;
    // FieldHooks
    void rebuildFonts(Field& field) override;
    void invalidate(Field& field) override;
    void setModified() override;

private:
    struct Shown {
        std::string value, labelEnglish, labelRussian, captionEnglish, captionRussian;
        bool operator==(const Shown&) const = default;
    };
    static Shown shownOf(const Field& field);

    void drawWhole(QPainter& p, Field& field);
    void noteRedrawn(std::size_t index);
    void drawGraphicOnly(QPainter& p, Field& field);
    void drawEmpty(Field& field);
    void makeImage(QSize client, qreal devicePixelRatio);
    GraphicInputs inputsFor(const Field& field) const;
    QRect captionBox(const Field& field) const;
    FieldLook lookFor(const Field& field) const;
    void changed(const QRect& r);

    DashboardModel& model_;
    GridSize grid_;
    QSize client_;
    QImage image_;
    FieldPainter painter_;
    FieldGraphics graphics_;
    FieldLook look_;
    EdgeHighlight highlight_;
    std::function<std::optional<QPointF>()> trackTarget_;
    std::unordered_map<const Field*, Shown> shown_;
    std::vector<std::size_t> redrawn_;
};

} // namespace korv
