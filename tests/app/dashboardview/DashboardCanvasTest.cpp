#include "app/dashboardview/DashboardCanvas.h"
#include "app/core/DashboardModel.h"
#include "app/dashboardview/FieldColours.h"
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
    int32_t poll(int32_t& out) override {
        out = flags;
        return kParsed;
    }
    bool replayLoops() const override { return true; }
};

class DashboardCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApp();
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
        for (std::size_t i = 0; i < std::size(cells); ++i)
            model.pool().bind(model.pool().field(i), cells[i].meaning, cells[i].rect, nullptr, Field::kNormal,
                              FieldCommands::kNoTapAction);
        canvas.renderAll();
        canvas.clearRedrawn();
    }

    std::vector<int32_t> redrawnMeanings() {
        std::vector<int32_t> m;
        for (std::size_t i : canvas.redrawn())
            m.push_back(model.pool().field(i).meaningId);
        std::sort(m.begin(), m.end());
        return m;
    }

    GPSInfo record;
    ManualDeviceClock clock{1780000000};
    ScriptedPrompter prompter;
    DashboardModel model{21, record, clock};
    DashboardCanvas canvas{model, GridSize{3, 7}, QSize(240, 315), &prompter};
};

TEST_F(DashboardCanvasTest, ARefreshRedrawsOnlyAFieldWhoseTextChanged) {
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
    EXPECT_EQ(canvas.image().pixelColor(after->north), FieldColours::red());
}

TEST_F(DashboardCanvasTest, TurningTheNeedleLeavesTheCaptionWhole) {
    model.counters().refresh(MeaningId::Compass);
    const QRect caption(2, 47, 76, 12); // the caption band of the compass at (0, 45)
    const QImage before = canvas.image().copy(caption);
    for (double course = 0.0; course < 360.0; course += 7.5) {
        record.course = course;
        model.counters().refresh(MeaningId::Compass);
    }
    record.course = 10.0;
    model.counters().refresh(MeaningId::Compass);
    EXPECT_EQ(canvas.image().copy(caption), before);
    // And no trace of the old needles is left: the field equals one drawn afresh.
    const QImage turned = canvas.image().copy(0, 45, 80, 90);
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
    model.pool().bind(button, MeaningId::ExitButton, {160, 90, 240, 135}, nullptr, Field::kNormal,
                      FieldCommands::kNoTapAction);
    canvas.renderAll();
    const QImage english = canvas.image().copy(160, 90, 80, 45);
    canvas.setLanguage(Language::Russian);
    EXPECT_NE(canvas.image().copy(160, 90, 80, 45), english) << "\"Выход\" instead of \"Exit\"";
    canvas.setLanguage(Language::English);
    EXPECT_EQ(canvas.image().copy(160, 90, 80, 45), english);
}

TEST_F(DashboardCanvasTest, ChangedPartsOfThePictureAreReported) {
    std::vector<QRect> changed;
    canvas.onChanged = [&changed](const QRect& r) { changed.push_back(r); };
    record.speedKnots = 44.0;
    model.counters().refresh(MeaningId::Speed);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], QRect(0, 0, 80, 45));
}

TEST_F(DashboardCanvasTest, TicksOfTheLoopRedrawWhatTheirSentencesChange) {
    FixedPoll poll;
    LoopHooks hooks;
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
    loop.tick();
    canvas.clearRedrawn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        record.speedKnots = c.speed;
        if (c.flags == 0x10 && c.speed == 25.0 && !c.expected.empty())
            record.position.set(record.position.latitude.value + 0.00001, record.position.longitude.value);
        poll.flags = c.flags;
        loop.tick();
        EXPECT_EQ(redrawnMeanings(), c.expected);
        canvas.clearRedrawn();
    }
    record.satellitesInView = 11;
    poll.flags = 0x08;
    loop.tick();
    EXPECT_EQ(redrawnMeanings(), std::vector<int32_t>{MeaningId::SatsInView});
}

TEST_F(DashboardCanvasTest, NightModeRepaintsEverythingInNightColours) {
    canvas.setDayMode(false);
    EXPECT_EQ(canvas.redrawn().size(), 6u);
    EXPECT_EQ(canvas.image().pixelColor(40, 40), FieldColours::background(false));
}

} // namespace
} // namespace korv
