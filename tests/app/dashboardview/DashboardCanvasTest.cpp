/*
 * Checks which fields the canvas redraws and what pixels end up in its picture. A test changes the
 * GPS record, then has the model's counters refresh a meaning or lets the polling loop tick; the
 * canvas reacts by painting and by noting the fields it redrew. The tests read that list, the
 * image itself or the rectangles passed to onChanged. The list has to be cleared between steps, or
 * redraws of an earlier step would be counted again. Other tests resize the canvas or change its
 * language or its day mode and compare pixels.
 */
#include "app/dashboardview/DashboardCanvas.h"
#include "app/core/DashboardModel.h"
#include "app/dashboardview/FieldColours.h"
#include "app/files/LayoutFile.h"
#include "app/core/LoopHooks.h"
#include "app/core/PollingLoop.h"
#include "app/support/QtTestApp.h"
#include "dashboard/FieldCommands.h"
#include "dashboard/ManualDeviceClock.h"
#include "dashboard/MeaningId.h"
#include "platform/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace korv {
namespace {

// A poll that always brings the same sentences.
class FixedPoll : public PollSource {
public:
    int32_t flags = 0;
    // Leaves the record untouched and only hands out the flags. The test writes the new values
    // into the record itself before each tick.
    int32_t poll(int32_t& out) override {
        out = flags;
        return kParsed;
    }
    bool replayLoops() const override { return true; }
};

// Lays six fields with known values on a 3 x 7 grid of 80 x 45 cells and draws them once. What a
// test then finds in the redrawn list comes from its own changes.
class DashboardCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApp();
        // The record is filled before the fields are bound and drawn, so the first picture already
        // shows these values and a refresh without a change has nothing to redraw.
        record.position.set(0.9730, 0.6565);
        record.position.setFlag(GeoPoint::kValidBit, true);
        record.fixMode = 3;
        record.satellitesInView = 9;
        record.course = 10.0;
        record.speedKnots = 20.0;
        model.defaults().setHomePosition(record.position);
        const struct {
            int32_t meaning;
            Rect rect;
        } cells[] = {
            {MeaningId::Speed, {0, 0, 80, 45}},        {MeaningId::Altitude, {80, 0, 160, 45}},
            {MeaningId::SatsInView, {160, 0, 240, 45}}, {MeaningId::Compass, {0, 45, 80, 135}},
            {MeaningId::Status, {80, 45, 240, 90}},    {MeaningId::Waypoint, {80, 90, 160, 135}},
        };
        // The fields take their meanings in table order, and the tests rely on these indexes:
        // field 0 is the Speed, field 3 the Compass, and field 6 is the first one left unbound.
        for (std::size_t i = 0; i < std::size(cells); ++i)
            model.pool().bind(model.pool().field(i), cells[i].meaning, cells[i].rect, nullptr, Field::kNormal,
                              FieldCommands::kNoTapAction);
        canvas.renderAll();
        canvas.clearRedrawn();
    }

    // The canvas notes pool indexes; these are turned into meanings and sorted, so the order of
    // drawing does not matter. An expected list must therefore be in ascending order of the
    // meaning ids.
    std::vector<int32_t> redrawnMeanings() {
        std::vector<int32_t> m;
        for (std::size_t i : canvas.redrawn())
            m.push_back(model.pool().field(i).meaningId);
        std::sort(m.begin(), m.end());
        return m;
    }

    // The order of these members counts: the model is built from the record and the clock, the
    // canvas from the model and the prompter. Members are built in the order of declaration and
    // destroyed in reverse.
    GPSInfo record;
    ManualDeviceClock clock{1780000000};
    ScriptedPrompter prompter;
    DashboardModel model{21, record, clock};
    DashboardCanvas canvas{model, GridSize{3, 7}, QSize(240, 315), &prompter};
};

