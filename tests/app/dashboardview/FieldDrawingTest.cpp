/*
 * Fields are bound from a small pool, painted into an in-memory image, and then checked by pixel
 * colour, font metrics and computed offsets. Binding lays out a field's fonts and offsets at once,
 * because the pool's hook leads back to the painter. Where a test draws a needle, arrow or strip,
 * the painter draws the field first and the graphics object draws over it, since the other order
 * would cover the figure. Loops that bind a field unbind it before the next round, and the
 * graphics object's memory of a needle or arrow is dropped before that field is used again.
 */
#include "app/dashboardview/CompassNeedle.h"
#include "app/dashboardview/CompassStrip.h"
#include "app/dashboardview/FieldColours.h"
#include "app/dashboardview/FieldFontBuilder.h"
#include "app/dashboardview/FieldGraphics.h"
#include "app/dashboardview/FieldLayout.h"
#include "app/dashboardview/FieldPainter.h"
#include "app/dashboardview/FlatCompass.h"
#include "app/dashboardview/GuidanceArrow.h"
#include "app/support/QtTestApp.h"
#include "dashboard/FieldPool.h"
#include "dashboard/MeaningId.h"
#include "platform/ScriptedPrompter.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace korv {
namespace {

// Closes the loop between pool and painter: the pool knows only the hook interface, and a rebuild
// request ends in layoutFonts. Without it a bound field would have no offsets or fonts for the
// tests to measure.
class PainterHooks : public FieldHooks {
public:
    // Keeps a reference, so the painter must outlive the hooks.
    explicit PainterHooks(FieldPainter& painter) : painter_(painter) {}
    void rebuildFonts(Field& f) override { painter_.layoutFonts(f); }

private:
    FieldPainter& painter_;
};

class FieldDrawingTest : public ::testing::Test {
protected:
    // The Qt application has to exist before fonts are created or measured. The font notice is
    // remembered across painters, so it is reset here; otherwise a failure in an earlier test
    // would silence the one that FontFailureIsToldOncePerRun waits for.
    void SetUp() override {
        test::qtApp();
        FieldPainter::resetFontNotice();
    }

    // Takes the next pool field without a bounds check, so a test may have at most eight in use. A
    // loop that steps next back after unbinding gets the same field again. The cell is left, top,
    // right, bottom, with right and bottom just outside it.
    Field& bind(int32_t meaning, Rect cell, int32_t mode = Field::kNormal) {
        Field& f = pool.field(next++);
        EXPECT_TRUE(pool.bind(f, meaning, cell, nullptr, mode, 33011));
        return f;
    }

    // RGB32 keeps eight bits per channel and no transparency, so a solid colour reads back exactly
    // as painted and can be compared with ==.
    QImage canvas(int w = 240, int h = 320) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(QColor(10, 200, 30)); // a colour no field uses
        return image;
    }

    // The field drawn alone on a fresh canvas.
    QImage drawn(const Field& f, const FieldLook& look = FieldLook{}) {
        QImage image = canvas();
        QPainter p(&image);
        painter.drawField(p, f, look);
        // The painter is still alive at the return, so painting is ended explicitly before the
        // image is handed over.
        p.end();
        return image;
    }

    // Pixels of the colour inside the rectangle.
    static int count(const QImage& image, const QRect& r, const QColor& colour) {
        // Exact match, so smoothed edge pixels are not counted. QRect's right() and bottom() are
        // the last pixels inside, hence <=: a rectangle of 80 x 45 at the origin covers columns 0
        // to 79 and rows 0 to 44.
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += image.pixelColor(x, y) == colour ? 1 : 0;
        return n;
    }

