// A new user's waypoint with a spoken note, on the whole program with its real voice bridge and
// loudspeaker, a private sound server standing in for the microphone and the loudspeaker: a
// button made on the dashboard opens "Add Waypoint", the note is recorded while a tone plays,
// "Add Now" stores it; the Waypoints page edits and saves it; the program quits answering the
// changed-waypoints question, starts again, opens the saved file and plays the note, which the
// sound server hears. Taps and keys go through the windows as a user's would; only the modal
// questions and file dialogs are scripted. The run is made in both languages, and repeated
// under a real X server.

#include "app/dashboardview/DashboardView.h"
#include "app/files/Registry.h"
#include "app/settings/AddWaypointPage.h"
#include "app/settings/EditWaypointDialog.h"
#include "app/settings/PointListView.h"
#include "app/settings/SettingsSheet.h"
#include "app/settings/WaypointsPage.h"
#include "app/window/KorvantixApp.h"
#include "app/window/MainWindow.h"
#include "app/window/VoiceBridge.h"
#include "dashboard/ManualDeviceClock.h"
#include "dashboard/MeaningId.h"
#include "navdata/Track.h"
#include "navfiles/FileContext.h"
#include "navfiles/TrackFile.h"
#include "platform/QtSoundPlayer.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedSaveChangesAsker.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"
#include "waypoints/WaypointRow.h"

#include "app/support/MenuClicker.h"
#include "app/support/PageTestSupport.h"
#include "app/support/XvfbRun.h"
#include "voicebridge/loaded/ControlWindows.h"
#include "voicebridge/loaded/PulseServer.h"
#include "voicebridge/loaded/QtApplicationEnvironment.h"
#include "voicebridge/loaded/ToneCheck.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace korv {

inline void PrintTo(Language language, std::ostream* os) {
    *os << (language == Language::English ? "English" : "Russian");
}

namespace {

// One sound server for the test program, up before anything of Qt's audio looks for one; a
// test never reaches the user's sound setup, server or not.
test::PulseServer& soundServer() {
    static test::PulseServer server;
    static const bool started = [] {
        const bool up = server.start();
        qputenv("PULSE_SERVER", up ? server.address().toUtf8() : QByteArray(test::NoSoundServer));
        return up;
    }();
    (void)started;
    return server;
}

constexpr int kPatienceMs = 20000;

// Runs the event loop until done() holds; false when the patience ran out first.
bool pumpUntil(const std::function<bool()>& done, int milliseconds = kPatienceMs) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

// The window point where a stylus touches the widget at local (its centre by default), after
// scrolling it into view as a user would; empty when something else lies on top there.
std::optional<QPoint> touchPoint(QWidget* widget, std::optional<QPoint> local = std::nullopt) {
    for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(p))
            scroll->ensureWidgetVisible(widget, 4, 4);
    QCoreApplication::processEvents();
    QWidget* top = widget->window();
    const QPoint at = widget->mapTo(top, local.value_or(widget->rect().center()));
    QWidget* hit = top->childAt(at);
    if (hit != widget && !widget->isAncestorOf(hit))
        return std::nullopt;
    return at;
}

// A tap through the widget's window: the window system's hit test and the modal windows decide
// who gets it.
void tap(QWidget* widget, std::optional<QPoint> local = std::nullopt) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isEnabled()) << widget->objectName().toStdString() << " is greyed";
    const std::optional<QPoint> at = touchPoint(widget, local);
    ASSERT_TRUE(at) << widget->objectName().toStdString() << " cannot be touched at "
                    << local.value_or(widget->rect().center()).x() << ","
                    << local.value_or(widget->rect().center()).y() << " of " << widget->width()
                    << "x" << widget->height();
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {}, *at);
}

// Replaces the text of a line edit: a tap into it, all selected, the new text typed.
void retype(QLineEdit* edit, const QString& text) {
    tap(edit);
    QWindow* window = edit->window()->windowHandle();
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// Runs act on the next modal window of type W once it shows, from inside its event loop.
template <class W>
class WhenModalOpens {
public:
    explicit WhenModalOpens(std::function<void(W&)> act) : act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(10);
        waited_.start();
    }
    bool done() const { return done_; }

private:
    void look() {
        auto* modal = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible()) {
            if (waited_.elapsed() > kPatienceMs) {
                timer_.stop();
                ADD_FAILURE() << "no " << W::staticMetaObject.className() << " opened";
            }
            return;
        }
        timer_.stop();
        const QPointer<W> open(modal);
        act_(*modal);
        done_ = true;
        // A step that failed leaves the window open; the run goes on rather than waiting forever.
        if (open && open->isVisible()) {
            ADD_FAILURE() << W::staticMetaObject.className() << " was left open";
            open->reject();
        }
    }

    std::function<void(W&)> act_;
    QTimer timer_;
    QElapsedTimer waited_;
    bool done_ = false;
};

