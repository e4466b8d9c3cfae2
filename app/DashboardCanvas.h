#pragma once

#include "app/FieldGraphics.h"
#include "app/FieldPainter.h"
#include "app/LayoutFile.h"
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
    DashboardCanvas(DashboardModel& model, GridSize grid, QSize client, Prompter* prompter = nullptr);
    ~DashboardCanvas() override;
    DashboardCanvas(const DashboardCanvas&) = delete;
    DashboardCanvas& operator=(const DashboardCanvas&) = delete;

    const QImage& image() const { return image_; }
    GridSize grid() const { return grid_; }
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
    void drawPressed(CField& field);

    // Called with every rectangle of the picture that changed.
    std::function<void(const QRect&)> onChanged;
    // The document's modified flag.
    std::function<void()> onModified;

    // Pool indices of the fields drawn whole since the last clear, in drawing order.
    const std::vector<std::size_t>& redrawn() const { return redrawn_; }
    void clearRedrawn() { redrawn_.clear(); }

    // CounterDisplay
    void draw(CField& field) override;
    // FieldHooks
    void rebuildFonts(CField& field) override;
    void invalidate(CField& field) override;
    void setModified() override;

private:
    struct Shown {
        std::string value, labelEnglish, labelRussian, captionEnglish, captionRussian;
        bool operator==(const Shown&) const = default;
    };
    static Shown shownOf(const CField& field);

    void drawWhole(QPainter& p, CField& field);
    void drawGraphicOnly(QPainter& p, CField& field);
    void drawEmpty(CField& field);
    GraphicInputs inputsFor(const CField& field) const;
    QRect captionBox(const CField& field) const;
    FieldLook lookFor(const CField& field) const;
    void changed(const QRect& r);

    DashboardModel& model_;
    GridSize grid_;
    QImage image_;
    FieldPainter painter_;
    FieldGraphics graphics_;
    FieldLook look_;
    EdgeHighlight highlight_;
    std::function<std::optional<QPointF>()> trackTarget_;
    std::unordered_map<const CField*, Shown> shown_;
    std::vector<std::size_t> redrawn_;
};

} // namespace korv