    // Pixels nearer the ink than the background: text is drawn smoothed.
    static int countInk(const QImage& image, const QRect& r, const QColor& ink, const QColor& bg) {
        // Sum of the channel differences. With black ink on grey 192, a pixel of grey 95 is 285
        // from the ink and 291 from the background and counts; grey 96 is 288 from both, and a tie
        // does not count.
        auto distance = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue());
        };
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += distance(c, ink) < distance(c, bg) ? 1 : 0;
            }
        return n;
    }

    // Leaving out the target means there is none to point at, which is different from a target at
    // offset zero.
    static GraphicInputs inputs(double course, std::optional<QPointF> target = std::nullopt) {
        GraphicInputs in;
        in.course = course;
        in.targetOffset = target;
        return in;
    }

    // Looks for pure red in a square around the point: radius 1 gives 3 x 3 pixels, radius 3 gives
    // 7 x 7. The slack allows for how a thin tip is rasterised; the wider squares serve the checks
    // that no red is left.
    static bool redNear(const QImage& image, QPoint at, int radius = 1) {
        return count(image, QRect(at - QPoint(radius, radius), QSize(2 * radius + 1, 2 * radius + 1)),
                     FieldColours::red()) > 0;
    }

    // The order of these members matters: the painter points to the prompter, the hooks to the
    // painter, and the pool is built from the tables and the hooks. Destruction runs in reverse,
    // so the pool goes before what it was given.
    ScriptedPrompter prompter;
    FieldPainter painter{&prompter};
    PainterHooks hooks{painter};
    MeaningTable meanings;
    MeaningDefaults defaults;
    FieldPool pool{8, meanings, defaults, &hooks};
    // Remembers the last needle or arrow of a field so that it can erase it later.
    FieldGraphics graphics;
    std::size_t next = 0;
};

TEST_F(FieldDrawingTest, FrameAndColoursFollowTheMode) {
    for (const bool day : {true, false}) {
        SCOPED_TRACE(day ? "day" : "night");
        Field& f = bind(MeaningId::Speed, {0, 0, 80, 45});
        f.state.valueText = "088.5";
        FieldLook look;
        look.dayMode = day;
        const QImage image = drawn(f, look);
        const QColor bg = FieldColours::background(day);
        const QColor ink = FieldColours::text(day);
        EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 255, 255)) << "raised top-left border";
        EXPECT_EQ(image.pixelColor(79, 44), QColor(0, 0, 0)) << "outer shadow";
        EXPECT_EQ(image.pixelColor(78, 43), QColor(128, 128, 128)) << "inner shadow";
        EXPECT_EQ(image.pixelColor(1, 20), QColor(255, 255, 255)) << "white line on the left";
        EXPECT_EQ(image.pixelColor(40, 1), QColor(255, 255, 255)) << "white line on the top";
        EXPECT_EQ(image.pixelColor(80, 0), QColor(10, 200, 30)) << "nothing outside the cell";
        // Just inside the inner shadow, which lies at column 78 and row 43, the plain background
        // must show.
        EXPECT_EQ(image.pixelColor(76, 41), bg);
        // Value below the caption, caption on top, the unit label at its own place.
        EXPECT_GT(countInk(image, QRect(2, 14, 60, 28), ink, bg), 40) << "value";
        EXPECT_GT(countInk(image, QRect(8, 2, 40, 11), ink, bg), 10) << "caption";
        EXPECT_GT(countInk(image, QRect(63, 15, 14, 26), ink, bg), 5) << "unit label";
        // The caption starts at column 8, so columns 2 to 6 beside it must be empty.
        EXPECT_EQ(countInk(image, QRect(2, 2, 5, 11), ink, bg), 0) << "caption starts at its offset";
        // No other colour than the frame's, the background and anti-aliased ink.
        EXPECT_EQ(count(image, QRect(0, 0, 80, 45), QColor(10, 200, 30)), 0);
        // next is not stepped back here, so the night round binds the second pool field.
        pool.unbind(f);
    }
}

