// The dashboard tried as a new user would: long-press a field and change its meaning and unit
// in the menu that opens, join two fields with the eraser and split one with the pen, make a
// reset button and tap it. The mouse goes through the window system's queue and the menus are
// the real pop-up menus, clicked item by item. The same run is repeated under a real X server
// (Xvfb) in a process of its own.

#include "app/support/EditingRig.h"
#include "app/support/MenuClicker.h"
#include "app/support/XvfbRun.h"

#include "dashboard/CounterArea.h"
#include "dashboard/MeaningId.h"

#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using editingtest::EditingRig;
using editingtest::MenuClicker;
using editingtest::Picture;
using korv::PromptAnswer;
using Mode = korv::GridGestures::Mode;
using L = korv::CounterLayout;
using M = korv::MeaningId;

class NewUserRun : public ::testing::Test {
protected:
    NewUserRun() {
        rig.view.menuRunner = nullptr; // the program's own pop-up menu
        korv::StringCatalogue::setLanguage(korv::Language::English);
    }

    QWindow* window() { return rig.view.windowHandle(); }
    void press(QPoint p) { QTest::mousePress(window(), Qt::LeftButton, {}, p); }
    void move(QPoint p) { QTest::mouseMove(window(), p); }
    void release(QPoint p) { QTest::mouseRelease(window(), Qt::LeftButton, {}, p); }
    void stroke(QPoint from, QPoint to) {
        press(from);
        for (int i = 1; i <= 8; ++i)
            move(from + (to - from) * i / 8);
        release(to);
    }
    // Holds the mouse still until the long-press timer's handler runs (called here, as the
    // timer would), then clicks through the menu it opens.
    void longPress(QPoint p, std::vector<QString> path) {
        press(p);
        ASSERT_TRUE(rig.view.longPressTimer().isActive());
        clicker.pick(std::move(path));
        rig.view.gestures().longPressTimeout();
        release(p);
        EXPECT_TRUE(clicker.error.isEmpty()) << clicker.error.toStdString();
    }

    EditingRig rig{QSize(240, 294)};
    MenuClicker clicker;
};

TEST_F(NewUserRun, WithTheMouse) {
    xvfbtest::expectThePlatform();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rig.view));
    rig.grid().defaultLayout();

    // The Speed field becomes an odometer counting in miles.
    longPress({40, 67}, {"Change Meaning", "Odometer"});
    ASSERT_EQ(rig.at(0, 1).meaningId, M::Odometer);
    longPress({40, 67}, {"mile"});
    EXPECT_EQ(rig.at(0, 1).state.unitFactor, 1.1506851851851851);
    EXPECT_EQ(rig.at(0, 1).state.unitLabelEnglish, "mi");

    // The eraser joins the two left cells of row 3; the pen splits them again.
    const Picture before = rig.picture();
    rig.setMode(Mode::Eraser);
    stroke({78, 145}, {82, 170});
    EXPECT_EQ(rig.at(0, 3).index(), rig.at(1, 3).index());
    EXPECT_EQ(rig.at(0, 3).cellRect, (korv::Rect{0, 135, 160, 180}));
    rig.setMode(Mode::Pen);
    stroke({75, 140}, {85, 175});
    EXPECT_EQ(rig.picture(), before);
    EXPECT_NE(rig.at(0, 3).index(), rig.at(1, 3).index());
    rig.setMode(Mode::Normal);

    // A reset button for the odometers, tapped.
    rig.at(0, 1).state.counterArea.set(L::Odometer::distance, 5.0);
    longPress({200, 202}, {"Make Button W. Name", "Reset For Odometer"});
    ASSERT_EQ(rig.at(2, 4).meaningId, M::ResetOdometer);
    rig.prompter.addAnswer(PromptAnswer::Yes);
    press({200, 202});
    release({200, 202});
    EXPECT_EQ(rig.at(0, 1).state.counterArea.get(L::Odometer::distance), 0.0);
    EXPECT_EQ(rig.prompter.shown().size(), 1);
    EXPECT_EQ(rig.grid().invariantViolation(), std::nullopt);
}

TEST(NewUserRunUnderX, TheSameRunWorksUnderXvfb) {
    if (xvfbtest::underXvfb())
        GTEST_SKIP() << "this is the run under Xvfb itself";
    if (const std::string missing = xvfbtest::whatIsMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    editingtest::AppEnvironment::app();
    xvfbtest::rerunUnderXvfb(QStringLiteral("NewUserRun.WithTheMouse"));
}

} // namespace
