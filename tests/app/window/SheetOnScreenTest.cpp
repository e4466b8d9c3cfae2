// The settings sheet and the file dialogs on a real window system (Xvfb), with a window
// manager and without one (a kiosk or car PC): the sheet opens over the main window and has
// the keyboard, it is as wide as its widest page, and on a 240 x 320 screen the sheet and a
// file dialog are shown whole, their buttons on the screen.

#include "app/dashboardview/DashboardView.h"
#include "app/files/Registry.h"
#include "app/settings/SettingsPage.h"
#include "app/settings/SettingsSheet.h"
#include "app/window/KorvantixApp.h"
#include "app/window/MainWindow.h"
#include "dashboard/ManualDeviceClock.h"
#include "platform/DialogFileChooser.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedSaveChangesAsker.h"
#include "resources/StringCatalogue.h"

#include "app/support/PageTestSupport.h"
#include "app/support/ProgramRig.h"
#include "app/support/XvfbRun.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace korv {
namespace {

QRect screenArea() { return QGuiApplication::primaryScreen()->geometry(); }

// What the screen shows where the window is, against the window's own picture: the share of
// sampled pixels that agree. A window behind another shows the other's pixels.
double shownShare(QWidget& window) {
    const QImage own = window.grab().toImage();
    const QPoint at = window.mapToGlobal(QPoint(0, 0));
    const QImage screen =
        QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), window.width(), window.height()).toImage();
    if (screen.size() != own.size())
        return 0.0;
    int same = 0;
    int all = 0;
    for (int y = 2; y < own.height() - 2; y += 5)
        for (int x = 2; x < own.width() - 2; x += 5) {
            ++all;
            same += own.pixelColor(x, y) == screen.pixelColor(x, y) ? 1 : 0;
        }
    return all ? double(same) / all : 0.0;
}

void expectWhollyOnScreen(QWidget& window, const char* what) {
    const QRect area = screenArea();
    EXPECT_TRUE(area.contains(window.frameGeometry())) << what << " " << window.frameGeometry().x() << ","
                                                      << window.frameGeometry().y() << " "
                                                      << window.frameGeometry().width() << "x"
                                                      << window.frameGeometry().height();
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(&window) || qobject_cast<QDialogButtonBox*>(b->parentWidget()) == nullptr)
            continue;
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        EXPECT_TRUE(area.contains(r)) << what << " button " << b->text().toStdString();
        EXPECT_GT(b->width(), 8) << what << " button " << b->text().toStdString();
    }
}

class SheetOnScreenTest : public ::testing::Test, protected programtest::ProgramRig {
protected:
    void SetUp() override { pagetest::app(); }
    void TearDown() override {
        app.reset();
        StringCatalogue::setLanguage(Language::English);
    }
    KorvantixApp& start(QSize size) {
        KorvantixApp::StartOptions options;
        options.windowSize = size;
        startProgram(options);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(app->frame()));
        return *app;
    }
    // Opens the program's sheet as the Settings button does, runs the check once it is shown,
    // then closes it.
    void withTheSheet(const std::function<void(SettingsSheet&)>& check) {
        bool checked = false;
        QTimer::singleShot(0, app->frame(), [&] {
            SettingsSheet* sheet = app->frame()->sheet();
            ASSERT_NE(sheet, nullptr);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet));
            QTest::qWait(300); // the window system has stacked and focused it
            check(*sheet);
            checked = true;
            sheet->reject();
        });
        app->frame()->runCommand(MainWindow::kSettings);
        EXPECT_TRUE(checked);
    }

    korvtest::TempHome home;
};

// On the run under Xvfb only: the sheet over the main window, with the keyboard, as wide as
// the widest page of the language.
TEST_F(SheetOnScreenTest, TheSheetOpensInFrontWithTheKeyboard) {
    if (!xvfbtest::underXvfb())
        GTEST_SKIP() << "runs under Xvfb (the cases below start it)";
    xvfbtest::expectThePlatform();
    for (Language language : {Language::English, Language::Russian}) {
        SCOPED_TRACE(static_cast<int>(language));
        StringCatalogue::setLanguage(language);
        KorvantixApp& a = start({640, 480});
        a.frame()->activateWindow();
        withTheSheet([&](SettingsSheet& sheet) {
            EXPECT_EQ(QApplication::activeWindow(), &sheet) << "the sheet has the keyboard";
            EXPECT_GT(shownShare(sheet), 0.9) << "the sheet is shown over the main window";
            auto* tabs = sheet.findChild<QTabWidget*>();
            for (int i = 0; i < tabs->count(); ++i) {
                auto* page = qobject_cast<SettingsPage*>(tabs->widget(i));
                ASSERT_NE(page, nullptr);
                auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("pageScroll"));
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
                EXPECT_LE(scroll->widget()->minimumSizeHint().width(), scroll->viewport()->width())
                    << tabs->tabText(i).toStdString() << " is cut on the first open";
            }
        });
        app.reset();
    }
}