// The mark belongs to the look passed to each drawing, so one bound field serves both rounds
// without a new layout.
TEST_F(FieldDrawingTest, TrackCaptionIsRedWhileGuidanceMarksIt) {
    Field& f = bind(MeaningId::Track, {0, 0, 80, 45});
    f.state.captionEnglish = "Track";
    for (const bool marked : {true, false}) {
        FieldLook look;
        look.trackCaptionRed = marked;
        const QImage image = drawn(f, look);
        int red = 0;
        for (int y = 2; y < 13; ++y)
            for (int x = 8; x < 48; ++x) {
                const QColor c = image.pixelColor(x, y);
                // Smoothed glyph edges mix red with the background, so a pixel counts as red when
                // that channel leads both others by more than 80. Grey and black have equal
                // channels and do not count.
                red += c.red() > c.green() + 80 && c.red() > c.blue() + 80 ? 1 : 0;
            }
        if (marked)
            EXPECT_GT(red, 10);
        else
            EXPECT_EQ(red, 0);
    }
}

// The waypoint shows the names stored in its own state, one per language. The speed field gets its
// caption although the test stores none.
TEST_F(FieldDrawingTest, CaptionOfWaypointComesFromTheFieldState) {
    Field& f = bind(MeaningId::Waypoint, {0, 0, 80, 45});
    f.state.captionEnglish = "Home";
    f.state.captionRussian = "Дом";
    EXPECT_EQ(FieldPainter::captionOf(f, Language::English), QStringLiteral("Home"));
    EXPECT_EQ(FieldPainter::captionOf(f, Language::Russian), QStringLiteral("Дом"));
    Field& g = bind(MeaningId::Speed, {80, 0, 160, 45});
    EXPECT_EQ(FieldPainter::captionOf(g, Language::Russian), QStringLiteral("Скорость"));
}

// Taking the smaller ratio keeps the design inside the cell: 160 x 45 over 80 x 45 gives 2 and 1,
// so the scale is 1. A design of zero width gives 0 instead of a division by zero, and the last
// cell, 10 to 0, has width -10 and is also held at 0.
TEST_F(FieldDrawingTest, ScaleIsTheSmallerRatioAndNeverNegative) {
    const struct {
        Rect cell;
        Rect design;
        double scale;
    } cases[] = {
        {{0, 0, 80, 45}, {0, 0, 80, 45}, 1.0},
        {{0, 0, 160, 45}, {0, 0, 80, 45}, 1.0},
        {{0, 0, 160, 90}, {0, 0, 80, 45}, 2.0},
        {{0, 0, 80, 45}, {0, 0, 160, 45}, 0.5},
        {{0, 0, 80, 90}, {0, 0, 80, 45}, 1.0},
        {{0, 0, 80, 45}, {0, 0, 80, 90}, 0.5},
        {{0, 0, 80, 45}, {0, 0, 0, 45}, 0.0},
        {{10, 0, 0, 45}, {0, 0, 80, 45}, 0.0},
    };
    for (const auto& c : cases) {
        // An unbound field will do, since the scale is worked out from these two rectangles alone,
        // and both are overwritten for each case.
        Field& f = pool.field(7);
        f.cellRect = c.cell;
        f.designRect = c.design;
        EXPECT_DOUBLE_EQ(FieldLayout::scaleFor(f), c.scale)
            << c.cell.width() << "x" << c.cell.height() << " / " << c.design.width();
    }
}

