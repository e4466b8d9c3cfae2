/*
 * Checks the dashboard program from its grid up to a complete start and end, using scripted
 * prompts, file choosers and save questions and a hand-driven clock in place of real ones. The
 * first tests build the view, the full-screen state, the layout cycler and the tool bar pictures
 * on their own. The larger fixture starts the whole application through make(), drives it with
 * frame commands, view messages, gestures or ticks, and reads the results from the field pool, the
 * canvas, the registry or the scripted helpers. Answers have to be queued before the call that
 * asks for them. State passes between two starts of the program through files in one temporary
 * folder: layouts, settings and an INI registry.
 */
#include "app/window/LayoutDocument.h"
#include "app/dashboardview/DashboardView.h"
#include "app/window/KorvantixApp.h"
#include "app/window/MainWindow.h"
#include "app/core/LoopHooks.h"
#include "app/core/PollSource.h"
#include "app/files/FactoryDefaults.h"
#include "app/dashboardview/FieldColours.h"
#include "app/dashboardview/FullScreenState.h"
#include "app/window/LayoutCycler.h"
#include "app/core/ModalBoxes.h"
#include "app/support/QtTestApp.h"
#include "app/files/Registry.h"
#include "app/files/SystemSettingsFile.h"
#include "app/dashboardview/ToolBarIcons.h"
#include "app/dashboardview/ValuePickerDialog.h"
#include "app/core/ViewMessage.h"
#include "dashboard/CounterArea.h"
#include "dashboard/CounterCommands.h"
#include "dashboard/FieldOptions.h"
#include "dashboard/FieldPool.h"
#include "dashboard/ManualDeviceClock.h"
#include "dashboard/MeaningId.h"
#include "platform/NativeName.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedSaveChangesAsker.h"
#include "positioning/NmeaLogWriter.h"
#include "resources/StringCatalogue.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <vector>

