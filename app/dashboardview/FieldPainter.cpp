/*
 * Draws a field in layers: background, optional edge highlight, raised frame, then the texts,
 * arranged by display mode and scale. layoutFonts has to run before a field is drawn, and again
 * when its cell, its mode or the scaling changes. It writes scale and offsets into the Field and
 * keeps the fonts in a map keyed by the field's address; the const drawing methods only read both.
 * The texts come from the field's state, its names or its Meaning, depending on the meaning id.
 */
#include "app/dashboardview/FieldPainter.h"

#include "app/dashboardview/FieldColours.h"
#include "app/dashboardview/FieldFontBuilder.h"
#include "app/dashboardview/FieldLayout.h"
#include "dashboard/Field.h"
#include "dashboard/Meaning.h"
#include "dashboard/MeaningId.h"
#include "platform/Prompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>

namespace korv {

namespace {

// Shared by all painters of the process, so a second painter does not repeat the message.
bool fontNoticeShown = false;

// Meanings whose unit label is read from the field's state; the others show the fixed label of
// their Meaning.
constexpr std::array<int32_t, 17> kStateLabelMeanings = {0,  1,  7,  11, 13, 14, 15, 18, 19,
                                                         22, 25, 26, 27, 28, 38, 44, 53};
// Meanings that show the constant emptyValueText of their Meaning and ignore the state's value
// text.
constexpr std::array<int32_t, 4> kEmptyValueMeanings = {12, 39, 41, 42};

template <std::size_t N>
bool among(const std::array<int32_t, N>& list, int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

QString pick(Language language, const std::string& english, const std::string& russian) {
    return QString::fromStdString(language == Language::Russian ? russian : english);
}

// A name in one language is enough, and it keeps valueOf from asking for a button face.
bool hasNames(const Field& f) { return !f.nameEnglish.empty() || !f.nameRussian.empty(); }

// The handheld's raised frame: the inner raised border on the top and left, the raised edge
// (two shades) on the bottom and right, then a white line just inside the top and left.
void drawFrame(QPainter& p, const QRect& r) {
    // QRect's right() and bottom() are the last pixels inside. In a cell of 10 by 10 at 0,0 the
    // light edge stops at 8, the dark one runs along 9 and the softer shadow along 8.
    p.setPen(FieldColours::frameLight());
    p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    p.setPen(FieldColours::frameDarkShadow());
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.setPen(FieldColours::frameShadow());
    p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
    p.setPen(FieldColours::frameLight());
    // With top 0 and height 10 this is row 7, just above the shadow line on row 8.
    const int bottom = r.top() + r.height() - 3; // the rectangle's exclusive bottom - 3
    p.drawLine(r.left() + 1, bottom, r.left() + 1, r.top() + 1);
    p.drawLine(r.left() + 1, r.top() + 1, r.left() + r.width() - 2, r.top() + 1);
}

// The box from an offset inside the cell to 2 pixels before its right and bottom edges.
QRect textBox(const QRect& cell, int x, int y, int rightInset = 2) {
    // A QRect made from two points includes both corners, hence the further 1. A cell 100 wide and
    // 50 high at 0,0 with offset 5,4 gives columns 5 to 97 and rows 4 to 47.
    return QRect(QPoint(cell.left() + x, cell.top() + y),
                 QPoint(cell.left() + cell.width() - rightInset - 1, cell.top() + cell.height() - 3));
}

// A value text longer than its meaning was made for (the Status field saying why no data come)
// is drawn smaller, as far as needed for all of it to be seen in the box.
QFont fittedFont(const QFont& font, const QRect& box, const QString& text, std::size_t madeFor) {
    // A madeFor of 0 means no length is known, and the font stays as it is.
    if (madeFor == 0 || static_cast<std::size_t>(text.size()) <= madeFor)
        return font;
    constexpr int kSmallest = 6;
    QFont fitted = font;
    // Sizes are tried downwards one pixel at a time, so the largest that fits wins; 6 is taken
    // without a test, even if the text overflows.
    for (int size = font.pixelSize(); size > kSmallest; --size) {
        fitted.setPixelSize(size);
        // Measured with the flags the callers draw with, so the line breaks agree. The width test
        // catches a single word too long to be wrapped.
        const QRect needed = QFontMetrics(fitted).boundingRect(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        if (needed.height() <= box.height() && needed.width() <= box.width())
            return fitted;
    }
    fitted.setPixelSize(kSmallest);
    return fitted;
}

std::size_t madeForChars(const Field& f) {
    // A missing meaning or a negative count becomes 0, which turns the shrinking off.
    return f.meaning ? static_cast<std::size_t>(std::max(f.meaning->valueChars, 0)) : 0;
}

} // namespace

FieldPainter::FieldPainter(Prompter* prompter) : prompter_(prompter) {
    defaults_.value = FieldFontBuilder::font({Field::kEmptyValueFontHeight, 0, true});
    defaults_.caption = FieldFontBuilder::font({Field::kEmptyCaptionFontHeight, 0, false});
    defaults_.small = FieldFontBuilder::font({0, 0, true});
}

void FieldPainter::resetFontNotice() { fontNoticeShown = false; }

void FieldPainter::noticeFontFailure() {
    // The flag is set before warn, so a layout started while the message is up cannot raise it
    // twice. Without a prompter the one notice is used up silently.
    if (fontNoticeShown)
        return;
    fontNoticeShown = true;
    if (prompter_)
        prompter_->warn(StringCatalogue::text(str::ProgramCaption),
                        StringCatalogue::text(str::FontCreatingError));
}

void FieldPainter::layoutFonts(Field& f) {
    const QRect r = rectOf(f);
    // Besides returning the font specs, this changes f: drawField relies on the scale and offsets
    // stored here.
    const FieldFontSpecs wanted = FieldLayout::apply(f, CellPixels{r.width(), r.height()});
    bool ok = true;
    FieldFonts fonts;
    // All three fonts are built even if one spec is unusable, so the field gets a complete set,
    // and several failures still lead to one notice.
    for (auto [request, font] : {std::pair{&wanted.value, &fonts.value},
                              std::pair{&wanted.caption, &fonts.caption},
                              std::pair{&wanted.small, &fonts.small}}) {
        if (!FieldFontBuilder::usable(*request))
            ok = false;
        *font = FieldFontBuilder::font(*request);
    }
    if (!ok)
        noticeFontFailure();
    fonts_[&f] = fonts;
}

// The reference survives layouts of other fields, since an unordered_map does not move its
// elements, but not a forget of this field.
const FieldFonts& FieldPainter::fontsOf(const Field& f) const {
    const auto found = fonts_.find(&f);
    return found == fonts_.end() ? defaults_ : found->second;
}

// Call this before a field goes away: a new field at the same address would otherwise be drawn
// with the old fonts until it is laid out.
void FieldPainter::forget(const Field& f) { fonts_.erase(&f); }

QRect FieldPainter::rectOf(const Field& f) const { return scaling_.toLayout(f.cellRect); }

QRect FieldPainter::cellOf(const Field& f) {
    return QRect(f.cellRect.left, f.cellRect.top, f.cellRect.width(), f.cellRect.height());
}

QString FieldPainter::captionOf(const Field& f, Language language) {
    // These meanings carry their caption in the field's state; drawSmall does not come through
    // here and shows the plain names for them too.
    switch (f.meaningId) {
    case MeaningId::TravelTime:
    case MeaningId::Waypoint:
    case MeaningId::UnionInformation:
    case MeaningId::Track:
        return pick(language, f.state.captionEnglish, f.state.captionRussian);
    default:
        return pick(language, f.nameEnglish, f.nameRussian);
    }
}

QString FieldPainter::unitLabelOf(const Field& f, Language language) {
    if (among(kStateLabelMeanings, f.meaningId))
        return pick(language, f.state.unitLabelEnglish, f.state.unitLabelRussian);
    return f.meaning ? pick(language, f.meaning->fixedLabelEnglish, f.meaning->fixedLabelRussian)
                     : QString();
}

QString FieldPainter::valueOf(const Field& f, const FieldLook& look) {
    // The listed meanings are read through f.meaning, which must be set for them.
    if (among(kEmptyValueMeanings, f.meaningId))
        return QString::fromStdString(f.meaning->emptyValueText);
    if (!hasNames(f) && look.buttonFace) {
        const QString face = look.buttonFace(f.meaningId, look.language);
        if (!face.isEmpty())
            return face;
    }
    return QString::fromStdString(f.state.valueText);
}

void FieldPainter::drawField(QPainter& p, const Field& f, const FieldLook& look) const {
    if (f.isSpare() || !f.hasMeaning())
        return;
    const QRect cell = rectOf(f);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // Only the inside is filled, because drawFrame covers the two outer pixels on each side.
    p.fillRect(cell.adjusted(2, 2, -2, -2), FieldColours::background(look.dayMode));
    // Painted before the frame, so the frame stays visible across the highlighted strip.
    if (look.edgeHighlight)
        p.fillRect(*look.edgeHighlight, FieldColours::edgeHighlight());
    drawFrame(p, cell);
    if (f.scale > 0.0) {
        // Opaque mode also fills the ground behind the letters, so where boxes overlap, a text
        // drawn later covers an earlier one.
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(FieldColours::background(look.dayMode));
        p.setPen(FieldColours::text(look.dayMode));
        const FieldFonts& fonts = fontsOf(f);
        // Full mode goes before size. Otherwise a scale of exactly 1.0 still gets the unit label,
        // while 0.99 shows only value and name.
        if (f.displayMode == Field::kFullField)
            drawFull(p, f, fonts, look);
        else if (f.scale >= 1.0)
            drawNormal(p, f, fonts, look);
        else
            drawSmall(p, f, fonts, look);
    }
    p.restore();
}

void FieldPainter::drawEmpty(QPainter& p, const Field& f, const FieldLook& look) const {
    if (f.isSpare())
        return;
    const QRect cell = rectOf(f);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(cell, FieldColours::background(look.dayMode));
    if (look.edgeHighlight)
        p.fillRect(*look.edgeHighlight, FieldColours::edgeHighlight());
    drawFrame(p, cell);
    p.restore();
}

void FieldPainter::drawNormal(QPainter& p, const Field& f, const FieldFonts& fonts,
                              const FieldLook& look) const {
    const QRect cell = rectOf(f);
    const QRect valueBox = textBox(cell, f.valueX, f.valueY);
    const QString value = valueOf(f, look);
    p.setFont(fittedFont(fonts.value, valueBox, value, madeForChars(f)));
    p.drawText(valueBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, value);

    p.setFont(fonts.caption);
    const bool red = f.meaningId == MeaningId::Track && look.trackCaptionRed;
    p.setPen(red ? FieldColours::red() : FieldColours::text(look.dayMode));
    p.drawText(textBox(cell, f.captionX, f.captionY), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               captionOf(f, look.language));
    // Without this the unit label under a red Track caption would be red as well. It also keeps
    // the caption's font.
    p.setPen(FieldColours::text(look.dayMode));

    const QString label = unitLabelOf(f, look.language);
    if (!label.isEmpty())
        p.drawText(textBox(cell, f.labelX, f.labelY), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   label);
}

void FieldPainter::drawSmall(QPainter& p, const Field& f, const FieldFonts& fonts,
                             const FieldLook& look) const {
    const QRect cell = rectOf(f);
    const QRect valueBox = textBox(cell, f.valueX, f.valueY);
    const QString value = valueOf(f, look);
    const std::size_t madeFor = madeForChars(f);
    // With a valueChars of 5, "12.50" stays on one line in the small font; a sixth character
    // switches to wrapping and to shrinking as needed.
    if (madeFor > 0 && static_cast<std::size_t>(value.size()) > madeFor) {
        p.setFont(fittedFont(fonts.small, valueBox, value, madeFor));
        p.drawText(valueBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, value);
    } else {
        p.setFont(fonts.small);
        p.drawText(valueBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, value);
    }
    p.setFont(fonts.caption);
    p.drawText(textBox(cell, f.captionX, f.captionY), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               pick(look.language, f.nameEnglish, f.nameRussian));
}

void FieldPainter::drawFull(QPainter& p, const Field& f, const FieldFonts& fonts,
                            const FieldLook& look) const {
    const QRect cell = rectOf(f);
    p.setFont(fonts.value);
    // The right inset keeps labelWidth free: a cell 200 wide at 0 with a labelWidth of 30 ends its
    // text at column 167. Neither caption nor unit label is drawn in this mode.
    p.drawText(textBox(cell, f.valueX, f.valueY, f.meaning->labelWidth + 2),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, valueOf(f, look));
}

} // namespace korv