// Above the design size the offsets grow with the scale but keep a fixed margin of 2: valueY is 2
// + 12 x scale (14, 26, 38) and captionX is 2 + 6 x scale (8, 14, 20). Label position and font
// height scale fully, 63 to 126 and 24 to 48. Below scale 1 nothing shrinks: the longitude field
// at half scale keeps 14, 8 and 24.
TEST_F(FieldDrawingTest, OffsetsForNormalAndSmallFields) {
    const struct {
        int32_t meaning;
        Rect cell;
        int valueX, valueY, captionX, captionY, labelX, labelY, valueHeight;
    } cases[] = {
        {MeaningId::Speed, {0, 0, 80, 45}, 2, 14, 8, 2, 63, 15, 24},
        {MeaningId::Speed, {0, 0, 160, 90}, 2, 26, 14, 2, 126, 30, 48},
        {MeaningId::Altitude, {0, 0, 240, 135}, 2, 38, 20, 2, 195, 75, 72},
        {MeaningId::Longitude, {0, 0, 80, 45}, 3, 14, 8, 2, 0, 0, 24}, // below its 160 design
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meaning);
        Field& f = bind(c.meaning, c.cell);
        EXPECT_EQ(f.valueX, c.valueX);
        EXPECT_EQ(f.valueY, c.valueY);
        EXPECT_EQ(f.captionX, c.captionX);
        EXPECT_EQ(f.captionY, c.captionY);
        // A field below its design size shows no label, so the zeros in the longitude row are not
        // compared.
        if (f.scale >= 1.0) {
            EXPECT_EQ(f.labelX, c.labelX);
            EXPECT_EQ(f.labelY, c.labelY);
        }
        EXPECT_EQ(f.scaledValueFontHeight, c.valueHeight);
        pool.unbind(f);
        // Hands the same pool field to the next case.
        --next;
    }
}

// A speed field in a cell of this size has valueY 26 and captionX 14; a button keeps both at the
// margin of 2.
TEST_F(FieldDrawingTest, ButtonsStartTheirTextAtTheTop) {
    Field& f = bind(MeaningId::ExitButton, {0, 0, 160, 90});
    EXPECT_EQ(f.valueY, 2);
    EXPECT_EQ(f.captionX, 2);
    FieldLook look;
    // The face text is supplied by the look, by meaning and language, and not by the field's
    // state.
    look.buttonFace = [](int32_t id, Language) {
        return id == MeaningId::ExitButton ? QStringLiteral("Exit") : QString();
    };
    EXPECT_EQ(FieldPainter::valueOf(f, look), QStringLiteral("Exit"));
}

// A field below its design size shows its value on one line in the small font and no label.
TEST_F(FieldDrawingTest, SmallFieldDrawsOneLineAndNoLabel) {
    Field& f = bind(MeaningId::GpsDate, {0, 0, 80, 45}); // designed 160 wide, label at 82
    ASSERT_DOUBLE_EQ(f.scale, 0.5);
    f.state.valueText = "21-12-2026";
    f.state.unitLabelEnglish = "Monday";
    EXPECT_EQ(painter.fontsOf(f).small.pixelSize(), FieldFontBuilder::pixelSizeFor(13));
    EXPECT_TRUE(painter.fontsOf(f).small.bold());
    const QImage image = drawn(f);
    // Measured at run time, because the line height depends on the font that is installed.
    const int smallLine = QFontMetrics(painter.fontsOf(f).small).height();
    const QColor bg(192, 192, 192);
    EXPECT_GT(countInk(image, QRect(3, 14, 70, smallLine), QColor(0, 0, 0), bg), 20) << "the value";
    // The rectangle starts one pixel below the text line and ends at row 41 whatever the line
    // height: with a line of 16 it covers rows 31 to 41, just short of the bottom frame.
    EXPECT_EQ(countInk(image, QRect(3, 14 + smallLine + 1, 74, 42 - 15 - smallLine), QColor(0, 0, 0), bg), 0)
        << "nothing below the one line";
    // A two-line value stays on one line too.
    f.state.valueText = "12\n34";
    const QImage second = drawn(f);
    EXPECT_EQ(countInk(second, QRect(3, 14 + smallLine + 1, 74, 42 - 15 - smallLine), QColor(0, 0, 0), bg), 0);
}