namespace korv {
namespace {

// A poll that never brings anything.
class SilentPoll : public PollSource {
public:
    // Returns -1 and leaves the reference argument untouched, so a view fed by this poll gets no
    // input to change its fields.
    int32_t poll(int32_t&) override { return -1; }
    bool replayLoops() const override { return false; }
};

// The grid covers the client area and may reach past it: 318 pixels of width give 4 columns of 80,
// which is 320, and 268 pixels of height give 7 rows of 45, which is 315.
TEST(DashboardViewTest, GridComesFromTheClientSizeWhenTheViewIsMade) {
    test::qtApp();
    const struct {
        int width, height, columns, rows;
    } cases[] = {
        {240, 268, 3, 7}, {240, 294, 3, 7}, {240, 320, 3, 8}, {800, 454, 10, 11}, {318, 269, 4, 7},
    };
    // The record, clock, poll, hooks and prompter are declared outside the loop, so they outlive
    // the view that is made and destroyed in each pass.
    GPSInfo record;
    ManualDeviceClock clock;
    SilentPoll poll;
    LoopHooks hooks;
    ScriptedPrompter prompter;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        DashboardView view(QSize(c.width, c.height), DashboardView::Sources{record, clock, poll, hooks, prompter});
        view.start();
        EXPECT_EQ(view.grid(), (GridSize{c.columns, c.rows}));
        FieldPool& pool = view.model().pool();
        // An assertion rather than an expectation, because the lines below index the pool up to
        // its last cell.
        ASSERT_EQ(pool.size(), static_cast<std::size_t>(c.columns * c.rows));
        for (std::size_t i = 0; i < pool.size(); ++i)
            EXPECT_TRUE(pool.field(i).isEmpty()) << "every cell gets an empty field: " << i;
        // The last cell must end at the grid's far corner. For 3 columns and 7 rows that is left
        // 160, top 270, right 240, bottom 315.
        EXPECT_EQ(pool.field(pool.size() - 1).cellRect,
                  (Rect{(c.columns - 1) * 80, (c.rows - 1) * 45, c.columns * 80, c.rows * 45}));
        EXPECT_TRUE(view.tickTimer().isActive());
        EXPECT_EQ(view.tickTimer().interval(), 250);
    }
}

TEST(FullScreenStateTest, FrameRectanglesOfRegularAndFullScreen) {
    const QSize screen(240, 320);
    FullScreenState state(FullScreenState::kAllParts, false);
    // In regular mode 26 pixels stay free at the top and at the bottom: 320 - 26 - 26 leaves a
    // height of 268.
    EXPECT_EQ(state.frameRect(screen), QRect(0, 26, 240, 268)) << "y 26 to 294";
    state.toggle();
    EXPECT_EQ(state.frameRect(screen), QRect(0, 0, 240, 320));
    // With the command bar as the sole part and the state on from the start, the frame grows
    // downwards: 26 + 294 reaches the screen's lower edge at 320, while the top 26 pixels stay
    // free.
    FullScreenState barOnly(FullScreenState::kCommandBar, true);
    EXPECT_EQ(barOnly.frameRect(screen), QRect(0, 26, 240, 294)) << "taskbar kept";
}

// Gives each test a fresh folder with three layout names and one other file. The files are empty,
// so these tests depend on names, file kinds and readability and not on layout content.
class LayoutCyclerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The text file is there to show that the walk goes by extension; it must not turn up
        // between the layouts.
        for (const char* name : {"a.fl", "b.fl", "c.fl", "notes.txt"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Removes the folder with its contents when the fixture is destroyed, so nothing made in one
    // test reaches the next.
    QTemporaryDir dir;
};

TEST_F(LayoutCyclerTest, SkipsTheCurrentLayoutAtTheStartThenWrapsRound) {
    LayoutCycler cycler;
    QString current = path("a.fl");
    // Two complete rounds of three files. The walk begins after the current a.fl, so b.fl comes
    // first and a.fl returns at the end of the round.
    const char* expected[] = {"b.fl", "c.fl", "a.fl", "b.fl", "c.fl", "a.fl"};
    for (const char* name : expected) {
        const std::optional<QString> next = cycler.next(current);
        ASSERT_TRUE(next);
        EXPECT_EQ(*next, path(name));
        // The result is fed back as the current path, as happens in the program once the next
        // layout has been opened.
        current = *next;
    }
}

// "Change Layouts" took any "*.fl" of the folder: a FIFO blocked the open for ever. Only
// readable regular files are walked, and a name that is not UTF-8 keeps its bytes.
TEST_F(LayoutCyclerTest, OnlyRegularFilesAreWalkedUnderTheirOwnNames) {
    // The system calls below take raw bytes, so the folder is encoded once and the names are
    // appended to it as bytes.
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    // Opening a FIFO for reading waits for a writer, so listing must rule it out without a
    // blocking open.
    ASSERT_EQ(::mkfifo(folder + "d.fl", 0600), 0);
    // The name looks like a layout but leads to a character device, so the kind of the link's
    // target has to decide.
    ASSERT_EQ(::symlink("/dev/zero", folder + "e.fl"), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("f.fl")));
    // The byte 0xFF cannot occur in UTF-8, so this name does not survive an ordinary conversion to
    // QString. Its upper-case extension also shows that the pattern is matched without case.
    const int made = ::open(folder + "g\xff.FL", O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    ASSERT_GE(made, 0);
    ::close(made);
    const QStringList listed = LayoutCycler::listFolder(dir.path());
    // Four names remain: a, b, c and the one with the odd byte. The FIFO, the device link and the
    // directory are left out.
    ASSERT_EQ(listed.size(), 4) << listed.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(listed[0], path("a.fl"));
    EXPECT_EQ(listed[2], path("c.fl"));
    // Encoding the listed name must give back the exact bytes on disk, or the file could be listed
    // but not opened.
    EXPECT_EQ(korv::NativeName::encode(listed[3]), folder + "g\xff.FL");
}

// The folder holds a.fl and not A.FL. The two still count as the same layout, so the walk goes on
// to b.fl instead of offering a.fl as if it were another one.
TEST_F(LayoutCyclerTest, CurrentPathIsComparedWithoutCase) {
    LayoutCycler cycler;
    EXPECT_EQ(cycler.next(dir.filePath(QStringLiteral("A.FL"))), path("b.fl"));
}

TEST_F(LayoutCyclerTest, AnotherFolderStartsANewWalk) {
    QTemporaryDir other;
    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement.
    QFile(other.filePath(QStringLiteral("x.fl"))).open(QIODevice::WriteOnly);
    LayoutCycler cycler;
    EXPECT_EQ(cycler.next(path("a.fl")), path("b.fl"));
    // The current name need not exist: new.fl merely tells which folder to walk, and x.fl is the
    // one layout there.
    EXPECT_EQ(cycler.next(other.filePath(QStringLiteral("new.fl"))), other.filePath(QStringLiteral("x.fl")));
    // The first walk is not resumed. Carrying on after b.fl would give c.fl, while a new walk
    // starts at the beginning and finds a.fl.
    EXPECT_EQ(cycler.next(path("b.fl")), path("a.fl")) << "a new walk of the first folder";
}

TEST_F(LayoutCyclerTest, FolderWithoutLayoutsGivesNothing) {
    QTemporaryDir empty;
    LayoutCycler cycler;
    EXPECT_FALSE(cycler.next(empty.filePath(QStringLiteral("a.fl"))));
    // Asked a second time, because a walk that found nothing must also stay empty when it is
    // repeated.
    EXPECT_FALSE(cycler.next(empty.filePath(QStringLiteral("a.fl"))));
}

TEST(ToolBarIconsTest, PicturesAreDrawnAtBothScales) {
    test::qtApp();
    using P = ToolBarIcons::Picture;
    // The switch picture is missing from this list because it has a size of its own, checked at
    // the end.
    for (P p : {P::FullScreen, P::Settings, P::Eraser, P::Pen, P::ChangeLayouts, P::TrackMode, P::Moon,
                P::Sun, P::Exit}) {
        for (int scale : {1, 2}) {
            const QImage image = ToolBarIcons::image(p, scale);
            EXPECT_EQ(image.size(), QSize(17 * scale, 16 * scale));
            // Counts the pixels that are more than half opaque. This catches a picture that has
            // the right size but was left blank.
            int opaque = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    opaque += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
            // The threshold grows with the area: more than 10 pixels at scale 1 and more than 40
            // at scale 2.
            EXPECT_GT(opaque, 10 * scale * scale) << static_cast<int>(p) << " at " << scale;
        }
    }
    EXPECT_EQ(ToolBarIcons::image(P::Switch, 1).size(), QSize(16, 16));
}

// The program's start and end, with a registry store, prompts and dialogs of the test's own.
class ProgramTest : public ::testing::Test {
protected:
    // The Qt application must exist before a widget is made. The language is state shared by the
    // whole process, so it is set here and again in TearDown, whatever the test did with it.
    void SetUp() override {
        test::qtApp();
        StringCatalogue::setLanguage(Language::English);
    }
    void TearDown() override {
        // The program is destroyed first, while the store and the scripted helpers it was given
        // still exist.
        app.reset();
        StringCatalogue::setLanguage(Language::English);
    }

    // Opens another Registry on the same INI file. QSettings objects for one file in one process
    // see each other's changes, so a test can prepare values before a start and read what the
    // program wrote while it still exists.
    std::unique_ptr<Registry> registry() {
        return std::make_unique<Registry>(
            std::make_unique<QSettings>(dir.filePath(QStringLiteral("registry.ini")), QSettings::IniFormat));
    }

    // Starts the program with its window hidden; a test that depends on visibility shows the frame
    // itself. It replaces the store, so a test that starts the program twice resets app first, or
    // the old program would be left with a destroyed store.
    KorvantixApp& make(KorvantixApp::StartOptions options = {}) {
        options.show = false;
        store = registry();
        app = std::make_unique<KorvantixApp>(KorvantixApp::Services{
            *store, prompter, chooser, asker, clock, [] { return true; }, [] {}, &clock});
        // An expectation, since an assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(app->start(options));
        return *app;
    }

    // Layout files whose first cell tells them apart.
    void writeLayouts() {
        // Starts a program, gives cell 0 one meaning after another and saves under a new name each
        // time: a.fl holds Speed, b.fl Altitude and c.fl Course. The program is then destroyed
        // without being ended, so no layout name gets into the registry.
        KorvantixApp& a = make();
        const struct {
            const char* name;
            int32_t meaning;
        } files[] = {{"a.fl", MeaningId::Speed}, {"b.fl", MeaningId::Altitude}, {"c.fl", MeaningId::Course}};
        for (const auto& f : files) {
            a.view()->model().pool().changeMeaning(a.view()->model().pool().field(0), f.meaning);
            ASSERT_TRUE(a.document()->save(dir.filePath(QString::fromLatin1(f.name))));
        }
        app.reset();
    }

    // Tells which of the written layouts is open, since they differ in cell 0. Needs a started
    // program.
    int32_t firstMeaning() { return app->view()->model().pool().field(0).meaningId; }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    ScriptedSaveChangesAsker asker;
    ManualDeviceClock clock;
    std::unique_ptr<Registry> store;
    // Declared last and therefore destroyed first, before the store, clock and helpers above that
    // it works with.
    std::unique_ptr<KorvantixApp> app;
};

TEST_F(ProgramTest, FirstStartShowsTheDefaultLayoutAtHome) {
    KorvantixApp& a = make();
    const GridSize grid = a.view()->grid();
    EXPECT_EQ(grid, (GridSize{3, 7})) << "240 x 294 client";
    FieldPool& pool = a.view()->model().pool();
    // Cells are numbered row by row with three columns, so cell 5 is row 1, column 2, at left 160
    // and top 45. The compass is the one field that spans two rows, 0 to 90.
    const struct {
        std::size_t cell;
        int32_t meaning;
        Rect rect;
    } expected[] = {
        {0, MeaningId::Coordinates, {0, 0, 80, 45}},   {1, MeaningId::Compass, {80, 0, 160, 90}},
        {2, MeaningId::Status, {160, 0, 240, 45}},     {3, MeaningId::Speed, {0, 45, 80, 90}},
        {5, MeaningId::Odometer, {160, 45, 240, 90}},  {6, MeaningId::Altitude, {0, 90, 80, 135}},
        {7, MeaningId::GpsTimeAndDate, {80, 90, 160, 135}}, {8, MeaningId::Waypoint, {160, 90, 240, 135}},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.cell);
        EXPECT_EQ(pool.field(e.cell).meaningId, e.meaning);
        EXPECT_EQ(pool.field(e.cell).cellRect, e.rect);
        EXPECT_EQ(pool.field(e.cell).displayMode, Field::kNormal);
        EXPECT_EQ(pool.field(e.cell).tapCommand, 33011u);
    }
    // Cell 4 is row 1, column 1, which the compass in cell 1 already covers. It is spare rather
    // than empty, so it does not count as a free field.
    EXPECT_TRUE(pool.field(4).isSpare()) << "under the compass";
    for (std::size_t i = 9; i < pool.size(); ++i)
        EXPECT_TRUE(pool.field(i).isEmpty()) << i;
    EXPECT_TRUE(a.record()->position.isValid()) << "the home position";
    EXPECT_EQ(a.settings().general.portName, QStringLiteral("COM1:"));
    EXPECT_EQ(a.settings().general.baudRate, 4800);
    EXPECT_TRUE(prompter.shown().isEmpty()) << "a missing receiver fails silently";
    ASSERT_EQ(a.routeMap().waypoints().size(), 1u) << "the default target waypoint";
    // Filling the default layout must not count as a change, or an untouched first start would end
    // with a question about saving.
    EXPECT_FALSE(a.document()->isModified());
}

// Without a box: the Status field names the port and its device and where another one is
// chosen, and the speed shows no value.
TEST_F(ProgramTest, AFirstStartWithoutAReceiverSaysWhereItLookedInTheStatusField) {
    const QString device = dir.filePath(QStringLiteral("no-gps"));
    // The variable must be set before the start, which is when the port is resolved to a device.
    // It is removed right after, so later tests in this process do not inherit the path.
    qputenv("KORVANTIX_COM1", QFile::encodeName(device));
    KorvantixApp& a = make();
    qunsetenv("KORVANTIX_COM1");
    // The fields get their texts on a tick, so one has to run before they are read.
    a.runTicks(1);
    FieldPool& pool = a.view()->model().pool();
    ASSERT_EQ(pool.field(2).meaningId, MeaningId::Status);
    EXPECT_EQ(pool.field(2).state.valueText,
              ("No receiver on COM1: (" + device + "). Another port: General page.").toStdString());
    EXPECT_EQ(pool.field(3).state.valueText, "---.-") << "the speed";
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(ProgramTest, CommandLineLayoutBeatsTheRegistry) {
    writeLayouts();
    // The registry names b.fl and the options name a.fl, and the two differ in cell 0, so the
    // result shows which source won.
    registry()->setFields(dir.filePath(QStringLiteral("b.fl")));
    KorvantixApp::StartOptions options;
    options.layoutPath = dir.filePath(QStringLiteral("a.fl"));
    make(options);
    EXPECT_EQ(app->document()->path(), dir.filePath(QStringLiteral("a.fl")));
    EXPECT_EQ(firstMeaning(), MeaningId::Speed);
    // Destroyed without ending, so the registry keeps b.fl and the second start has that name to
    // go by.
    app.reset();
    make();
    EXPECT_EQ(app->document()->path(), dir.filePath(QStringLiteral("b.fl"))) << "without one, the registry's";
    EXPECT_EQ(firstMeaning(), MeaningId::Altitude);
}

// The layout the README's pictures were made with stays readable.
TEST_F(ProgramTest, DemoLayoutOfTheReadmeOpens) {
    KorvantixApp::StartOptions options;
    // The macro is a string literal from the build and is joined with the path at compile time, so
    // the test does not depend on the working directory.
    options.layoutPath = QStringLiteral(KORV_SOURCE_DIR "/docs/demo/dashboard.fl");
    make(options);
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(app->document()->path(), options.layoutPath);
    FieldPool& pool = app->view()->model().pool();
    for (int32_t meaning : {MeaningId::FlatCompass, MeaningId::CourseCompass, MeaningId::UnionInformation,
                            MeaningId::Time, MeaningId::Waypoint})
        EXPECT_EQ(pool.fieldsOf(meaning).size(), 1u) << meaning;
    // A waypoint field that was read without its target would still be counted above, so the
    // target's validity is checked separately.
    EXPECT_TRUE(pool.fieldsOf(MeaningId::Waypoint)[0]->state.targetWaypoint.isValid());
}

TEST_F(ProgramTest, CarDisplayLayoutOpensOnItsGrid) {
    KorvantixApp::StartOptions options;
    // A window 480 high leaves a client height of 454 once the 26 pixels of the bar are taken off.
    // That is the 800 x 454 case of the grid test, with 10 columns and 11 rows.
    options.windowSize = QSize(800, 480);
    options.layoutPath = QStringLiteral(KORV_SOURCE_DIR "/docs/demo/car.fl");
    make(options);
    EXPECT_EQ(app->view()->grid(), (GridSize{10, 11}));
    EXPECT_TRUE(prompter.shown().isEmpty());
    FieldPool& pool = app->view()->model().pool();
    ASSERT_EQ(pool.fieldsOf(MeaningId::Speed).size(), 1u);
    const Field& speed = *pool.fieldsOf(MeaningId::Speed)[0];
    EXPECT_EQ(speed.displayMode, Field::kFullField);
    // The enlarged field takes 4 columns and 4 rows: 4 x 80 is 320 and 4 x 45 is 180.
    EXPECT_EQ(speed.cellRect, (Rect{0, 0, 320, 180}));
    ASSERT_EQ(pool.fieldsOf(MeaningId::DayNightButton).size(), 1u);
    EXPECT_TRUE(pool.fieldsOf(MeaningId::DayNightButton)[0]->tapAction) << "its tap switches day and night";
}

TEST_F(ProgramTest, VanishedRememberedLayoutStartsWithTheDefaultOne) {
    // The name is remembered but the file was not created. The start must still succeed, since
    // make() checks its result.
    registry()->setFields(dir.filePath(QStringLiteral("gone.fl")));
    make();
    EXPECT_EQ(firstMeaning(), MeaningId::Coordinates);
    EXPECT_FALSE(prompter.shown().isEmpty()) << "the layout file's message";
}

TEST_F(ProgramTest, DamagedLayoutIsToldAndLeftAsItWas) {
    const QString damaged = dir.filePath(QStringLiteral("damaged.fl"));
    const QByteArray garbage("Tarnwhelm? no, this is not a layout\n");
    {
        // The inner scope closes the file, so the bytes are on disk before the program reads them.
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(garbage);
    }
    KorvantixApp::StartOptions options;
    options.layoutPath = damaged;
    make(options);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.shown()[0].text.contains(damaged)) << prompter.shown()[0].text.toStdString();
    EXPECT_EQ(firstMeaning(), MeaningId::Coordinates) << "the default layout";
    // The default layout does not take over the damaged file's path. With no path, a later save
    // cannot overwrite that file unasked.
    EXPECT_TRUE(app->document()->path().isEmpty());
    EXPECT_TRUE(app->exitRequested());
    // Read again after the program has agreed to exit, which shows that neither loading nor ending
    // wrote to the file.
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), garbage);
}

