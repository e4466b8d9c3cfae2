// Maximized and full screen, the program's dashboard fills the screen with its grid: the cells
// stretch to the client, and no band of plain background wider than one cell is left at the
// right or at the bottom. Run under a private X server with a window manager (openbox) and
// without one, in processes of their own; the screen is grabbed as the user would see it.

#include "app/dashboardview/DashboardView.h"
#include "app/dashboardview/FieldColours.h"
#include "app/files/Registry.h"
#include "app/support/QtTestApp.h"
#include "app/support/XvfbRun.h"
#include "app/window/KorvantixApp.h"
#include "app/window/MainWindow.h"
#include "dashboard/ManualDeviceClock.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedSaveChangesAsker.h"
#include "resources/StringCatalogue.h"

#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace korv {
namespace {

// How far the background colour reaches in from an edge of the picture along a line: the
// margin a grid that does not fill the screen leaves.
int backgroundMargin(const QImage& image, QPoint from, QPoint step, QColor background) {
    int run = 0;
    for (QPoint p = from; image.rect().contains(p) && image.pixelColor(p) == background; p += step)
        ++run;
    return run;
}

class FillTheScreen : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xvfbtest::underXvfb())
            GTEST_SKIP() << "run under Xvfb by the cases below";
        test::qtApp();
        StringCatalogue::setLanguage(Language::English);
        store = std::make_unique<Registry>(std::make_unique<QSettings>(
            dir.filePath(QStringLiteral("registry.ini")), QSettings::IniFormat));
        app = std::make_unique<KorvantixApp>(KorvantixApp::Services{
            *store, prompter, chooser, asker, clock, [] { return true; }, [] {}, &clock});
        KorvantixApp::StartOptions options;
        options.show = true;
        ASSERT_TRUE(app->start(options));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app->frame()));
    }
    void TearDown() override { app.reset(); }

    // Waits until the view covers the screen's part the window was given, then checks the
    // grabbed screen: the grid reaches the right and bottom edges, and no background margin
    // wider than a cell is left along the middle lines.
    void expectTheGridFillsTheScreen(const char* mode, bool commandBarShown) {
        DashboardView& view = *app->view();
        QScreen* screen = app->frame()->screen();
        const QRect wanted = screen->geometry();
        (void)QTest::qWaitFor([&] {
            const QRect r(view.mapToGlobal(QPoint(0, 0)), view.size());
            return r.right() >= wanted.right() && r.bottom() >= wanted.bottom();
        }, 5000);
        QTest::qWait(200); // the last paint
        const QRect onScreen(view.mapToGlobal(QPoint(0, 0)), view.size());
        EXPECT_GE(onScreen.right(), wanted.right()) << mode;
        EXPECT_GE(onScreen.bottom(), wanted.bottom()) << mode;
        EXPECT_EQ(app->frame()->commandBar()->isVisible(), commandBarShown) << mode;
        EXPECT_EQ(view.canvas().client(), view.size()) << mode << ": the picture is the client";

        const QImage grab = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        const QSize cell(onScreen.width() / view.grid().columns, onScreen.height() / view.grid().rows);
        const QColor grey = FieldColours::background(true);
        const QPoint middle = onScreen.center() - wanted.topLeft();
        EXPECT_LE(backgroundMargin(grab, QPoint(grab.width() - 1, middle.y()), QPoint(-1, 0), grey), cell.width())
            << mode << ": at the right";
        EXPECT_LE(backgroundMargin(grab, QPoint(middle.x(), grab.height() - 1), QPoint(0, -1), grey), cell.height())
            << mode << ": at the bottom";
        EXPECT_LE(cell.width(), grab.width() / view.grid().columns) << mode;
        EXPECT_GE(cell.width() * view.grid().columns, grab.width() - view.grid().columns) << mode
            << ": the cells share the screen's width";
        // The dark edges of the last column's and the last row's frames lie at the screen's edges.
        EXPECT_EQ(grab.pixelColor(grab.width() - 1, middle.y()), FieldColours::frameDarkShadow()) << mode;
        EXPECT_EQ(grab.pixelColor(middle.x(), grab.height() - 1), FieldColours::frameDarkShadow()) << mode;
    }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    ScriptedSaveChangesAsker asker;
    ManualDeviceClock clock;
    std::unique_ptr<Registry> store;
    std::unique_ptr<KorvantixApp> app;
};

TEST_F(FillTheScreen, MaximizedAndFullScreen) {
    xvfbtest::expectThePlatform();
    app->frame()->showMaximized();
    expectTheGridFillsTheScreen("maximized", true);
    app->frame()->runCommand(MainWindow::kFullScreen);
    expectTheGridFillsTheScreen("full screen", false);
    app->frame()->runCommand(MainWindow::kFullScreen);
    EXPECT_TRUE(app->frame()->commandBar()->isVisible()) << "regular again";
}

TEST(FillTheScreenUnderX, WithAWindowManager) {
    if (xvfbtest::underXvfb())
        GTEST_SKIP() << "this is a run under Xvfb itself";
    if (const std::string missing = xvfbtest::whatIsMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    if (const std::string missing = xvfbtest::whatIsMissingForWindowManager(); !missing.empty())
        GTEST_SKIP() << missing;
    xvfbtest::rerunUnderXvfb(QStringLiteral("FillTheScreen.MaximizedAndFullScreen"), 1,
                             xvfbtest::XvfbScreen{1024, 768, true});
}

TEST(FillTheScreenUnderX, WithoutAWindowManager) {
    if (xvfbtest::underXvfb())
        GTEST_SKIP() << "this is a run under Xvfb itself";
    if (const std::string missing = xvfbtest::whatIsMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    xvfbtest::rerunUnderXvfb(QStringLiteral("FillTheScreen.MaximizedAndFullScreen"));
}

} // namespace
} // namespace korv