// Height and digit width are fitted separately: the height is the cell's less 4, the width comes
// from the space beside the label shared among valueChars digits. Cells of 160 x 90 and 240 x 90
// thus get equally high digits of different width.
TEST_F(FieldDrawingTest, FullFieldValueFontFillsTheCell) {
    const struct {
        int32_t meaning;
        Rect cell;
    } cases[] = {
        {MeaningId::Speed, {0, 0, 160, 90}},
        {MeaningId::Speed, {0, 0, 240, 135}},
        {MeaningId::Altitude, {0, 0, 80, 45}},
        {MeaningId::Course, {0, 0, 240, 90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell.width());
        Field& f = bind(c.meaning, c.cell, Field::kFullField);
        ASSERT_EQ(f.displayMode, Field::kFullField);
        EXPECT_EQ(f.valueX, 3);
        EXPECT_EQ(f.valueY, 2);
        const QFontMetrics m(painter.fontsOf(f).value);
        EXPECT_NEAR(m.height(), c.cell.height() - 4, 3);
        // The factor 0.83 leaves room to spare, and the cast drops the fraction. The tolerances
        // below allow for fonts that come only in whole pixel sizes.
        const int width = static_cast<int>((c.cell.width() - f.meaning->labelWidth - 4) * 0.83 /
                                           f.meaning->valueChars);
        EXPECT_NEAR(m.horizontalAdvance(QLatin1Char('0')), width, 2);
        // The value of full length fits on the line.
        const QString full(f.meaning->valueChars, QLatin1Char('8'));
        EXPECT_LE(m.horizontalAdvance(full), c.cell.width() - f.meaning->labelWidth - 5);
        pool.unbind(f);
        --next;
    }
}

TEST_F(FieldDrawingTest, NormalValueOfFiveDigitsFitsAnEightyPixelCell) {
    Field& f = bind(MeaningId::Speed, {0, 0, 80, 45});
    const QFontMetrics m(painter.fontsOf(f).value);
    EXPECT_LE(m.horizontalAdvance(QStringLiteral("888.8")), 80 - 2 - 2);
    // The tighter of the two bounds: with valueX 2 and labelX 63 the text may be at most 61 pixels
    // wide, against 76 for the cell alone.
    EXPECT_LE(m.horizontalAdvance(QStringLiteral("888.8")) + f.valueX, f.labelX)
        << "the value must not run under the unit label";
}

TEST_F(FieldDrawingTest, FontFailureIsToldOncePerRun) {
    // A full field too low for any font.
    Field& f = bind(MeaningId::Speed, {0, 0, 80, 2}, Field::kFullField);
    Field& g = bind(MeaningId::Altitude, {80, 0, 160, 3}, Field::kFullField);
    (void)f;
    (void)g;
    // Binding is enough to cause the warning, since it lays out the fonts. Less the margin of 4,
    // cells 2 and 3 pixels high leave no height for a font, so both fields fail, yet only the
    // first is reported.
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].kind, ScriptedPrompter::Kind::Warning);
    EXPECT_EQ(prompter.shown()[0].text, QStringLiteral("Font creating error"));
}

// North turns against the course. From the centre (40, 45) with an arm of 30, the tip is at x = 40
// - 30 sin(course), y = 45 - 30 cos(course): course 90 gives (10, 45), north on the left of
// someone heading east.
TEST_F(FieldDrawingTest, NeedleTipPointsToNorthRelativeToTheCourse) {
    const struct {
        double course;
        QPoint north;
        QPoint south;
    } cases[] = {
        {0.0, {40, 15}, {40, 75}},
        {90.0, {10, 45}, {70, 45}},
        {180.0, {40, 75}, {40, 15}},
        {270.0, {70, 45}, {10, 45}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.course);
        Field& f = bind(MeaningId::Compass, {0, 0, 80, 90});
        const auto n = CompassNeedle::compute(CompassNeedle::compassCentre(FieldPainter::cellOf(f), f.scale),
                                              f.scale, c.course);
        EXPECT_EQ(n.north, c.north);
        EXPECT_EQ(n.south, c.south);
        QImage image = canvas();
        QPainter p(&image);
        painter.drawField(p, f, FieldLook{});
        // The final argument is true when the field has just been repainted and no old needle is
        // on the picture.
        graphics.draw(p, f, inputs(c.course), true);
        p.end();
        EXPECT_TRUE(redNear(image, c.north)) << "red north tip";
        EXPECT_FALSE(redNear(image, c.south, 3)) << "the south half is not red";
        EXPECT_EQ(image.pixelColor(c.south), QColor(0, 0, 0));
        pool.unbind(f);
        // The next round binds this same field, and the needle remembered for it would otherwise
        // carry over.
        graphics.forget(f);
        --next;
    }
}

