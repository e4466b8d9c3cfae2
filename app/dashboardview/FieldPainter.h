#pragma once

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

    // Scale, offsets and fonts for the field's cell and display mode.
    void layoutFonts(Field& field);
    // The fonts made by the last layoutFonts of the field (a default set before any).
    const FieldFonts& fontsOf(const Field& field) const;
    void forget(const Field& field);

    void drawField(QPainter& p, const Field& field, const FieldLook& look) const;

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
    FieldFonts defaults_;
    std::unordered_map<const Field*, FieldFonts> fonts_;
};

} // namespace korv
