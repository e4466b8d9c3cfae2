#pragma once

#include "app/dashboardview/CellScaling.h"
#include "app/dashboardview/FieldFonts.h"
#include "app/dashboardview/FieldLook.h"

#include <QRect>
#include <QString>

#include <unordered_map>

class QPainter;

namespace korv {

class Field;
class Prompter;

// Lays out and draws dashboard fields: the background, the raised frame, the value, the
// caption and the unit label, by display mode and size. The graphics of the compass, flat
// compass and arrow meanings are drawn by FieldGraphics on top.
class FieldPainter {
public:
    // The prompter tells the user once per run that a font could not be made; may be null.
    explicit FieldPainter(Prompter* prompter = nullptr);

    // Where the cells lie on the picture; fields are laid out again by the caller.
    void setScaling(const CellScaling& scaling) { scaling_ = scaling; }
    const CellScaling& scaling() const { return scaling_; }
    // The field's rectangle on the layout plane, where it is laid out and drawn.
    QRect rectOf(const Field& field) const;

    // Scale, offsets and fonts for the field's rectangle on the picture and display mode.
    void layoutFonts(Field& field);
    // The fonts made by the last layoutFonts of the field (a default set before any).
    const FieldFonts& fontsOf(const Field& field) const;
    void forget(const Field& field);

    void drawField(QPainter& p, const Field& field, const FieldLook& look) const;
    // A field without a meaning: the raised frame and the white line around the background,
    // so that the cells there are to edit can be seen; no text.
    void drawEmpty(QPainter& p, const Field& field, const FieldLook& look) const;

    // The field's rectangle in design pixels, as the grid has it.
    static QRect cellOf(const Field& field);
    static QString captionOf(const Field& field, Language language);
    static QString unitLabelOf(const Field& field, Language language);
    static QString valueOf(const Field& field, const FieldLook& look);

    // The font message is shown once per program run; tests start a new "run".
    static void resetFontNotice();

private:
    void drawNormal(QPainter& p, const Field& f, const FieldFonts& fonts, const FieldLook& look) const;
    void drawSmall(QPainter& p, const Field& f, const FieldFonts& fonts, const FieldLook& look) const;
    void drawFull(QPainter& p, const Field& f, const FieldFonts& fonts, const FieldLook& look) const;
    void noticeFontFailure();

    Prompter* prompter_;
    CellScaling scaling_;
    FieldFonts defaults_;
    std::unordered_map<const Field*, FieldFonts> fonts_;
};

} // namespace korv