TEST_F(FieldDrawingTest, SmallCompassSitsBesideTheCourseText) {
    Field& f = bind(MeaningId::CourseCompass, {0, 0, 80, 45});
    const QPoint centre = CompassNeedle::smallCompassCentre(FieldPainter::cellOf(f), 0.5);
    EXPECT_EQ(centre, QPoint(60, 27));
    // Half scale halves the arm to 15, so the tip is at row 27 - 15 = 12.
    const auto n = CompassNeedle::compute(centre, 0.5, 0.0);
    EXPECT_EQ(n.north, QPoint(60, 12));
}

TEST_F(FieldDrawingTest, NeedleIsErasedAndRedrawnWithoutRepaintingTheField) {
    Field& f = bind(MeaningId::Compass, {0, 0, 80, 90});
    QImage image = canvas();
    QPainter p(&image);
    painter.drawField(p, f, FieldLook{});
    graphics.draw(p, f, inputs(0.0), true);
    ASSERT_TRUE(redNear(image, {40, 15}));
    // With false the field was not repainted, so the old needle must first be painted over from
    // its remembered position.
    graphics.draw(p, f, inputs(90.0), false);
    p.end();
    // Rows 16 to 20 lie within the old north half and well away from the new needle, which runs
    // along row 45.
    EXPECT_FALSE(redNear(image, {40, 18}, 2)) << "the old north half is gone";
    EXPECT_EQ(image.pixelColor(40, 75), QColor(192, 192, 192)) << "the old south tip is gone";
    EXPECT_TRUE(redNear(image, {10, 45})) << "the new needle";
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 255, 255)) << "the frame is untouched";
    EXPECT_EQ(graphics.lastNeedle(f)->north, QPoint(10, 45));
}

// The arrow turns by the target's bearing less the course, 15 pixels from the centre (60, 26). For
// a target due north on course 270 that is 0 - 270, the same as 90, so the tip is on the right at
// (75, 26).
TEST_F(FieldDrawingTest, ArrowPointsAtTheTargetRelativeToTheCourse) {
    const struct {
        double course;
        QPointF offset; // east, north
        QPoint tip;
    } cases[] = {
        {0.0, {100.0, 0.0}, {75, 26}},   // east of a north-going fix: right
        {0.0, {-100.0, 0.0}, {45, 26}},  // west: left
        {0.0, {0.0, 100.0}, {60, 11}},   // ahead: up
        {0.0, {0.0, -100.0}, {60, 41}},  // behind: down
        {90.0, {0.0, 100.0}, {45, 26}},  // north of an east-going fix: left
        {270.0, {0.0, 100.0}, {75, 26}}, // north of a west-going fix: right
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.course << " " << c.offset.x() << "," << c.offset.y());
        Field& f = bind(MeaningId::Waypoint, {0, 0, 80, 45});
        QImage image = canvas();
        QPainter p(&image);
        painter.drawField(p, f, FieldLook{});
        graphics.draw(p, f, inputs(c.course, c.offset), true);
        p.end();
        // Stops here if no arrow was remembered, because the next line dereferences it.
        ASSERT_TRUE(graphics.lastArrow(f));
        EXPECT_EQ(graphics.lastArrow(f)->tip, c.tip);
        EXPECT_TRUE(redNear(image, c.tip)) << "red head at the tip";
        pool.unbind(f);
        graphics.forget(f);
        --next;
    }
}