TEST_F(DashboardCanvasTest, ARefreshRedrawsOnlyAFieldWhoseTextChanged) {
    // The speed goes from the 20.0 of SetUp to 22.0, which changes the text. The second refresh
    // finds the same text and draws nothing, so the list is still empty when 30.0 arrives.
    record.speedKnots = 22.0;
    model.counters().refresh(MeaningId::Speed);
    EXPECT_EQ(redrawnMeanings(), std::vector<int32_t>{MeaningId::Speed});
    canvas.clearRedrawn();
    model.counters().refresh(MeaningId::Speed);
    EXPECT_TRUE(canvas.redrawn().empty()) << "the same text is not drawn again";
    record.speedKnots = 30.0;
    model.counters().refresh(MeaningId::Speed);
    EXPECT_EQ(redrawnMeanings(), std::vector<int32_t>{MeaningId::Speed});
}

TEST_F(DashboardCanvasTest, ACourseChangeMovesTheNeedleWithoutRedrawingTheCompass) {
    // This refresh makes sure that a needle has been drawn, since lastNeedle gives an optional
    // result. Clearing the list afterwards leaves only the effect of the course change to be seen.
    model.counters().refresh(MeaningId::Compass);
    canvas.clearRedrawn();
    const Field& compass = model.pool().field(3);
    const auto before = canvas.graphics().lastNeedle(compass);
    ASSERT_TRUE(before);
    record.course = 200.0;
    model.counters().refresh(MeaningId::Compass);
    EXPECT_TRUE(canvas.redrawn().empty());
    const auto after = canvas.graphics().lastNeedle(compass);
    ASSERT_TRUE(after);
    EXPECT_NE(before->north, after->north);
    // A new position in the needle's data is not enough: the picture itself must be red at the new
    // north end, although the compass does not count as redrawn.
    EXPECT_EQ(canvas.image().pixelColor(after->north), FieldColours::red());
}

TEST_F(DashboardCanvasTest, TurningTheNeedleLeavesTheCaptionWhole) {
    model.counters().refresh(MeaningId::Compass);
    const QRect caption(2, 47, 76, 12); // the caption band of the compass at (0, 45)
    const QImage before = canvas.image().copy(caption);
    // Steps of 7.5 from 0 to 352.5 make 48 needle positions around the full circle, so the needle
    // comes close to the caption from both sides.
    for (double course = 0.0; course < 360.0; course += 7.5) {
        record.course = course;
        model.counters().refresh(MeaningId::Compass);
    }
    // Back to the course that SetUp gave, so the caption can be compared with the copy taken
    // before the turn.
    record.course = 10.0;
    model.counters().refresh(MeaningId::Compass);
    EXPECT_EQ(canvas.image().copy(caption), before);
    // And no trace of the old needles is left: the field equals one drawn afresh.
    const QImage turned = canvas.image().copy(0, 45, 80, 90);
    // A full redraw at the same course gives the reference. A pixel that differs from it can only
    // be something the 48 turns left behind.
    canvas.renderAll();
    const QImage fresh = canvas.image().copy(0, 45, 80, 90);
    int traces = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 80; ++x)
            traces += turned.pixelColor(x, y) != fresh.pixelColor(x, y) ? 1 : 0;
    EXPECT_EQ(traces, 0) << "pixels of old needles left";
}

TEST_F(DashboardCanvasTest, ButtonFieldsShowTheirFaceInTheLanguage) {
    Field& button = model.pool().field(6);
    // Puts the button into the third cell of the third row, which the fields of SetUp leave free.
    model.pool().bind(button, MeaningId::ExitButton, {160, 90, 240, 135}, nullptr, Field::kNormal,
                      FieldCommands::kNoTapAction);
    canvas.renderAll();
    const QImage english = canvas.image().copy(160, 90, 80, 45);
    canvas.setLanguage(Language::Russian);
    EXPECT_NE(canvas.image().copy(160, 90, 80, 45), english) << "\"Выход\" instead of \"Exit\"";
    canvas.setLanguage(Language::English);
    // Switching back must give the very same pixels, so nothing of the Russian face remains under
    // the English one.
    EXPECT_EQ(canvas.image().copy(160, 90, 80, 45), english);
}