// A 240 x 320 screen: the sheet and a file dialog fit it, their buttons on it.
TEST_F(SheetOnScreenTest, OnASmallScreenTheSheetAndAFileDialogFitIt) {
    if (!xvfbtest::underXvfb())
        GTEST_SKIP() << "runs under Xvfb (the cases below start it)";
    xvfbtest::expectThePlatform();
    ASSERT_EQ(screenArea().size(), QSize(240, 320));
    StringCatalogue::setLanguage(Language::Russian);
    start({240, 320});
    withTheSheet([&](SettingsSheet& sheet) {
        expectWhollyOnScreen(sheet, "sheet");
        EXPECT_EQ(QApplication::activeWindow(), &sheet);
        // What does not fit the screen's height scrolls.
        auto* tabs = sheet.findChild<QTabWidget*>();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            auto* scroll = tabs->widget(i)->findChild<QScrollArea*>(QStringLiteral("pageScroll"));
            ASSERT_NE(scroll, nullptr);
            const int content = scroll->widget()->height();
            const int shown = scroll->viewport()->height();
            EXPECT_TRUE(content <= shown || scroll->verticalScrollBar()->maximum() >= content - shown)
                << tabs->tabText(i).toStdString();
        }
    });
    DialogFileChooser files(app->frame());
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        bool checked = false;
        QTimer::singleShot(0, app->frame(), [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            for (int i = 0; i < 50 && !dialog; ++i) {
                QTest::qWait(50);
                dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            }
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
            QTest::qWait(200);
            expectWhollyOnScreen(*dialog, save ? "save dialog" : "open dialog");
            checked = true;
            dialog->reject();
        });
        FileRequest request;
        request.filter = QStringLiteral("Fields File(*.fl)|*.fl||");
        request.proposedPath = home.documents("untitled.fl");
        const QString chosen = save ? files.chooseSave(request) : files.chooseOpen(request);
        EXPECT_TRUE(chosen.isEmpty());
        EXPECT_TRUE(checked);
    }
}

// Opened without a size of its own, the sheet is as wide and as tall as its largest page in
// the language shown (each page's texts counted before it was ever shown), within the screen.
TEST_F(SheetOnScreenTest, TheSheetTakesTheSizeOfItsLargestPage) {
    for (Language language : {Language::English, Language::Russian}) {
        SCOPED_TRACE(static_cast<int>(language));
        StringCatalogue::setLanguage(language);
        KorvantixApp& a = start({240, 320});
        bool checked = false;
        a.frame()->showSheet = [&](SettingsSheet& sheet) {
            sheet.show();
            const QRect area = screenArea();
            auto* tabs = sheet.findChild<QTabWidget*>();
            for (int i = 0; i < tabs->count(); ++i) {
                auto* page = qobject_cast<SettingsPage*>(tabs->widget(i));
                ASSERT_NE(page, nullptr);
                EXPECT_FALSE(page->visited() && i != 0) << "sizing the sheet visits no page";
                const QSize wanted = page->preferredSize();
                EXPECT_GE(sheet.width(), std::min(wanted.width(), area.width())) << tabs->tabText(i).toStdString();
                EXPECT_GE(sheet.height(), std::min(wanted.height(), area.height()) - tabs->tabBar()->height())
                    << tabs->tabText(i).toStdString();
            }
            EXPECT_TRUE(area.contains(sheet.geometry()));
            checked = true;
        };
        a.frame()->runCommand(MainWindow::kSettings);
        EXPECT_TRUE(checked);
        app.reset();
    }
}

struct Variant {
    const char* name;
    const char* filter;
    xvfbtest::XvfbScreen screen;
};

TEST(SheetOnScreenUnderX, InFrontAndFittingWithAndWithoutAWindowManager) {
    if (xvfbtest::underXvfb())
        GTEST_SKIP() << "this is the run under Xvfb itself";
    if (const std::string missing = xvfbtest::whatIsMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    const Variant variants[] = {
        {"no window manager", "SheetOnScreenTest.TheSheetOpensInFrontWithTheKeyboard", {1024, 768, false}},
        {"no window manager", "SheetOnScreenTest.OnASmallScreenTheSheetAndAFileDialogFitIt", {240, 320, false}},
        {"openbox", "SheetOnScreenTest.TheSheetOpensInFrontWithTheKeyboard", {1024, 768, true}},
        {"openbox", "SheetOnScreenTest.OnASmallScreenTheSheetAndAFileDialogFitIt", {240, 320, true}},
    };
    const std::string noManager = xvfbtest::whatIsMissingForWindowManager();
    for (const Variant& v : variants) {
        SCOPED_TRACE(std::string(v.name) + " " + v.filter);
        if (v.screen.windowManager && !noManager.empty())
            continue;
        xvfbtest::rerunUnderXvfb(QString::fromLatin1(v.filter), 1, v.screen);
    }
    if (!noManager.empty())
        GTEST_SKIP() << "run without a window manager only: " << noManager;
}

} // namespace
} // namespace korv