TEST_F(FieldDrawingTest, ArrowWithoutTargetErasesTheOldOne) {
    Field& f = bind(MeaningId::Waypoint, {0, 0, 80, 45});
    QImage image = canvas();
    QPainter p(&image);
    painter.drawField(p, f, FieldLook{});
    graphics.draw(p, f, inputs(0.0, QPointF(100.0, 0.0)), true);
    ASSERT_TRUE(redNear(image, {75, 26}));
    graphics.draw(p, f, inputs(0.0, std::nullopt), false);
    p.end();
    EXPECT_FALSE(redNear(image, {75, 26}, 2));
    // Without a target the remembered arrow shrinks to the centre point instead of disappearing,
    // so the result can still be dereferenced.
    EXPECT_EQ(graphics.lastArrow(f)->tip, QPoint(60, 26));
}

// The strip has two columns per degree and the marker stands 37 columns into the window, so the
// first column is 2 x course - 37, wrapped into 0 to 719. Course 180 gives 360 - 37 = 323; course
// 0 gives -37, which becomes 683. The course is cut to whole degrees first: 359.9 counts as 359,
// giving 718 - 37 = 681.
TEST_F(FieldDrawingTest, FlatCompassPutsTheCourseUnderTheMarkerAndWraps) {
    const QImage& strip = CompassStrip::strip(true);
    ASSERT_EQ(strip.width(), 720);
    ASSERT_GE(strip.height(), 25);
    const struct {
        double course;
        int firstColumn;
    } cases[] = {
        {0.0, 683},   // runs off the left end
        {10.0, 703},  // still wraps
        {19.0, 1},    // just inside
        {180.0, 323}, // the middle
        {350.0, 663}, // right end inside: 700 + 37 = 737, wraps
        {359.9, 681}, // runs off the right end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.course);
        Field& f = bind(MeaningId::FlatCompass, {0, 0, 80, 45});
        const auto w = FlatCompass::window(FieldPainter::cellOf(f), f.scale, c.course);
        EXPECT_EQ(w.firstColumn, c.firstColumn);
        EXPECT_EQ(w.target.topLeft(), QPoint(3, 15));
        EXPECT_EQ(w.middleX, 3 + 37);
        QImage image = canvas();
        QPainter p(&image);
        painter.drawField(p, f, FieldLook{});
        graphics.draw(p, f, inputs(c.course), true);
        p.end();
        // Above the marker every pixel is the strip's, column for column, wrapping round.
        for (int x = 0; x < w.target.width(); ++x)
            for (int row = 0; row < 18; ++row)
                ASSERT_EQ(image.pixelColor(w.target.left() + x, w.target.top() + row),
                          strip.pixelColor((c.firstColumn + x) % 720, row))
                    << "x " << x << " row " << row;
        // The marker covers the strip from row 18 down, which is why the comparison above stops at
        // row 17.
        EXPECT_EQ(image.pixelColor(w.middleX, w.target.top() + 18), QColor(0, 0, 0)) << "marker";
        pool.unbind(f);
        --next;
    }
}

TEST_F(FieldDrawingTest, NightStripIsLightOnBlack) {
    const QImage& night = CompassStrip::strip(false);
    EXPECT_EQ(night.pixelColor(5, 24), QColor(0, 0, 0));
    EXPECT_EQ(night.pixelColor(0, CompassStrip::kScaleHeight - 1), QColor(255, 255, 255))
        << "the north tick";
    const QImage& day = CompassStrip::strip(true);
    EXPECT_EQ(day.pixelColor(5, 24), QColor(192, 192, 192));
    // South is 180 degrees, at two columns per degree column 360; the north tick is at column 0.
    EXPECT_EQ(day.pixelColor(360, CompassStrip::kScaleHeight - 1), QColor(0, 0, 0)) << "the south tick";
}

} // namespace
} // namespace korv