TEST_F(DashboardCanvasTest, ChangedPartsOfThePictureAreReported) {
    std::vector<QRect> changed;
    canvas.onChanged = [&changed](const QRect& r) { changed.push_back(r); };
    record.speedKnots = 44.0;
    model.counters().refresh(MeaningId::Speed);
    // One changed text must give one report, covering the whole cell of the Speed field and no
    // other field.
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], QRect(0, 0, 80, 45));
}

TEST_F(DashboardCanvasTest, TicksOfTheLoopRedrawWhatTheirSentencesChange) {
    FixedPoll poll;
    LoopHooks hooks;
    // The loop works on the same record and model as the canvas, so a tick takes the whole path
    // from the flags of the poll to the redrawn fields.
    PollingLoop loop(poll, record, model.loopDashboard(), hooks, prompter);
    const struct {
        int32_t flags;
        std::vector<int32_t> expected;
        double speed;
    } cases[] = {
        {0x08, {}, 20.0},                                  // GSV, nothing new in view
        {0x10, {MeaningId::Speed, MeaningId::Waypoint}, 25.0}, // RMC with a new speed
        {0x10, {}, 25.0},                                  // the same fix again
    };
    // The first tick runs with flags 0, before the cases. Whatever it redraws is cleared and does
    // not count towards the first case.
    loop.tick();
    canvas.clearRedrawn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        record.speedKnots = c.speed;
        // Only the second case moves the position, by 0.00001 in latitude, because its Waypoint
        // field is expected to change as well. The third case repeats speed and position, so the
        // same flags must redraw nothing.
        if (c.flags == 0x10 && c.speed == 25.0 && !c.expected.empty())
            record.position.set(record.position.latitude.value + 0.00001, record.position.longitude.value);
        poll.flags = c.flags;
        loop.tick();
        EXPECT_EQ(redrawnMeanings(), c.expected);
        canvas.clearRedrawn();
    }
    // The flags are those of the first case, which redrew nothing. Now the count goes from 9 to
    // 11, so it is the changed value and not the arrival of the sentence that causes the redraw.
    record.satellitesInView = 11;
    poll.flags = 0x08;
    loop.tick();
    EXPECT_EQ(redrawnMeanings(), std::vector<int32_t>{MeaningId::SatsInView});
}

TEST_F(DashboardCanvasTest, NightModeRepaintsEverythingInNightColours) {
    canvas.setDayMode(false);
    // Six is the number of fields bound in SetUp; the unbound fields of the pool do not appear in
    // the list.
    EXPECT_EQ(canvas.redrawn().size(), 6u);
    EXPECT_EQ(canvas.image().pixelColor(40, 40), FieldColours::background(false));
}


// The rows of a box of the picture that hold text (dark pixels), first and last; -1 for none.
std::pair<int, int> inkRows(const QImage& image, const QRect& box) {
    int first = -1, last = -1;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.pixelColor(x, y).lightness() < 80) {
                // The first row is set once, while the last one moves down with each row that
                // holds a dark pixel. Dark pixels in rows 5 to 9 give {5, 9}.
                if (first < 0)
                    first = y;
                last = y;
                // One dark pixel settles the row. This leaves only the loop over x, and the search
                // goes on with the next row.
                break;
            }
    return {first, last};
}