TEST_F(ProgramTest, ChangeLayoutsCyclesThroughTheFolder) {
    writeLayouts();
    KorvantixApp::StartOptions options;
    options.layoutPath = dir.filePath(QStringLiteral("a.fl"));
    make(options);
    // Starting from a.fl the walk goes b, c, a and round again. Path and first meaning are checked
    // together, so a new path with the old fields would be noticed.
    const struct {
        const char* name;
        int32_t meaning;
    } expected[] = {{"b.fl", MeaningId::Altitude}, {"c.fl", MeaningId::Course}, {"a.fl", MeaningId::Speed},
                    {"b.fl", MeaningId::Altitude}, {"c.fl", MeaningId::Course}};
    for (const auto& e : expected) {
        ASSERT_TRUE(app->frame()->runCommand(MainWindow::kChangeLayouts));
        EXPECT_EQ(app->document()->path(), dir.filePath(QString::fromLatin1(e.name)));
        EXPECT_EQ(firstMeaning(), e.meaning);
    }
    // The dashboard's button field sends the same request as message 623.
    ViewMessage m(ViewMessage::kChangeLayouts);
    // sendEvent delivers at once, so the new path can be checked on the next line without running
    // the event loop.
    QCoreApplication::sendEvent(app->frame(), &m);
    EXPECT_EQ(app->document()->path(), dir.filePath(QStringLiteral("a.fl")));
}

