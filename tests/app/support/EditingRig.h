#pragma once

// The dashboard view with the editing parts wired as the program wires them, driven with real
// mouse events: prompts answered from a script, the value picker answered by the test, a
// settable clock the test controls, and the long-press menu shown as a Qt menu from which the
// test picks an item by its texts. Layouts are pictures, one string per row of cells, one
// letter per field ("AAB" / "CDB"); pictures come back relabelled by first appearance, "."
// for a cell nobody covers and "#" for one covered twice.

#include "app/dashboardview/DashboardView.h"
#include "app/core/CountingPrompter.h"
#include "app/dashboardview/DialogValueChooser.h"
#include "app/dashboardview/FieldMenuRunner.h"
#include "app/core/LoopHooks.h"
#include "app/core/ModalBoxes.h"
#include "app/core/PollSource.h"
#include "dashboard/ButtonActions.h"
#include "dashboard/Field.h"
#include "dashboard/FieldGrid.h"
#include "dashboard/GridPicture.h"
#include "dashboard/ManualDeviceClock.h"
#include "dashboard/MeaningId.h"
#include "navdata/RouteMap.h"
#include "platform/ScriptedPrompter.h"
#include "resources/StringCatalogue.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace editingtest {

using korv::Field;
using Picture = gridpicture::Picture;

// The application object, with a home of its own so that nothing saved lands in the user's
// folders; destroyed when the tests are over, while what Qt keeps in static storage still
// exists (the input devices of QTest's mouse and touch events must not outlive it at exit).
class AppEnvironment : public ::testing::Environment {
public:
    static QApplication& app() {
        if (!made_) {
            home_ = new QTemporaryDir;
            qputenv("HOME", QFile::encodeName(home_->path()));
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_->filePath(QStringLiteral("config"))));
            qputenv("XDG_DATA_HOME", QFile::encodeName(home_->filePath(QStringLiteral("data"))));
            QDir(home_->path()).mkpath(QStringLiteral("Documents"));
            static int argc = 1;
            static char name[] = "korvantix-editing-test";
            static char* argv[] = {name, nullptr};
            made_ = new QApplication(argc, argv);
            QCoreApplication::setOrganizationName(QStringLiteral("KorvantixTests"));
            QCoreApplication::setApplicationName(QStringLiteral("EditingTest"));
        }
        return *made_;
    }
    void TearDown() override {
        delete made_;
        made_ = nullptr;
        delete home_;
        home_ = nullptr;
    }

private:
    static inline QApplication* made_ = nullptr;
    static inline QTemporaryDir* home_ = nullptr;
};

inline ::testing::Environment* const kAppEnvironment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

class IdlePoll : public korv::PollSource {
public:
    int32_t poll(int32_t&) override { return 2; }
    bool replayLoops() const override { return false; }
};

// Records how many modal boxes were open while each question was on screen.
class BoxPrompter : public korv::ScriptedPrompter {
public:
    korv::PromptAnswer askYesNo(const QString& caption, const QString& text) override {
        openWhileAsked.push_back(korv::ModalBoxes::open());
        return ScriptedPrompter::askYesNo(caption, text);
    }
    void warn(const QString& caption, const QString& text) override {
        openWhileAsked.push_back(korv::ModalBoxes::open());
        ScriptedPrompter::warn(caption, text);
    }
    std::vector<int> openWhileAsked;
};

class RecordingButtons : public korv::ButtonHost {
public:
    void run(korv::ButtonAction action) override { actions.push_back(action); }
    std::vector<korv::ButtonAction> actions;
};

class EditingRig {
public:
    // The program's client area on a 240 x 320 screen below the command bar: 3 x 7 cells. The
    // view is then given the grid's own extent, so that the stylus's points are the grid's.
    explicit EditingRig(QSize client = QSize(240, 294))
        : counted(prompter),
          view(client, korv::DashboardView::Sources{record, clock, poll, loopHooks, counted}) {
        view.resize(view.grid().columns * korv::FieldGrid::kCellWidth,
                    view.grid().rows * korv::FieldGrid::kCellHeight);
        view.model().wireEditing({view.fieldGrid(), buttons, &routeMap, &settableClock,
                                  [this] { return sentenceFlags; }, &chooser, &prompter,
                                  [this] { return confirmResets; },
                                  [this](int page) { pages.push_back(page); }});
        view.menuOptions = view.model().options();
        view.menuRunner = [this](const korv::MenuItem& menu, QPoint) { return runMenu(menu); };
        view.start();
        view.tickTimer().stop();
        view.show();
    }