TEST_F(DashboardCanvasTest, WithoutDataTheSpeedIsDrawnAsDashesAndTheStatusSaysWhy) {
    const QRect speedValue(3, 15, 58, 28);   // the Speed field's value, left of its unit label
    const QRect statusValue(83, 60, 150, 28); // the Status field's value below its caption
    // With a fix mode the Status field would show its text, and the later check for the notice
    // could not tell the two apart.
    record.fixMode = 0; // no fix mode: the Status field has no text of its own
    model.counters().refresh(MeaningId::Status);
    const auto [digitsTop, digitsBottom] = inkRows(canvas.image(), speedValue);
    ASSERT_GE(digitsBottom - digitsTop, 10) << "digits are drawn";
    // The value area must be empty before the notice is set, otherwise ink found there later would
    // prove nothing.
    ASSERT_EQ(inkRows(canvas.image(), statusValue).first, -1);

    // The notice alone changes no picture; the two refreshes below bring it to the fields.
    model.formatter().setNoData(NoDataNotice{"No data", "Нет данных"});
    model.counters().refresh(MeaningId::Speed);
    model.counters().refresh(MeaningId::Status);
    const auto [dashesTop, dashesBottom] = inkRows(canvas.image(), speedValue);
    ASSERT_GE(dashesTop, 0) << "the dashes are drawn";
    // Dashes are much lower than digits. If the digits span 20 rows, for example, the dashes must
    // span fewer than 10, so a single digit left among them would break the limit.
    EXPECT_LT(2 * (dashesBottom - dashesTop), digitsBottom - digitsTop) << "only dashes and a point, no digit";
    EXPECT_GE(inkRows(canvas.image(), statusValue).first, 0) << "the Status field says why";

    // Data again: the digits return and the Status field is the fix mode's.
    model.formatter().setNoData(std::nullopt);
    model.counters().refresh(MeaningId::Speed);
    model.counters().refresh(MeaningId::Status);
    // The speed itself never changed, so the digits must return to exactly the rows they filled
    // before.
    EXPECT_EQ(inkRows(canvas.image(), speedValue), std::make_pair(digitsTop, digitsBottom));
    EXPECT_EQ(inkRows(canvas.image(), statusValue).first, -1);
}

// The frame pixels of a field at its rectangle on the picture: the light line at the top and
// left, the dark edge at the bottom and right.
void expectFrame(const QImage& image, const QRect& r, const char* what) {
    // Takes the middle of each side and so stays clear of the corners, where light and dark lines
    // meet. The last check looks one pixel further in on the left, where the light line must still
    // go on.
    EXPECT_EQ(image.pixelColor(r.left() + r.width() / 2, r.top()), FieldColours::frameLight()) << what;
    EXPECT_EQ(image.pixelColor(r.left(), r.top() + r.height() / 2), FieldColours::frameLight()) << what;
    EXPECT_EQ(image.pixelColor(r.left() + r.width() / 2, r.bottom()), FieldColours::frameDarkShadow()) << what;
    EXPECT_EQ(image.pixelColor(r.right(), r.top() + r.height() / 2), FieldColours::frameDarkShadow()) << what;
    EXPECT_EQ(image.pixelColor(r.left() + 1, r.top() + r.height() / 2), FieldColours::frameLight())
        << what << ": the white line";
}

TEST_F(DashboardCanvasTest, EmptyFieldsAreDrawnAsEmptyFrames) {
    // The count comes to 6: the one Speed field plus the five others bound in SetUp. The free
    // cells are filled with fields after these.
    LayoutFile::fillFreeCells(model.pool(), GridSize{3, 7}, std::size(model.pool().fieldsOf(MeaningId::Speed)) + 5);
    canvas.renderAll();
    const Field* empty = nullptr;
    // Stops at the first field that is in use but has no meaning. Spare fields are passed over, as
    // they have no place on the grid.
    for (std::size_t i = 0; i < model.pool().size() && !empty; ++i)
        if (!model.pool().field(i).isSpare() && !model.pool().field(i).hasMeaning())
            empty = &model.pool().field(i);
    ASSERT_TRUE(empty);
    const QRect r = canvas.painter().rectOf(*empty);
    expectFrame(canvas.image(), r, "empty field");
    EXPECT_EQ(canvas.image().pixelColor(r.center()), FieldColours::background(true)) << "no text";
}