TEST_F(ProgramTest, ReadingALayoutRefillsTheWaypointListFromItsWaypointFields) {
    make();
    FieldPool& pool = app->view()->model().pool();
    LayoutDocument& doc = *app->document();
    const struct {
        const char* name;
        std::size_t waypointFields;
    } layouts[] = {{"none.fl", 0}, {"two.fl", 2}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.name);
        ASSERT_TRUE(doc.newDocument());
        // Cell 8 holds a waypoint field in the default layout. Making it a speed field is what
        // leaves the first layout without waypoint fields.
        pool.changeMeaning(pool.field(8), l.waypointFields ? MeaningId::Waypoint : MeaningId::Speed);
        if (l.waypointFields == 2) {
            pool.changeMeaning(pool.field(9), MeaningId::Waypoint);
            // The name is the mark by which the second waypoint is recognised after it has been
            // saved and read back.
            pool.field(9).state.targetWaypoint.data.name = "Second";
        }
        ASSERT_TRUE(doc.save(dir.filePath(QString::fromLatin1(l.name))));
        // Emptied before opening, so whatever is in the list afterwards was put there by reading
        // the layout.
        app->routeMap().waypoints().clear();
        ASSERT_TRUE(doc.open(dir.filePath(QString::fromLatin1(l.name))));
        const Track& list = app->routeMap().waypoints();
        if (l.waypointFields == 0) {
            // A layout without waypoint fields does not leave the list empty: the default target
            // waypoint goes in.
            ASSERT_EQ(list.size(), 1u);
            EXPECT_EQ(list.points()[0].data.name, "Tarnwhelm");
        } else {
            ASSERT_EQ(list.size(), 2u);
            EXPECT_EQ(list.points()[1].data.name, "Second");
        }
        // Refilling the list is part of reading and must not mark the layout as changed.
        EXPECT_FALSE(doc.isModified());
    }
}

TEST_F(ProgramTest, ChangedWaypointsAreOfferedBeforeTheLayout) {
    make();
    int saved = 0;
    // Replaces the save action with a counter that reports success, so no file is involved and the
    // number of saves can be compared with the answers.
    app->document()->saveWaypoints = [&saved] {
        ++saved;
        return true;
    };
    // Yes saves and No does not, which gives one save for two questions. Both answers clear the
    // mark and let the program go on; the layout itself is unchanged and asks nothing.
    for (const PromptAnswer answer : {PromptAnswer::Yes, PromptAnswer::No}) {
        app->document()->setWaypointsChanged();
        prompter.addAnswer(answer);
        EXPECT_TRUE(app->document()->saveModified());
        EXPECT_FALSE(app->document()->waypointsChanged()) << "cleared either way";
    }
    EXPECT_EQ(saved, 1);
    ASSERT_EQ(prompter.shown().size(), 2);
    EXPECT_EQ(prompter.shown()[0].text, QStringLiteral("Waypoints were changed. Do you want to save changes?"));
    EXPECT_EQ(prompter.shown()[0].kind, ScriptedPrompter::Kind::YesNo);
}

TEST_F(ProgramTest, WaypointsNotSavedAtTheEndKeepTheProgramAndTheirMark) {
    make();
    app->document()->saveWaypoints = [] { return false; }; // cancelled or failed
    // The mark is set through the session, while the document is what asks and reports below. The
    // test passes only if both use one flag.
    app->waypointSession().changed = 1;
    prompter.addAnswer(PromptAnswer::Yes);
    // After Yes, a save that returns false has to count as a refusal to end. The mark stays set,
    // so the question comes again next time.
    EXPECT_FALSE(app->document()->saveModified()) << "the program does not end with the changes lost";
    EXPECT_TRUE(app->document()->waypointsChanged());
    EXPECT_EQ(app->waypointSession().changed, 1) << "the pages' flag is the document's";
}

TEST_F(ProgramTest, ChangeLayoutsOfANewLayoutLooksInTheDocumentsFolder) {
    make();
    const QString documents = FactoryDefaults::documentsFolder();
    ASSERT_TRUE(QDir().mkpath(documents));
    const QString first = QDir(documents).filePath(QStringLiteral("trip.fl"));
    app->view()->model().pool().changeMeaning(app->view()->model().pool().field(0), MeaningId::Dop);
    ASSERT_TRUE(app->document()->save(first));
    // Drops the path of the file just saved. With no current path there is no folder to walk, so
    // the documents folder is used instead.
    ASSERT_TRUE(app->document()->newDocument());
    app->frame()->runCommand(MainWindow::kChangeLayouts);
    EXPECT_EQ(app->document()->path(), first);
    EXPECT_EQ(firstMeaning(), MeaningId::Dop);
    // This file lies outside the temporary folder, so it has to be removed by hand or it would
    // remain for later runs.
    QFile::remove(first);
}