    // The stylus, as mouse events on the view.
    void press(QPoint p) { QTest::mousePress(&view, Qt::LeftButton, {}, p); }
    void move(QPoint p) { QTest::mouseMove(&view, p); }
    void release(QPoint p) { QTest::mouseRelease(&view, Qt::LeftButton, {}, p); }
    void stroke(QPoint from, QPoint to, int steps = 8) {
        press(from);
        for (int i = 1; i <= steps; ++i)
            move(from + (to - from) * i / steps);
        release(to);
    }
    void tap(QPoint p) {
        press(p);
        release(p);
    }
    // Press, hold still until timer 2 fires (its handler is called, as the timer would), pick
    // the item under the texts, lift.
    void longPress(QPoint p, std::vector<QString> path) {
        choice = std::move(path);
        press(p);
        if (!view.longPressTimer().isActive())
            throw std::logic_error("the press did not start the long-press timer");
        view.gestures().longPressTimeout();
        release(p);
    }
    void setMode(korv::GridGestures::Mode mode) {
        using Mode = korv::GridGestures::Mode;
        korv::GridGestures& g = view.gestures();
        if (g.mode() == Mode::Pen && mode != Mode::Pen)
            g.togglePen();
        if (g.mode() == Mode::Eraser && mode != Mode::Eraser)
            g.toggleEraser();
        if (mode == Mode::Pen && g.mode() != mode)
            g.togglePen();
        if (mode == Mode::Eraser && g.mode() != mode)
            g.toggleEraser();
    }

    korv::FieldPool& pool() { return view.model().pool(); }
    korv::FieldGrid& grid() { return view.fieldGrid(); }
    Field& at(int column, int row) {
        Field* f = grid().fieldPtrAt(column * 80 + 40, row * 45 + 22);
        if (!f)
            throw std::out_of_range("no field in that cell");
        return *f;
    }

    // Replaces the layout by the picture (gridpicture::lay).
    void lay(const Picture& picture, const std::map<char, int32_t>& meanings = {}) {
        gridpicture::lay(pool(), grid(), picture, meanings);
    }

    static Picture canonical(Picture rows) { return gridpicture::canonical(std::move(rows)); }

    Picture picture() { return gridpicture::picture(pool(), grid()); }

    // The application object comes before any widget.
    bool appMade = (AppEnvironment::app(), true);
    // The texts of the chosen menu path, in the current language; the item must be enabled.
    std::vector<QString> choice;
    int menusShown = 0;
    QString menuError;

    GPSInfo record{};
    korv::ManualDeviceClock clock{1780000000};
    korv::ManualDeviceClock settableClock{1780000000};
    BoxPrompter prompter;
    korv::CountingPrompter counted;
    IdlePoll poll;
    korv::LoopHooks loopHooks;
    RecordingButtons buttons;
    korv::DialogValueChooser chooser;
    korv::RouteMap routeMap;
    int32_t sentenceFlags = 0x13;
    bool confirmResets = true;
    std::vector<int> pages;
    korv::DashboardView view;

private:
    int32_t runMenu(const korv::MenuItem& description) {
        ++menusShown;
        QMenu menu;
        korv::FieldMenuRunner::fill(menu, description);
        QMenu* level = &menu;
        for (std::size_t i = 0; i < choice.size(); ++i) {
            QAction* found = nullptr;
            for (QAction* a : level->actions())
                if (!a->isSeparator() && a->text() == choice[i])
                    found = a;
            if (!found) {
                menuError = "no item " + choice[i];
                return 0;
            }
            if (i + 1 < choice.size()) {
                level = found->menu();
                if (!level) {
                    menuError = choice[i] + " is no popup";
                    return 0;
                }
                continue;
            }
            if (!found->isEnabled()) {
                menuError = choice[i] + " is greyed";
                return 0;
            }
            return found->data().toInt();
        }
        return 0;
    }
};

} // namespace editingtest
