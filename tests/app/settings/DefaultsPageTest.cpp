// The Defaults page: the three lists, the entry each current value selects (the first not less
// than it, else the last), what Ok and Apply store, and that only fields bound afterwards
// receive the new defaults.

#include "app/settings/DefaultsPage.h"
#include "app/core/DashboardModel.h"
#include "app/settings/DefaultsPageModel.h"
#include "dashboard/ManualDeviceClock.h"
#include "dashboard/MeaningDefaults.h"
#include "dashboard/MeaningId.h"

#include "app/support/PageTestSupport.h"

#include <gtest/gtest.h>

namespace {

using korv::DefaultsPageModel;
using korv::MeaningDefaults;
using L = korv::CounterLayout;

// A negative index turns into a huge size_t, and at() throws for it, so a model that selects
// nothing fails the test instead of reading outside the list.
int32_t selected(const std::vector<int32_t>& list, int index) { return list.at(static_cast<std::size_t>(index)); }

// The order matters as much as the values: the page takes the first entry not less than the
// current value, which is the nearest one above only while the lists ascend.
TEST(DefaultsPage, Lists) {
    EXPECT_EQ(DefaultsPageModel::restMinutes(), (std::vector<int32_t>{5, 10, 20, 30, 40, 50, 60, 90, 120, 180, 240}));
    EXPECT_EQ(DefaultsPageModel::travelMetres(),
              (std::vector<int32_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 120, 150, 200, 250, 300, 350, 400, 402,
                                    500, 800, 1000}));
    EXPECT_EQ(DefaultsPageModel::accelKmh(),
              (std::vector<int32_t>{20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 170, 180,
                                    190, 200, 220, 250}));
}

// Each row sets the three values together and checks the three lists independently, so one row can
// cover unrelated edges.
TEST(DefaultsPage, TheCurrentValueSelectsTheFirstEntryNotLessElseTheLast) {
    struct Case {
        double travelMetres;
        int32_t travelShown;
        int32_t restSeconds;
        int32_t restShown;
        double accelKmh;
        int32_t accelShown;
    };
    // Above the list the last entry is shown: 1001 m gives 1000, and 14460 s, which is 241
    // minutes, gives 240. Zero and negative values give the first. 400.4 m shows 400 and not 402,
    // so metres become whole before the search, while 403 m moves on to 500.
    const Case cases[] = {
        {402.0, 402, 1800, 30, 100.0, 100},
        {401.0, 402, 1799, 30, 99.6, 100}, // 1799 s is 29 minutes
        {400.4, 400, 60, 5, 20.0, 20},
        {403.0, 500, 0, 5, 0.0, 20},
        {1000.0, 1000, 14400, 240, 250.0, 250},
        {1001.0, 1000, 14460, 240, 251.0, 250},
        {50000.0, 1000, 1000000, 240, 1.0e6, 250},
        {0.0, 10, -60, 5, -5.0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.travelMetres);
        MeaningDefaults d;
        // The defaults keep distance and speed in their own stored units, so the row's metres and
        // km/h are divided back. The rest threshold is stored in seconds and needs no factor.
        d.travelTarget = c.travelMetres / DefaultsPageModel::kMilesToMetres;
        d.restThreshold = c.restSeconds;
        d.accelTarget = c.accelKmh / DefaultsPageModel::kKnotsToKmh;
        DefaultsPageModel m(d, nullptr);
        EXPECT_EQ(selected(DefaultsPageModel::travelMetres(), m.travelIndex()), c.travelShown);
        EXPECT_EQ(selected(DefaultsPageModel::restMinutes(), m.restIndex()), c.restShown);
        EXPECT_EQ(selected(DefaultsPageModel::accelKmh(), m.accelIndex()), c.accelShown);
    }
}

// Freshly built defaults hold 1800 s of rest and a travel target of 0.21708, which is 402 times
// 0.00054.
TEST(DefaultsPage, FirstStartDefaultsShowAQuarterMileThirtyMinutesAndAHundred) {
    MeaningDefaults d;
    DefaultsPageModel m(d, nullptr);
    EXPECT_EQ(selected(DefaultsPageModel::travelMetres(), m.travelIndex()), 402);
    EXPECT_EQ(selected(DefaultsPageModel::restMinutes(), m.restIndex()), 30);
    EXPECT_EQ(selected(DefaultsPageModel::accelKmh(), m.accelIndex()), 100);
}