// The grid keeps its 3 x 7 cells whatever the client: stretched where the client is larger,
// squeezed where it is smaller, always reaching the client's right and bottom edges.
TEST_F(DashboardCanvasTest, TheGridFillsAClientOfAnySize) {
    LayoutFile::fillFreeCells(model.pool(), GridSize{3, 7}, 6);
    // The text scale follows the smaller of the two ratios. For 1280 x 774 the width would allow
    // 5.33, but the height only 774 / 315 = 2.46. At 240 x 294 the scale stays 1.0, because the
    // layout plane is not made smaller than the grid.
    const struct {
        QSize client;
        double speedScale; // the Speed field's text scale on the layout plane
    } cases[] = {{{240, 315}, 1.0}, {{1280, 774}, 774.0 / 315.0}, {{240, 294}, 1.0}, {{800, 454}, 454.0 / 315.0}};
    for (const auto& c : cases) {
        // One canvas goes through all the sizes in turn, so each size also has to replace what the
        // one before it left.
        canvas.resize(c.client, 1.0);
        const QImage& image = canvas.image();
        ASSERT_EQ(image.size(), c.client);
        const Field& speed = model.pool().field(0);
        EXPECT_NEAR(speed.scale, c.speedScale, 0.03) << c.client.width() << "x" << c.client.height();
        // The last column and row end at the client's edges (the dark edge of their frames).
        for (int y : {c.client.height() / 3, c.client.height() - 10})
            EXPECT_EQ(image.pixelColor(c.client.width() - 1, y), FieldColours::frameDarkShadow())
                << c.client.width() << "x" << c.client.height() << " right edge at " << y;
        for (int x : {c.client.width() / 5, c.client.width() - 10})
            EXPECT_EQ(image.pixelColor(x, c.client.height() - 1), FieldColours::frameDarkShadow())
                << c.client.width() << "x" << c.client.height() << " bottom edge at " << x;
        // Every cell is as wide and as high as the others, to a pixel.
        for (std::size_t i = 0; i < model.pool().size(); ++i) {
            const Field& f = model.pool().field(i);
            if (f.isSpare())
                continue;
            // The painter's rectangle lies on the layout plane. Only toScreen brings it to client
            // pixels, which matters where the grid is squeezed, as at 240 x 294.
            const QRect r = canvas.scaling().toScreen(canvas.painter().rectOf(f));
            // Fields that cover several cells are measured per cell. The Status field is 160 wide
            // and counts as 2 columns, the Compass is 90 high and counts as 2 rows.
            const double columns = f.cellRect.width() / 80.0, rows = f.cellRect.height() / 45.0;
            EXPECT_NEAR(r.width() / columns, c.client.width() / 3.0, 1.5);
            EXPECT_NEAR(r.height() / rows, c.client.height() / 7.0, 1.5);
        }
    }
}

TEST_F(DashboardCanvasTest, AtTwiceThePixelRatioThePictureIsDrawnAtTwiceTheResolution) {
    canvas.resize(QSize(240, 315), 2.0);
    const QImage& image = canvas.image();
    ASSERT_EQ(image.size(), QSize(480, 630));
    // The frame's light lines cover the first device columns, and the Speed field's text is
    // drawn at twice the height.
    for (int x : {0, 1, 2})
        EXPECT_EQ(image.pixelColor(x, 40), FieldColours::frameLight()) << x;
    // This box is (3, 15, 58, 28) with every number doubled, the same area that is measured in the
    // single picture below.
    const auto [top, bottom] = inkRows(image, QRect(6, 30, 116, 56));
    QImage single;
    {
        // A second canvas draws the same model at the plain pixel ratio. It lives only in this
        // block; its picture is kept in the variable outside.
        DashboardCanvas once{model, GridSize{3, 7}, QSize(240, 315), &prompter};
        once.renderAll();
        single = once.image();
    }
    const auto [top1, bottom1] = inkRows(single, QRect(3, 15, 58, 28));
    // The text must be about twice as high, within 3 pixels to allow for the rounding of glyph
    // edges.
    EXPECT_NEAR(bottom - top, 2 * (bottom1 - top1), 3);
    // Not the single picture blown up: its text has details of its own pixels.
    single.setDevicePixelRatio(1.0);
    QImage drawn = image.copy(6, 30, 116, 56);
    drawn.setDevicePixelRatio(1.0);
    // Scaling the small picture from 240 x 315 to 480 x 630 only repeats its pixels. Text drawn at
    // the higher resolution must differ from that.
    EXPECT_NE(drawn, single.scaled(480, 630).copy(6, 30, 116, 56));
}

} // namespace
} // namespace korv