QStringList rowsOf(const Track& points) {
    QStringList rows;
    for (const RoutePoint& p : points.points())
        rows << WaypointRow::cells(p).join(QLatin1Char('|'));
    return rows;
}

QStringList rowsOf(const PointListView& list) {
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < WaypointRow::kColumns; ++c)
            cells << list.topLevelItem(i)->text(c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Samples of a raw 16-bit little-endian recording.
test::CheckedWav rawSamples(const QString& path, int rate) {
    test::CheckedWav wav;
    wav.sampleRate = rate;
    const QByteArray bytes = test::fileBytes(path);
    wav.samples.resize(static_cast<std::size_t>(bytes.size() / 2));
    for (std::size_t i = 0; i < wav.samples.size(); ++i)
        wav.samples[i] = qFromLittleEndian<qint16>(bytes.constData() + 2 * i);
    return wav;
}

class WaypointNoteRun : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override {
        if (!soundServer().running())
            GTEST_SKIP() << "no sound server could be started: "
                         << soundServer().why().toStdString();
        StringCatalogue::setLanguage(GetParam());
        korvtest::writeFile(drive.toStdString(), korvtest::joined(korvtest::nmeaEpochs(600)));
        sounds = std::make_unique<QtSoundPlayer>();
    }
    void TearDown() override {
        StringCatalogue::setLanguage(Language::English);
        if (app)
            app->end();
        app.reset();
        if (tone.state() != QProcess::NotRunning) {
            tone.kill();
            tone.waitForFinished(5000);
        }
        sounds.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The program as a user starts it: a shown window, the drive replayed as the receiver, the
    // remembered paths in the home's own registry file.
    KorvantixApp& startTheProgram() {
        registry = std::make_unique<Registry>(
            std::make_unique<QSettings>(lib.home.path("registry.ini"), QSettings::IniFormat));
        KorvantixApp::Services services{*registry,
                                        prompter,
                                        chooser,
                                        asker,
                                        clock,
                                        [this] { return voice.load(prompter); },
                                        [this] { voice.release(); },
                                        &clock,
                                        &voice,
                                        sounds.get(),
                                        lib.home.path("Quit Way tmp.tr")};
        app = std::make_unique<KorvantixApp>(std::move(services));
        KorvantixApp::StartOptions options;
        options.windowSize = {480, 640};
        options.replayPath = drive;
        options.language = GetParam();
        EXPECT_TRUE(app->start(options));
        EXPECT_TRUE(app->voiceBridgeLoaded()) << "the built voice bridge was not found";
        EXPECT_TRUE(QTest::qWaitForWindowExposed(app->frame()));
        // The replay hands over one epoch a second, four ticks; until the first, the record
        // holds the home position of the defaults.
        for (int tick = 0; tick < 40 && app->record()->fixMode != 3; ++tick)
            app->runTicks(1);
        EXPECT_EQ(app->record()->fixMode, 3) << "the replayed drive gives a fix";
        return *app;
    }

    // The settings sheet from the tool bar's Settings button, driven by act while it is open.
    void withTheSettingsSheet(const std::function<void(SettingsSheet&)>& act) {
        WhenModalOpens<SettingsSheet> sheet(act);
        MainWindow& frame = *app->frame();
        tap(frame.commandBar()->widgetForAction(frame.action(MainWindow::kSettings)));
        EXPECT_TRUE(pumpUntil([&] { return sheet.done() && !frame.sheet(); }))
            << "the sheet did not close";
    }

    // A tap on the sheet's tab of the page, scrolling the tab row as needed.
    static void openTab(SettingsSheet& sheet, int textId) {
        QTabBar* tabs = sheet.findChild<QTabWidget*>()->tabBar();
        const QString title = StringCatalogue::text(textId);
        int index = -1;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == title)
                index = i;
        ASSERT_GE(index, 0) << title.toStdString();
        QToolButton* forward = nullptr;
        for (QToolButton* b : tabs->findChildren<QToolButton*>())
            if (b->arrowType() == Qt::RightArrow)
                forward = b;
        for (int i = 0; i < 20 && !tabs->rect().contains(tabs->tabRect(index)) && forward; ++i)
            tap(forward);
        tap(tabs, tabs->tabRect(index).center());
    }

    // Rows are tapped on their first column, which is always in view.
    static QPoint rowPoint(PointListView& list, int row) {
        const QRect r = list.visualItemRect(list.topLevelItem(row));
        return {r.left() + std::min(12, r.width() / 2), r.center().y()};
    }
    void tapRow(PointListView& list, int row) { tap(list.viewport(), rowPoint(list, row)); }

    // "Edit..." on the row, the comment retyped in the "Edit Waypoint" dialog, OK.
    void editComment(WaypointsPage& page, int row, const QString& comment) {
        auto* list = page.findChild<PointListView*>("list");
        tapRow(*list, row);
        WhenModalOpens<EditWaypointDialog> dialog([&](EditWaypointDialog& shown) {
            EXPECT_EQ(shown.windowTitle(), StringCatalogue::text(str::WpEditCaption));
            // The bridge's visible control, on the point's note.
            QWidget* control = test::voiceControlIn(shown.findChild<QWidget*>("voiceArea"));
            EXPECT_TRUE(control && control->isVisible()) << "no voice control in the dialog";
            saveDialogPicture(shown);
            retype(shown.findChild<QLineEdit*>("comment"), comment);
            tap(shown.findChild<QPushButton*>("ok"));
        });
        tap(page.findChild<QPushButton*>("edit"));
        EXPECT_TRUE(dialog.done());
        EXPECT_EQ(list->topLevelItem(row)->text(0), comment);
    }

    // With KORV_PAGE_SCREENSHOTS set, the dialog with the bridge's own control goes there as a
    // picture for docs/settings-pages.md (once per language).
    void saveDialogPicture(QWidget& dialog) {
        const QString folder = qEnvironmentVariable("KORV_PAGE_SCREENSHOTS");
        if (folder.isEmpty() || pictureSaved_)
            return;
        pictureSaved_ = true;
        const QString name = QStringLiteral("%1/editwaypoint-%2.png")
                                 .arg(folder, GetParam() == Language::English ? "en" : "ru");
        EXPECT_TRUE(dialog.grab().save(name)) << name.toStdString();
    }

    // Starts the tone into the null sink and waits until it flows.
    void playTone() {
        ASSERT_TRUE(test::writeTone(lib.home.path("tone.wav"), 60.0));
        soundServer().play(tone, lib.home.path("tone.wav"));
        ASSERT_TRUE(tone.waitForStarted(kPatienceMs)) << tone.errorString().toStdString();
        ASSERT_TRUE(soundServer().waitForPlayer(kPatienceMs)) << "the tone never reached the sink";
    }
    void stopTone() {
        tone.kill();
        tone.waitForFinished(5000);
        // Until the sink has nothing more to play.
        ASSERT_TRUE(pumpUntil([] {
            QByteArray inputs;
            return soundServer().pactl({"list", "short", "sink-inputs"}, &inputs) &&
                   inputs.trimmed().isEmpty();
        }));
    }

    void quit() {
        tap(app->frame()->commandBar()->widgetForAction(app->frame()->action(MainWindow::kExit)));
        EXPECT_TRUE(pumpUntil([&] { return !app->frame()->isVisible(); }))
            << "the program did not quit";
        app->end();
    }

    pagetest::LibraryState lib;
    const QString drive = lib.home.path("drive.nm");
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    ScriptedSaveChangesAsker asker;
    ManualDeviceClock clock;
    VoiceBridge voice;
    std::unique_ptr<QtSoundPlayer> sounds;
    std::unique_ptr<Registry> registry;
    std::unique_ptr<KorvantixApp> app;
    QProcess tone;
    editingtest::MenuClicker clicker;
    bool pictureSaved_ = false;
};