// The choices wait in the model: the defaults still hold 1800 s until accept writes all three.
TEST(DefaultsPage, OkStoresTheChosenValuesAndMarksTheSettings) {
    MeaningDefaults d;
    int marks = 0;
    DefaultsPageModel m(d, [&marks] { ++marks; });
    m.chooseRest(0);    // 5 minutes
    m.chooseTravel(20); // 1000 m
    m.chooseAccel(22);  // 250 km/h
    // Index 99 is cut back to the last entry, so the speed stays at 250 km/h and is stored as 250
    // * 0.54 = 135.
    m.chooseAccel(99);  // beyond the list: the last
    EXPECT_EQ(d.restThreshold, 1800) << "nothing before Ok";
    m.accept();
    EXPECT_EQ(d.restThreshold, 300);
    EXPECT_DOUBLE_EQ(d.travelTarget, 1000 * 0.00054);
    EXPECT_DOUBLE_EQ(d.accelTarget, 250 * 0.54);
    // Three stored values make one mark, not three.
    EXPECT_EQ(marks, 1);
}

// Binding copies the thresholds into the field's counter area, so a later change of the defaults
// does not reach a field that is already bound.
TEST(DefaultsPage, ChangedDefaultsReachOnlyFieldsBoundAfterwards) {
    GPSInfo record;
    korv::ManualDeviceClock clock;
    korv::DashboardModel dashboard(4, record, clock);
    korv::FieldPool& pool = dashboard.pool();
    // Binds a cell with the same rectangle, size and style each time, so that the meaning and the
    // moment of binding are the only differences.
    auto bind = [&](std::size_t i, int32_t meaning) -> korv::Field& {
        korv::Field& f = pool.field(i);
        pool.bind(f, meaning, korv::Rect{0, 0, 80, 45}, nullptr, korv::Field::kNormal, 33011);
        return f;
    };
    korv::Field& oldStops = bind(0, korv::MeaningId::AverageSpeedWithStops);
    korv::Field& oldTravel = bind(1, korv::MeaningId::TravelTime);
    // The old target is noted before Ok, so the check below compares with what this field really
    // had.
    const double oldTravelTarget = oldTravel.state.counterArea.get(L::TravelTime::travelTarget);

    // accept runs here with an empty hook, so the model has to cope with having nobody to tell.
    DefaultsPageModel m(dashboard.defaults(), nullptr);
    m.chooseRest(9);    // 180 minutes
    m.chooseTravel(19); // 800 m
    m.accept();

    EXPECT_EQ(oldStops.state.counterArea.get(L::AverageWithStops::restThreshold), 1800);
    EXPECT_EQ(oldTravel.state.counterArea.get(L::TravelTime::travelTarget), oldTravelTarget);
    korv::Field& newStops = bind(2, korv::MeaningId::AverageSpeedWithStops);
    korv::Field& newTravel = bind(3, korv::MeaningId::TravelTime);
    // The list is in minutes and the counter in seconds: 180 * 60 = 10800.
    EXPECT_EQ(newStops.state.counterArea.get(L::AverageWithStops::restThreshold), 180 * 60);
    EXPECT_DOUBLE_EQ(newTravel.state.counterArea.get(L::TravelTime::travelTarget), 800 * 0.00054);
}

TEST(DefaultsPage, PageDrivenByTheUser) {
    // Qt needs its application object before the first widget is built.
    pagetest::app();
    MeaningDefaults d;
    int marks = 0;
    korv::DefaultsPage page(std::make_unique<DefaultsPageModel>(d, [&marks] { ++marks; }));
    page.resize(240, 294);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto* travel = page.findChild<QComboBox*>("travelList");
    auto* rest = page.findChild<QComboBox*>("restList");
    // findChild returns null when no widget has that object name, so the names are part of what
    // the page must keep.
    ASSERT_TRUE(travel && rest);
    EXPECT_EQ(travel->currentText(), "402");
    EXPECT_EQ(travel->currentData().toInt(), 402);
    EXPECT_EQ(rest->currentText(), "30");
    pagetest::chooseEntry(travel, 10); // 120 m
    QTest::mouseClick(page.cancelButton(), Qt::LeftButton);
    // 0.21708 is still the first default of 402 m.
    EXPECT_DOUBLE_EQ(d.travelTarget, 0.21708) << "Cancel stores nothing";
    // Cancel left the list as it was, so Ok now stores the 120 m chosen before it: 120 * 0.00054 =
    // 0.0648.
    QTest::mouseClick(page.okButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(d.travelTarget, 120 * 0.00054);
    EXPECT_EQ(marks, 1);
}

} // namespace