TEST_F(ProgramTest, LayoutIsRememberedInFieldsOnClose) {
    writeLayouts();
    KorvantixApp::StartOptions options;
    options.layoutPath = dir.filePath(QStringLiteral("c.fl"));
    make(options);
    // Opening a layout does not record its name. The registry is written when the program agrees
    // to end, which the next lines check.
    EXPECT_TRUE(registry()->fields().isEmpty());
    EXPECT_TRUE(app->exitRequested());
    EXPECT_EQ(registry()->fields(), dir.filePath(QStringLiteral("c.fl")));
}

TEST_F(ProgramTest, CloseIsRefusedWhileAModalBoxIsOpen) {
    make();
    {
        // The guard counts as an open box for as long as it lives, so the end of the block is what
        // makes closing possible again.
        ModalBoxes::Guard box;
        EXPECT_FALSE(app->document()->close());
        // make() keeps the window hidden, so it is shown here; otherwise the visibility check
        // below would say nothing about the refused close.
        app->frame()->show();
        EXPECT_FALSE(app->frame()->close());
        EXPECT_TRUE(app->frame()->isVisible());
    }
    EXPECT_TRUE(app->frame()->close());
}

TEST_F(ProgramTest, ChangedLayoutIsOfferedForSavingAndCancelKeepsRunning) {
    make();
    app->view()->model().pool().changeMeaning(app->view()->model().pool().field(0), MeaningId::Speed);
    ASSERT_TRUE(app->document()->isModified());
    // Queued before exitRequested(), which asks and needs the answer within the same call.
    prompter.addAnswer(PromptAnswer::Cancel);
    EXPECT_FALSE(app->exitRequested());
    EXPECT_TRUE(registry()->fields().isEmpty()) << "nothing remembered while still running";
    prompter.addAnswer(PromptAnswer::Yes);
    // The layout has no path yet, so Yes leads on to the file chooser, which must have an answer
    // ready too.
    chooser.addAnswer(dir.filePath(QStringLiteral("mine.fl")));
    EXPECT_TRUE(app->exitRequested());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("mine.fl"))));
    // The name remembered is the one chosen during this exit, so saving has to come before the
    // registry is written.
    EXPECT_EQ(registry()->fields(), dir.filePath(QStringLiteral("mine.fl")));
}

TEST_F(ProgramTest, ChangedSettingsAskDialog195AndNoKeepsTheRegistrysPath) {
    const QString settingsPath = dir.filePath(QStringLiteral("system.set"));
    make();
    app->settingsFile()->setCurrentPath(settingsPath);
    ASSERT_TRUE(app->settingsFile()->save());
    // end() records the settings path in the registry; the second start below finds the file
    // through it.
    app->end();
    ASSERT_EQ(registry()->system(), settingsPath);
    QFile before(settingsPath);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    // The saved bytes are kept for a comparison at the end, which shows that answering No leaves
    // the file untouched.
    const QByteArray saved = before.readAll();
    before.close();
    app.reset();

    make();
    EXPECT_EQ(app->settingsFile()->currentPath(), settingsPath) << "loaded at start";
    app->settings().general.tunnelWidth = 99.0;
    // Marks the changed width as unsaved, which is what makes end() ask.
    app->settingsFile()->setModified();
    // Assigned into the existing object, so the program goes on using the asker it was given in
    // make() and its texts can be read here afterwards.
    asker = ScriptedSaveChangesAsker({SaveChangesAnswer::No});
    app->end();
    ASSERT_EQ(asker.texts().size(), 1);
    EXPECT_EQ(asker.texts()[0], QStringLiteral("Save changes to \"%1\"").arg(settingsPath));
    // No refuses the new values and not the file: its path stays in the registry and the next
    // start loads it again.
    EXPECT_EQ(registry()->system(), settingsPath);
    QFile after(settingsPath);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), saved) << "No saves nothing";
}

TEST_F(ProgramTest, Dialog195YesSavesToTheSettingsPath) {
    const QString settingsPath = dir.filePath(QStringLiteral("mine.set"));
    make();
    // The path names a file that does not exist yet, so its existence after end() proves that Yes
    // wrote it.
    app->settingsFile()->setCurrentPath(settingsPath);
    app->settingsFile()->setModified();
    asker = ScriptedSaveChangesAsker({SaveChangesAnswer::Yes});
    app->end();
    EXPECT_TRUE(QFile::exists(settingsPath));
    EXPECT_EQ(registry()->system(), settingsPath);
}

TEST_F(ProgramTest, UnchangedSettingsEndWithoutTheDialog) {
    make();
    app->end();
    EXPECT_TRUE(asker.texts().isEmpty());
}