TEST_P(WaypointNoteRun, RecordEditSaveQuitReopenAndPlay) {
    const QString question = StringCatalogue::text(str::WaypointsChangedQuestion);
    xvfbtest::expectThePlatform();
    const QString note = lib.home.documents("1.wav");
    const QString saved = lib.home.documents("Spring.lwp");
    KorvantixApp& first = startTheProgram();

    // A button "Add Waypoint" in place of the top-left field, made with the long-press menu.
    DashboardView& view = *first.view();
    view.menuRunner = nullptr;
    const QPoint field(40, 67);
    QWindow* window = view.window()->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, view.mapTo(view.window(), field));
    ASSERT_TRUE(view.longPressTimer().isActive());
    clicker.pick({StringCatalogue::text(str::MenuMakeButtonWName), StringCatalogue::text(str::MenuAddWaypoint)});
    view.gestures().longPressTimeout();
    QTest::mouseRelease(window, Qt::LeftButton, {}, view.mapTo(view.window(), field));
    ASSERT_TRUE(clicker.error.isEmpty()) << clicker.error.toStdString();

    // The button opens the sheet on "Add Waypoint"; "Rec" records while the tone plays,
    // "Stop", then "Add Now" stores the waypoint with its note and closes the sheet.
    // A new user's list holds the dashboard's target waypoint already.
    const std::size_t before = first.routeMap().waypoints().size();
    playTone();
    WhenModalOpens<SettingsSheet> addPage([&](SettingsSheet& sheet) {
        ASSERT_EQ(sheet.currentPage(), SettingsSheet::AddWaypoint);
        auto* page = sheet.findChild<AddWaypointPage*>();
        ASSERT_NE(page, nullptr);
        retype(page->findChild<QLineEdit*>("comment"), "Spring");
        tap(page->findChild<QPushButton*>("rec"));
        QWidget* control = test::voiceControlIn(page);
        ASSERT_NE(control, nullptr) << "no voice control on the page";
        auto* elapsed = control->findChild<QLabel*>();
        ASSERT_NE(elapsed, nullptr);
        ASSERT_TRUE(pumpUntil([&] { return elapsed->text() != QStringLiteral("0:00"); }))
            << "a second of sound never arrived";
        EXPECT_TRUE(test::messageBoxTexts().isEmpty())
            << test::messageBoxTexts().join("\n").toStdString();
        tap(page->findChild<QPushButton*>("stop"));
        tap(page->findChild<QPushButton*>("addNow"));
    });
    tap(&view, field);
    ASSERT_TRUE(pumpUntil([&] { return addPage.done() && !first.frame()->sheet(); }))
        << "Add Waypoint did not close";
    stopTone();

    ASSERT_EQ(first.routeMap().waypoints().size(), before + 1);
    const int row = static_cast<int>(before);
    const RoutePointData& waypoint = first.routeMap().waypoints().points().back().data;
    EXPECT_EQ(waypoint.name, "Spring");
    EXPECT_NEAR(waypoint.altitude, 150.0, 1.0) << "the fix of the drive";
    EXPECT_NEAR(waypoint.position.latitude.value * 180 / M_PI, 55.5, 0.01);
    EXPECT_EQ(QString::fromStdString(waypoint.voiceFile), note);
    {
        // "Add Now" wrote the waypoint with its note into a file of its own.
        const QString own = lib.home.documents("1.lwp");
        Track written;
        ASSERT_TRUE(TrackFile::decode(test::fileBytes(own), true, own.toStdString(), written,
                                      nullptr, FileContext::system()));
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written.points()[0].data.name, "Spring");
        EXPECT_EQ(QString::fromStdString(written.points()[0].data.voiceFile), note);
    }
    test::CheckedWav recorded;
    ASSERT_TRUE(test::isSpeechWav(test::fileBytes(note), &recorded));
    const double noteSeconds = double(recorded.samples.size()) / recorded.sampleRate;
    EXPECT_GE(noteSeconds, 1.0);
    const test::Heard heardInTheNote = test::listen(recorded);
    EXPECT_GT(heardInTheNote.peak, test::ToneAmplitude / 4) << "the tone was not recorded";
    EXPECT_NEAR(heardInTheNote.frequency, test::ToneHz, test::ToneHz * 0.03);

    // The Waypoints page: the comment edited, "Save As..", then edited once more.
    chooser.addAnswer(saved);
    withTheSettingsSheet([&](SettingsSheet& sheet) {
        openTab(sheet, str::WpPageTitleWaypoints);
        auto* page = sheet.findChild<WaypointsPage*>();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->findChild<PointListView*>("list")->topLevelItemCount(), row + 1);
        editComment(*page, row, "Spring by the oak");
        tap(page->findChild<QPushButton*>("saveAs"));
        EXPECT_TRUE(QFileInfo::exists(saved));
        editComment(*page, row, "Spring by the old oak");
        tap(page->findChild<QPushButton*>("close"));
    });
    EXPECT_EQ(QString::fromStdString(first.routeMap().waypoints().points().back().data.voiceFile),
              note)
        << "the edits kept the note";

    // Quit: the changed waypoints are saved ("Yes", the file proposed is the one saved), the
    // changed layout is not.
    prompter.addAnswer(PromptAnswer::Yes);
    prompter.addAnswer(PromptAnswer::No);
    chooser.addAnswer(saved);
    const QStringList savedRows = rowsOf(first.routeMap().waypoints());
    quit();
    ASSERT_GE(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, question);
    EXPECT_EQ(chooser.asked().back().request.proposedPath, saved);
    app.reset();

    // The next start: "Open..." reads the file back, and a double tap on the row plays the note
    // through the loudspeaker, which the sound server hears.
    KorvantixApp& second = startTheProgram();
    chooser.addAnswer(saved);
    QProcess monitor;
    const QString heardFile = lib.home.path("heard.raw");
    withTheSettingsSheet([&](SettingsSheet& sheet) {
        openTab(sheet, str::WpPageTitleWaypoints);
        auto* page = sheet.findChild<WaypointsPage*>();
        ASSERT_NE(page, nullptr);
        // The file's points come after those the list holds already.
        auto* list = page->findChild<PointListView*>("list");
        const QStringList there = rowsOf(*list);
        tap(page->findChild<QPushButton*>("open"));
        EXPECT_EQ(rowsOf(*list), there + savedRows);
        EXPECT_EQ(rowsOf(second.routeMap().waypoints()), there + savedRows);
        const int noteRow = static_cast<int>(there.size()) + row;

        soundServer().recordSink(monitor, heardFile, recorded.sampleRate);
        ASSERT_TRUE(monitor.waitForStarted(kPatienceMs)) << monitor.errorString().toStdString();
        ASSERT_TRUE(pumpUntil([] {
            QByteArray outputs;
            return soundServer().pactl({"list", "short", "source-outputs"}, &outputs) &&
                   !outputs.trimmed().isEmpty();
        })) << "the monitor's recorder never connected";
        const std::optional<QPoint> at = touchPoint(list->viewport(), rowPoint(*list, noteRow));
        ASSERT_TRUE(at);
        QTest::mouseDClick(list->window()->windowHandle(), Qt::LeftButton, {}, *at);
        EXPECT_EQ(sounds->source(), QUrl::fromLocalFile(note));
        EXPECT_TRUE(pumpUntil([&] { return sounds->playing(); })) << "the note never played";
        EXPECT_TRUE(pumpUntil([&] { return !sounds->playing() && !sounds->loading(); }))
            << "the note never ended";
        // The sink may still be handing the end of the note to its monitor.
        pumpUntil(
            [&] {
                return test::listen(rawSamples(heardFile, recorded.sampleRate)).loudSeconds >
                       0.8 * noteSeconds;
            },
            5000);
        monitor.terminate();
        monitor.waitForFinished(5000);
        tap(page->findChild<QPushButton*>("close"));
    });
    const test::Heard heard = test::listen(rawSamples(heardFile, recorded.sampleRate));
    EXPECT_GT(heard.peak, test::ToneAmplitude / 8) << "the played note was not heard";
    EXPECT_NEAR(heard.frequency, test::ToneHz, test::ToneHz * 0.03);
    EXPECT_GT(heard.loudSeconds, 0.8 * noteSeconds);

    // Opening set the changed flag: the question comes again, and "No" leaves the file as it was.
    const QByteArray onDisk = test::fileBytes(saved);
    prompter.addAnswer(PromptAnswer::No);
    quit();
    EXPECT_EQ(test::fileBytes(saved), onDisk);
    EXPECT_TRUE(QFileInfo::exists(note));
    QStringList texts;
    for (const ScriptedPrompter::Shown& shown : prompter.shown())
        texts << shown.text;
    ASSERT_EQ(texts.size(), 3) << texts.join("\n").toStdString();
    EXPECT_EQ(texts[0], question);
    EXPECT_EQ(texts[1], StringCatalogue::text(str::LayoutSaveQuestion).arg("untitled.fl"));
    EXPECT_EQ(texts[2], question);
    EXPECT_EQ(prompter.unusedAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, WaypointNoteRun, ::testing::Values(Language::English, Language::Russian),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return std::string(info.param == Language::English ? "English" : "Russian");
                         });

TEST(WaypointNoteRunUnderX, TheSameRunWorksUnderXvfb) {
    if (xvfbtest::underXvfb())
        GTEST_SKIP() << "this is the run under Xvfb itself";
    if (const std::string missing = xvfbtest::whatIsMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    {
        test::PulseServer probe;
        if (!probe.start())
            GTEST_SKIP() << "no sound server could be started: " << probe.why().toStdString();
    }
    pagetest::app();
    xvfbtest::rerunUnderXvfb(QStringLiteral("BothLanguages/WaypointNoteRun.*"), 2);
}

} // namespace
} // namespace korv