TEST_F(ProgramTest, TooltipsFollowTheLanguage) {
    make();
    const struct {
        int command;
        const char* english;
        const char* russian;
    } tips[] = {
        {MainWindow::kFullScreen, "Full/Regular Screen Mode", "Полноэкранный/Обычный Режим"},
        {MainWindow::kSettings, "Settings", "Настройки"},
        {MainWindow::kEraser, "Eraser", "Ластик"},
        {MainWindow::kPen, "Pen", "Ручка"},
        {MainWindow::kChangeLayouts, "Change Layouts", "Сменить Раскладку"},
        {MainWindow::kTrackMode, "Track Mode", "Трек Режим"},
        {MainWindow::kDayNight, "Day/Night Mode", "Дневной/Ночной Режим"},
        {MainWindow::kExit, "Exit", "Выход"},
    };
    // The table above is in button order, and each action carries its command number as data, so
    // the two can be compared by position.
    const QList<QAction*> order = app->frame()->commandBar()->actions();
    ASSERT_EQ(order.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(order[i]->data().toInt(), tips[i].command) << "button order";
    // The buttons with a key show it after their name.
    auto withKeys = [](const char* name, int command) {
        // Three commands have a shortcut, which is appended in brackets: Settings becomes
        // "Settings (Ctrl+,)", while Pen stays as it is. The key part is the same in both
        // languages.
        const std::map<int, QString> keys = {
            {MainWindow::kFullScreen, "F11"}, {MainWindow::kSettings, "Ctrl+,"}, {MainWindow::kExit, "Ctrl+Q"}};
        const auto it = keys.find(command);
        return QString::fromUtf8(name) + (it == keys.end() ? QString() : " (" + it->second + ")");
    };
    for (const auto& t : tips)
        EXPECT_EQ(app->frame()->action(t.command)->toolTip(), withKeys(t.english, t.command));
    // The catalogue must change first, because applyLanguage() then takes the texts from it for
    // the existing buttons.
    StringCatalogue::setLanguage(Language::Russian);
    app->frame()->applyLanguage();
    for (const auto& t : tips)
        EXPECT_EQ(app->frame()->action(t.command)->toolTip(), withKeys(t.russian, t.command));
}

TEST_F(ProgramTest, DayNightRepaintsTheDashboardAndSwapsTheButtonImage) {
    make();
    MainWindow& frame = *app->frame();
    // Taken before the switch, since the icon of the same action is replaced and the two pictures
    // are compared below.
    const QImage moon = frame.action(MainWindow::kDayNight)->icon().pixmap(QSize(17, 16)).toImage();
    // The inside of the empty field in the bottom-right corner shows the mode's background.
    const Field* empty = app->view()->fieldGrid().fieldPtrAt(200, 300);
    ASSERT_TRUE(empty && !empty->hasMeaning());
    DashboardCanvas& canvas = app->view()->canvas();
    // The field's rectangle is in the painter's coordinates. It is mapped to the scaled picture
    // first, and the centre is taken so that borders do not affect the colour.
    const QPoint corner = canvas.scaling().toScreen(canvas.painter().rectOf(*empty)).center();
    EXPECT_EQ(app->view()->canvas().image().pixelColor(corner), FieldColours::background(true));
    frame.runCommand(MainWindow::kDayNight);
    EXPECT_FALSE(frame.modes().dayMode());
    EXPECT_EQ(app->view()->canvas().image().pixelColor(corner), FieldColours::background(false));
    const QImage sun = frame.action(MainWindow::kDayNight)->icon().pixmap(QSize(17, 16)).toImage();
    EXPECT_NE(moon, sun);
    // The same switch sent as a view message instead of a command; being a toggle, it brings day
    // mode back.
    ViewMessage m(ViewMessage::kDayNight);
    QCoreApplication::sendEvent(&frame, &m);
    EXPECT_TRUE(frame.modes().dayMode());
}

TEST_F(ProgramTest, ButtonFieldsRunTheFramesCommands) {
    make();
    FieldPool& pool = app->view()->model().pool();
    Field& button = pool.field(9);
    // Each pair holds the command that turns a field into a button and the command its tap then
    // sends.
    const struct {
        int32_t makeButton;
        uint32_t tapCommand;
    } buttons[] = {{33174, 33175}, {33168, 33167}};
    pool.handleCommand(button, buttons[0].makeButton);
    ASSERT_EQ(button.meaningId, MeaningId::DayNightButton);
    ASSERT_EQ(button.tapCommand, buttons[0].tapCommand);
    ASSERT_TRUE(button.tapAction);
    button.tapAction();
    // The tap's request may still be waiting in the event queue, so the queue is run before the
    // result is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(app->frame()->modes().dayMode());
    // The same field is turned into the other kind of button, so its old tap command and action
    // must both be replaced.
    pool.handleCommand(button, buttons[1].makeButton);
    ASSERT_EQ(button.tapCommand, buttons[1].tapCommand);
    ASSERT_TRUE(button.tapAction);
    button.tapAction();
    QCoreApplication::processEvents();
    // The gesture mode and the tool bar button are two views of one state. A tap on the dashboard
    // must change both, as the button itself does.
    EXPECT_EQ(app->view()->gestures().mode(), GridGestures::Mode::Pen);
    EXPECT_TRUE(app->frame()->action(MainWindow::kPen)->isChecked());
}

TEST_F(ProgramTest, EraserAndPenButtonsExcludeEachOtherAndShowTheirState) {
    make();
    MainWindow& frame = *app->frame();
    using Mode = GridGestures::Mode;
    const struct {
        std::vector<int> presses;
        Mode mode;
    } cases[] = {
        {{MainWindow::kPen, MainWindow::kEraser}, Mode::Eraser}, // the eraser turns the pen off
        {{MainWindow::kPen, MainWindow::kPen}, Mode::Normal},    // the pen twice: both off
        {{MainWindow::kEraser, MainWindow::kPen}, Mode::Pen},
        {{MainWindow::kEraser, MainWindow::kEraser}, Mode::Normal},
    };
    for (const auto& c : cases) {
        // Returns to normal between cases by pressing the button of the active mode, which turns
        // it off. The first case ends in eraser mode, so the second begins by pressing the eraser
        // once more.
        while (app->view()->gestures().mode() != Mode::Normal)
            frame.runCommand(app->view()->gestures().mode() == Mode::Pen ? MainWindow::kPen : MainWindow::kEraser);
        for (int command : c.presses)
            frame.runCommand(command);
        EXPECT_EQ(app->view()->gestures().mode(), c.mode);
        EXPECT_EQ(frame.action(MainWindow::kEraser)->isChecked(), c.mode == Mode::Eraser);
        EXPECT_EQ(frame.action(MainWindow::kPen)->isChecked(), c.mode == Mode::Pen);
    }
}

TEST_F(ProgramTest, PressedFieldLooksSunkenUntilReleased) {
    make();
    DashboardView& view = *app->view();
    // A picture of the grid's own extent, pixel for pixel.
    view.canvas().resize(QSize(240, 315), 1.0);
    // A reference to the canvas's own image, so later reads through it show the repainted state;
    // the unpressed look therefore needs a copy.
    const QImage& picture = view.canvas().image();
    const QRect r = view.canvas().painter().rectOf(view.model().pool().field(3));
    ASSERT_EQ(r, QRect(0, 45, 80, 45)); // the Speed field
    const QImage before = picture.copy(r);
    // The point (40, 70) lies inside the speed field, which covers x 0 to 79 and y 45 to 89.
    view.gestures().press(40, 70);
    EXPECT_EQ(picture.pixelColor(r.topLeft()), QColor(128, 128, 128)) << "sunken top-left";
    EXPECT_EQ(picture.pixelColor(r.bottomRight()), QColor(255, 255, 255)) << "light bottom-right";
    // The earlier copy starts at the field's corner, so its (3, 3) is compared with (4, 4) inside
    // the pressed field: the content has moved by one pixel both ways.
    EXPECT_EQ(picture.copy(r.left() + 4, r.top() + 4, 70, 30), before.copy(3, 3, 70, 30))
        << "the inside one pixel down and right";
    view.gestures().release(40, 70);
    EXPECT_EQ(picture.copy(r), before) << "raised again";
}

TEST_F(ProgramTest, LongPressOpensTheFieldsMenuAndItsCommandGoesToTheField) {
    make();
    DashboardView& view = *app->view();
    FieldPool& pool = view.model().pool();
    ASSERT_EQ(pool.field(3).meaningId, MeaningId::Speed);
    int shown = 0;
    // Answers in place of a menu on screen. It picks the command if the menu offers it and
    // otherwise returns 0, so a wrong menu leaves the field unchanged and the test fails.
    view.menuRunner = [&shown](const MenuItem& menu, QPoint) {
        ++shown;
        return menu.find(FieldMenu::Commands::kFullField) ? FieldMenu::Commands::kFullField : 0;
    };
    view.gestures().press(40, 70); // the Speed field at (0, 45)
    EXPECT_TRUE(view.longPressTimer().isActive());
    // Called directly instead of waiting for the timer, which keeps the test fast and free of
    // timing.
    view.gestures().longPressTimeout();
    view.gestures().release(40, 70);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(pool.field(3).displayMode, Field::kFullField);
    EXPECT_TRUE(app->document()->isModified());
}

TEST_F(ProgramTest, TrackModeOpensNothingWithoutPositionOrData) {
    make();
    int opened = 0;
    app->frame()->openMapFrame = [&opened] { ++opened; };
    // The default start has both a valid home position and one waypoint, and either is enough to
    // open the map. Both must be taken away for the refusal to show.
    app->routeMap().waypoints().clear();
    app->record()->position.setFlag(GeoPoint::kValidBit, false);
    app->frame()->runCommand(MainWindow::kTrackMode);
    EXPECT_EQ(opened, 0);
    app->record()->position.setFlag(GeoPoint::kValidBit, true);
    app->frame()->runCommand(MainWindow::kTrackMode);
    EXPECT_EQ(opened, 1);
    // The position is made invalid again, so the waypoint added next is the one reason left to
    // open the map.
    app->record()->position.setFlag(GeoPoint::kValidBit, false);
    app->routeMap().waypoints().add(app->meaningDefaults().targetWaypoint);
    app->frame()->runCommand(MainWindow::kTrackMode);
    EXPECT_EQ(opened, 2) << "a visible waypoint is enough";
}

TEST_F(ProgramTest, FullScreenHidesTheCommandBarAndTheSwitchBringsItBack) {
    make();
    MainWindow& frame = *app->frame();
    frame.show();
    EXPECT_FALSE(app->view()->fullScreen().isOn()) << "a desktop window starts regular";
    frame.runCommand(MainWindow::kFullScreen);
    EXPECT_TRUE(app->view()->fullScreen().isOn());
    EXPECT_TRUE(frame.commandBar()->isHidden());
    // The message goes to the view and not to the frame, yet the frame's command bar has to come
    // back as well.
    ViewMessage command(ViewMessage::kToggleFullScreenCommand);
    QCoreApplication::sendEvent(app->view(), &command);
    EXPECT_FALSE(app->view()->fullScreen().isOn());
    EXPECT_FALSE(frame.commandBar()->isHidden());
    // 0x185 and 0x186 set the switch without applying it.
    ViewMessage on(ViewMessage::kFullScreenOn);
    QCoreApplication::sendEvent(app->view(), &on);
    EXPECT_TRUE(app->view()->fullScreen().isOn());
    EXPECT_FALSE(frame.commandBar()->isHidden());
    ViewMessage off(ViewMessage::kFullScreenOff);
    QCoreApplication::sendEvent(app->view(), &off);
    EXPECT_FALSE(app->view()->fullScreen().isOn());
    EXPECT_FALSE(frame.commandBar()->isHidden());
    // 0x401 applies the switch as it stands.
    QCoreApplication::sendEvent(app->view(), &on);
    // The event sent just before turned the switch on again without effect on the bar; this one is
    // what hides it.
    ViewMessage apply(ViewMessage::kApplyFullScreen);
    QCoreApplication::sendEvent(app->view(), &apply);
    EXPECT_TRUE(frame.commandBar()->isHidden());
}

TEST_F(ProgramTest, TheViewShowsThePictureAndTheSwitchIconInFullScreen) {
    make();
    DashboardView& view = *app->view();
    app->frame()->show();
    const QImage regular = view.grab().toImage();
    const QImage& picture = view.canvas().image();
    // Sample points spread over the view show that the picture is drawn unscaled and without an
    // offset.
    for (const QPoint at : {QPoint(5, 5), QPoint(100, 60), QPoint(200, 120), QPoint(3, 290)})
        EXPECT_EQ(regular.pixelColor(at), picture.pixelColor(at)) << at.x() << "," << at.y();
    // Sets the switch without applying it, so the view keeps its size and the two grabs can be
    // compared pixel by pixel.
    view.fullScreen().set(true);
    const QImage full = view.grab().toImage();
    const QRect icon = view.switchIconRect();
    // QRect counts its last row as inside, so a rectangle that touches the lower edge has its
    // bottom at height - 1.
    EXPECT_EQ(icon.bottomLeft(), QPoint(0, view.height() - 1)) << "at the bottom-left corner";
    EXPECT_NE(full.copy(icon), regular.copy(icon)) << "the switch icon";
    EXPECT_EQ(full.pixelColor(100, 60), regular.pixelColor(100, 60));
}

TEST_F(ProgramTest, SettingsButtonOpensTheProgramsSheetOnItsFirstPage) {
    make();
    int pages = 0;
    int current = -1;
    // Looks at the sheet instead of showing it, so the command returns without a user having to
    // close a dialog.
    app->frame()->showSheet = [&](SettingsSheet& sheet) {
        pages = sheet.pageCount();
        current = sheet.currentPage();
    };
    app->frame()->runCommand(MainWindow::kSettings);
    EXPECT_GE(pages, 1);
    EXPECT_EQ(current, SettingsSheet::General);
}

TEST_F(ProgramTest, SettingsSheetIsOneAndCountsAsAModalBox) {
    make();
    MainWindow& frame = *app->frame();
    int shown = 0;
    // Starts at -1, which cannot be mistaken for a count if the callback is not run.
    int openBoxes = -1;
    // Makes two pages and returns null for the others, so the sheet has to cope with pages that
    // have no widget. The pages have the sheet as parent and are deleted with it.
    frame.pageMaker = [](SettingsSheet::Page page, QWidget* sheet) -> QWidget* {
        if (page != SettingsSheet::General && page != SettingsSheet::Nmea)
            return nullptr;
        auto* w = new QWidget(sheet);
        w->setWindowTitle(page == SettingsSheet::General ? QStringLiteral("General") : QStringLiteral("NMEA"));
        return w;
    };
    frame.showSheet = [&](SettingsSheet& sheet) {
        ++shown;
        openBoxes = ModalBoxes::open();
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Settings"));
        EXPECT_EQ(sheet.currentPage(), SettingsSheet::Nmea);
        // Opening again from inside the callback must find the existing sheet. If another were
        // made, this callback would run again and the count of 1 below would fail.
        frame.openSettingsSheet(SettingsSheet::General); // brought to the front, not made again
    };
    frame.openSettingsSheet(SettingsSheet::Nmea);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(openBoxes, 1);
    EXPECT_EQ(ModalBoxes::open(), 0);
    // The sheet lasts for one showing: afterwards the frame has forgotten it and the count of open
    // boxes is back at zero.
    EXPECT_EQ(frame.sheet(), nullptr);
}

// A log of a drive north-east from 12:00:00 on 17 May 2024, a fix a second, turning right and
// speeding up.
QString writeDrive(const QTemporaryDir& dir, const char* name, int seconds) {
    // Writes two sentences for each second, RMC with speed, course and date and GGA with altitude.
    // The index is used as the seconds field, so at most 60 seconds fit within the minute. Speed
    // starts at 10.0 and grows by 1 a second, and the course starts at 20.0 and grows by 4, so
    // second 39 has 49.0 and 176.0.
    const QString log = dir.filePath(QString::fromLatin1(name));
    QFile file(log);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    for (int i = 0; i < seconds; ++i) {
        // These are the minutes of latitude and longitude; the degrees 55 and 37 stand in the
        // format strings. The width of 7 with 4 decimals keeps two digits before the point.
        const double lat = 30.0 + 0.002 * i, lon = 15.0 + 0.004 * i;
        char body[160];
        std::snprintf(body, sizeof body, "GPRMC,1200%02d.00,A,55%07.4f,N,037%07.4f,E,%.1f,%.1f,170524,,,A", i, lat,
                      lon, 10.0 + i, 20.0 + 4.0 * i);
        file.write(korvtest::withChecksum(body).c_str());
        std::snprintf(body, sizeof body, "GPGGA,1200%02d.00,55%07.4f,N,037%07.4f,E,1,08,1.0,%.1f,M,14.0,M,,", i, lat,
                      lon, 150.0 + i);
        file.write(korvtest::withChecksum(body).c_str());
    }
    return log;
}

// The field options that ask for a value show the picker over the program's window, and what
// the user picks lands in the field.
TEST_F(ProgramTest, TheFieldOptionsAskWithThePickerOverTheWindow) {
    KorvantixApp& a = make();
    FieldPool& pool = a.view()->model().pool();
    Field& field = pool.field(0);
    pool.changeMeaning(field, MeaningId::TimeToAccel);
    const double before = field.state.counterArea.get(CounterLayout::TimeToAccel::accelTarget);
    int opened = 0;
    int32_t chosen = 0;
    // Queued before the command, because the picker runs an event loop of its own and
    // handleCommand() does not return until it closes. The timer fires inside that loop and acts
    // as the user.
    QTimer::singleShot(0, [&] {
        // Searching below the main window is itself a check: a picker with another parent would
        // not be found and the opened count would stay 0.
        auto* dialog = a.frame()->findChild<ValuePickerDialog*>();
        if (!dialog)
            return;
        ++opened;
        QComboBox* list = dialog->comboBox();
        // Moves to the next entry and wraps from the last to the first, so the choice differs from
        // the current one wherever the list starts.
        list->setCurrentIndex((list->currentIndex() + 1) % list->count());
        chosen = list->currentData().toInt();
        dialog->okButton()->click();
    });
    EXPECT_TRUE(field.handleCommand(CounterCommands::kChooseAccelTarget));
    ASSERT_EQ(opened, 1) << "the picker is a dialog of the main window";
    // The field stores the chosen number times 0.54, so an entry of 100 would be kept as 54.
    EXPECT_DOUBLE_EQ(field.state.counterArea.get(CounterLayout::TimeToAccel::accelTarget), chosen * 0.54);
    EXPECT_NE(field.state.counterArea.get(CounterLayout::TimeToAccel::accelTarget), before);
}

// "Set As GPS Time" reaches the program's clock once time sentences have come in; a clock that
// refuses is told to the user.
TEST_F(ProgramTest, SetAsGpsTimeSetsTheProgramsClock) {
    const QString log = writeDrive(dir, "time.nm", 4);
    KorvantixApp::StartOptions options;
    options.replayPath = log;
    KorvantixApp& a = make(options);
    // The log has to be played before the command, since the field can pass on a time only after
    // sentences with time and date have arrived.
    a.runTicks(12);
    FieldPool& pool = a.view()->model().pool();
    Field& field = pool.field(0);
    pool.changeMeaning(field, MeaningId::Time);

    EXPECT_TRUE(field.handleCommand(FieldOptions::Commands::kSetAsGpsTime));
    // An assertion, because the lines below read the optional and must not run when it is empty.
    ASSERT_TRUE(clock.lastRequest().has_value()) << "the clock was not asked";
    // The expected values come from the log's own text: 170524 is day, month and year, and the
    // times begin with 12.
    EXPECT_EQ(clock.lastRequest()->year, 2024);
    EXPECT_EQ(clock.lastRequest()->month, 5);
    EXPECT_EQ(clock.lastRequest()->day, 17);
    EXPECT_EQ(clock.lastRequest()->hour, 12);
    EXPECT_TRUE(prompter.shown().empty());

    clock.setRefusing(true);
    field.handleCommand(FieldOptions::Commands::kSetAsGpsTime);
    EXPECT_EQ(prompter.shown().size(), 1);
}

// A log that another replay or recording holds cannot be replayed; the program says why
// instead of starting silently without a source.
TEST_F(ProgramTest, AReplayOfALogInUseElsewhereSaysSo) {
    const QString log = writeDrive(dir, "held.nm", 4);
    const int holder = ::open(QFile::encodeName(log).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // flock locks belong to the open file and not to the process, so this descriptor blocks the
    // program's own open although both are in one process. LOCK_NB makes the test fail instead of
    // hang if the lock is not free.
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    KorvantixApp::StartOptions options;
    options.replayPath = log;
    make(options);
    ::close(holder);
    // The start itself still succeeds, as make() checks. The one message and the idle link are
    // what tell the user that nothing is being replayed.
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text,
              QStringLiteral("The NMEA log \"%1\" is in use by another replay or recording. Stop "
                             "it there and start the replay again.")
                  .arg(log));
    EXPECT_EQ(ReceiverLink::instance().status(), SourceStatus::Nothing);
}

// A drive north-east, a second a fix, turning and speeding up: the default dashboard's speed,
// odometer, clock and coordinates change their texts and the compass needle moves.
TEST_F(ProgramTest, OnAReplayTheDefaultDashboardMoves) {
    const QString log = writeDrive(dir, "drive.nm", 40);
    KorvantixApp::StartOptions options;
    options.replayPath = log;
    KorvantixApp& a = make(options);
    FieldPool& pool = a.view()->model().pool();
    const std::size_t moving[] = {0, 3, 5, 7}; // coordinates, speed, odometer, GPS time and date
    const Rect compass = pool.field(1).cellRect;
    // Rect stores its four edges while QRect takes a width and a height, so the compass at 80, 0,
    // 160, 90 becomes 80 wide and 90 high.
    const QRect compassRect(compass.left, compass.top, compass.right - compass.left, compass.bottom - compass.top);

    // The first ticks fill the fields, so the comparison below is between two shown values and not
    // between an empty text and the first one.
    a.runTicks(12);
    std::vector<std::string> before;
    for (std::size_t cell : moving)
        before.push_back(pool.field(cell).state.valueText);
    // Copied out of the canvas, since the canvas image is repainted as the ticks go on.
    const QImage needleBefore = a.view()->canvas().image().copy(compassRect);
    a.runTicks(80);
    for (std::size_t i = 0; i < std::size(moving); ++i) {
        const Field& f = pool.field(moving[i]);
        EXPECT_NE(f.state.valueText, before[i]) << "meaning " << f.meaningId << " stays at " << before[i];
        // A text that became empty would also differ from the earlier one, so this is checked
        // separately from the change.
        EXPECT_FALSE(f.state.valueText.empty()) << "meaning " << f.meaningId;
    }
    EXPECT_NE(a.view()->canvas().image().copy(compassRect), needleBefore) << "the compass needle turns";
}

} // namespace
} // namespace korv
