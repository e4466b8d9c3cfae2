/*
 * Checks the command line twice: first as a parser called in the test's own process, then through
 * the built program started as a child process. The parser tests turn a list of arguments into a
 * CommandLine and compare its fields or its error text. The program tests look only at what a user
 * could see: exit code, standard output, standard error and the picture written. Both kinds use a
 * temporary folder that is new for each test, and the child processes get it as their home. Tests
 * that need a longer drive first have the simulator write one, and are skipped where the simulator
 * is not built.
 */
#include "app/window/CommandLine.h"
#include "app/support/QtTestApp.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korv {
namespace {

// gtest builds a new fixture for each test, so dir starts empty every time and is deleted with its
// contents afterwards. Files written by one test are never there for another.
class CommandLineTest : public ::testing::Test {
protected:
    // The application object comes first, and making it also points HOME and the XDG folders of
    // this process away from the user's. The one-sentence log must exist on disk because --replay
    // is refused for a path that is not there. A failed ASSERT here keeps the test body from
    // running.
    void SetUp() override {
        test::qtApp();
        QFile log(dir.filePath(QStringLiteral("trip.nm")));
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write("$GPRMC,080000,A,5545.2400,N,03737.0200,E,10.0,90.0,010626,,*2A\r\n");
    }
    // Puts a program name in front, since the parser expects the list as
    // QCoreApplication::arguments() gives it. The list is taken by value, so the caller's own,
    // such as a row of a test table, stays unchanged.
    CommandLine parse(QStringList args) {
        args.prepend(QStringLiteral("korvantix"));
        return CommandLine::parse(args);
    }
    QString log() const { return dir.filePath(QStringLiteral("trip.nm")); }
    QTemporaryDir dir;
};

// Gives many options in one call, so that each must be read without swallowing its neighbour, then
// parses an empty list to pin the defaults. Each parse gives a result of its own, so plain can
// still be checked after guided has been made.
TEST_F(CommandLineTest, GoodArgumentsGiveTheStartOptions) {
    const CommandLine c = parse({QStringLiteral("--replay"), log(), QStringLiteral("--size"),
                                 QStringLiteral("800x480"), QStringLiteral("--screenshot"),
                                 QStringLiteral("out.png"), QStringLiteral("--after"), QStringLiteral("12.5"),
                                 QStringLiteral("--language"), QStringLiteral("ru"), QStringLiteral("--night"),
                                 QStringLiteral("my.fl")});
    ASSERT_TRUE(c.error.isEmpty()) << c.error.toStdString();
    EXPECT_EQ(c.start.replayPath, log());
    EXPECT_EQ(c.start.windowSize, QSize(800, 480));
    EXPECT_EQ(c.screenshotPath, QStringLiteral("out.png"));
    EXPECT_DOUBLE_EQ(c.afterSeconds, 12.5);
    // 12.5 seconds give 50 ticks, which is four ticks a second or one every 250 ms. A change of
    // the tick length has to change this number too.
    EXPECT_EQ(c.screenshotTicks(), 50);
    EXPECT_EQ(c.start.language, Language::Russian);
    EXPECT_TRUE(c.start.night);
    // Only the end is compared, because the name was given without a folder and the slash shows
    // that one has been put before it. The test makes no such file, so the parser has to accept a
    // layout without finding it.
    EXPECT_TRUE(c.start.layoutPath.endsWith(QStringLiteral("/my.fl")));
    const CommandLine plain = parse({});
    EXPECT_TRUE(plain.error.isEmpty());
    EXPECT_EQ(plain.start.windowSize, QSize(240, 320));
    EXPECT_TRUE(plain.start.replayPath.isEmpty());
    EXPECT_TRUE(plain.start.orTrackPath.isEmpty());
    const CommandLine guided = parse({QStringLiteral("--or-track"), log()});
    ASSERT_TRUE(guided.error.isEmpty()) << guided.error.toStdString();
    EXPECT_EQ(guided.start.orTrackPath, log()) << "any file; its reader decides what it holds";
    EXPECT_FALSE(plain.imageViewer);
    EXPECT_FALSE(plain.start.showCurrentTrack);
    // The log stands in for an image set: at this stage the file has to exist, but its contents
    // are not judged. A path that does not exist is refused, as the table of bad arguments shows.
    const CommandLine pictured = parse({QStringLiteral("--image-set"), log(), QStringLiteral("--image-viewer"),
                                        QStringLiteral("--show-current-track")});
    ASSERT_TRUE(pictured.error.isEmpty()) << pictured.error.toStdString();
    EXPECT_EQ(pictured.start.imageSetPath, log());
    EXPECT_TRUE(pictured.imageViewer);
    EXPECT_TRUE(pictured.start.showCurrentTrack);
}

// Asking for a maximized window must leave windowSize at its default instead of clearing it. The
// help text is filled in by an ordinary parse as well, without --help being given.
TEST_F(CommandLineTest, MaximizedKeepsTheGridOfTheSize) {
    const CommandLine c = parse({QStringLiteral("--maximized")});
    ASSERT_TRUE(c.error.isEmpty()) << c.error.toStdString();
    EXPECT_TRUE(c.start.maximized);
    EXPECT_EQ(c.start.windowSize, QSize(240, 320)) << "the grid is made for this size";
    EXPECT_FALSE(parse({}).start.maximized);
    EXPECT_TRUE(c.helpText.contains(QStringLiteral("--maximized")));
}

// The parser only sets a flag and supplies the text; printing is left to the caller. The version
// number is spelled out here and again in VersionAndHelpNeedNoDisplay, so both must change with
// it.
TEST_F(CommandLineTest, VersionIsTheProductLine) {
    const CommandLine c = parse({QStringLiteral("--size"), QStringLiteral("800x480"), QStringLiteral("--version")});
    ASSERT_TRUE(c.error.isEmpty()) << c.error.toStdString();
    EXPECT_TRUE(c.version);
    EXPECT_FALSE(c.help);
    EXPECT_EQ(c.versionText, QStringLiteral("Tarnwhelm Korvantix 2.0.30"));
    EXPECT_TRUE(c.helpText.contains(QStringLiteral("--version"))) << c.helpText.toStdString();
    EXPECT_FALSE(parse({}).version);
}

TEST_F(CommandLineTest, BadArgumentsSayWhatIsWrong) {
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{QStringLiteral("--size"), QStringLiteral("800")}, "The size \"800\" is not of the form WxH"},
        {{QStringLiteral("--size"), QStringLiteral("20x480")}, "The size \"20x480\""},
        {{QStringLiteral("--size"), QStringLiteral("800x99999")}, "The size \"800x99999\""},
        {{QStringLiteral("--size"), QStringLiteral("-800x480")}, "The size \"-800x480\""},
        {{QStringLiteral("--after"), QStringLiteral("5")}, "--after needs --screenshot."},
        {{QStringLiteral("--screenshot"), QStringLiteral("a.png"), QStringLiteral("--after"), QStringLiteral("-1")},
         "The time \"-1\" is not a number of seconds"},
        {{QStringLiteral("--screenshot"), QStringLiteral("a.png"), QStringLiteral("--after"), QStringLiteral("nan")},
         "The time \"nan\""},
        {{QStringLiteral("--screenshot"), QStringLiteral("a.png"), QStringLiteral("--after"), QStringLiteral("1,5")},
         "The time \"1,5\""},
        {{QStringLiteral("--replay"), QStringLiteral("/nowhere/x.nm")}, "Cannot replay \"/nowhere/x.nm\""},
        {{QStringLiteral("--language"), QStringLiteral("de")}, "The language \"de\" is neither en nor ru."},
        {{QStringLiteral("--bogus")}, "Unknown option"},
        {{QStringLiteral("--size")}, "Missing value"},
        {{QStringLiteral("--or-track"), QStringLiteral("/nowhere/route.gpx")},
         "The file \"/nowhere/route.gpx\" was not found."},
        {{QStringLiteral("--waypoints"), QStringLiteral("/nowhere/w.lwp")}, "The file \"/nowhere/w.lwp\""},
        {{QStringLiteral("--image-set"), QStringLiteral("/nowhere/map.uim")}, "The file \"/nowhere/map.uim\""},
    };
    for (const auto& c : cases) {
        const CommandLine line = parse(c.args);
        EXPECT_TRUE(line.error.startsWith(QString::fromUtf8(c.message)))
            << c.args.join(' ').toStdString() << " -> " << line.error.toStdString();
    }
    // This file exists and can be opened, so the refusal cannot be the one for a missing path that
    // the table covers.
    QFile notLog(dir.filePath(QStringLiteral("trip.txt")));
    ASSERT_TRUE(notLog.open(QIODevice::WriteOnly));
    notLog.close();
    EXPECT_FALSE(parse({QStringLiteral("--replay"), notLog.fileName()}).error.isEmpty()) << "not an nm-file";
}

// The program itself: a screenshot of a replay without a screen, and a clear refusal of a
// bad size with nothing written.
class ProgramRunTest : public CommandLineTest {
protected:
    // Runs the program to its end and returns its exit code, or -1 after a crash, a value no exit
    // code on Unix can have. A failed start or a time-out is reported by the EXPECT inside, since
    // the returned number need not show it. The caller's arguments are passed on unchanged.
    int run(const QStringList& args, QString* errors = nullptr,
            const QString& program = QStringLiteral(KORV_BIN_DIR "/korvantix")) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Replaces the home that qtApp() has put into this process's environment, which the child
        // would otherwise inherit. Settings then land under dir, where a test can look for them.
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        p.setProcessEnvironment(env);
        p.start(program, args);
        // While it waits, QProcess moves the child's output into its own buffers. A child that
        // writes a lot therefore does not block on a full pipe, and the whole text can be read
        // afterwards.
        EXPECT_TRUE(p.waitForFinished(60000));
        if (errors)
            *errors = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
};

TEST_F(ProgramRunTest, ScreenshotOfAReplayIsWrittenWithoutAScreen) {
    const QString sim = QStringLiteral(KORV_BIN_DIR "/korvantix-sim");
    if (!QFile::exists(sim))
        GTEST_SKIP() << "korvantix-sim not built";
    const QString nm = dir.filePath(QStringLiteral("drive.nm"));
    // execute() waits for the simulator and returns a negative number if it cannot start or
    // crashes, so comparing with 0 covers those cases as well as an error exit.
    ASSERT_EQ(QProcess::execute(sim, {QStringLiteral("--duration"), QStringLiteral("120"), QStringLiteral("--output"), nm}),
              0);
    for (const char* size : {"240x320", "800x480"}) {
        SCOPED_TRACE(size);
        const QString png = dir.filePath(QStringLiteral("shot-%1.png").arg(QString::fromLatin1(size)));
        // --after asks for 90 seconds while run() waits at most 60, so the program must get
        // through the replay faster than real time for this to pass.
        ASSERT_EQ(run({QStringLiteral("--replay"), nm, QStringLiteral("--size"), QString::fromLatin1(size),
                       QStringLiteral("--screenshot"), png, QStringLiteral("--after"), QStringLiteral("90")}),
                  0);
        QImage shot(png);
        ASSERT_FALSE(shot.isNull());
        EXPECT_EQ(shot.size(), QSize(QString::fromLatin1(size).section('x', 0, 0).toInt(),
                                     QString::fromLatin1(size).section('x', 1, 1).toInt()));
    }
    // On Unix, QSettings keeps its native file under XDG_CONFIG_HOME, in a folder named after the
    // organization, and run() has pointed that variable at dir/config. The check comes after both
    // runs, so it covers the two of them.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("config/Tarnwhelm/Korvantix.conf"))))
        << "a screenshot run leaves the user's registry alone";
}

// The README's own command, run as a user runs it from a console: no display, no platform
// chosen, no runtime folder. The picture is written and nothing but it is said.
TEST_F(ProgramRunTest, TheReadmeScreenshotCommandNeedsNoDisplay) {
    // Starts the process itself instead of calling run(), which would choose the offscreen
    // platform and so hide what is being tested.
    const QString sim = QStringLiteral(KORV_BIN_DIR "/korvantix-sim");
    if (!QFile::exists(sim))
        GTEST_SKIP() << "korvantix-sim not built";
    const QString nm = dir.filePath(QStringLiteral("demo.nm"));
    ASSERT_EQ(QProcess::execute(sim, {QStringLiteral("--duration"), QStringLiteral("120"), QStringLiteral("--seed"),
                                      QStringLiteral("7"), QStringLiteral("--output"), nm}),
              0);
    const QString png = dir.filePath(QStringLiteral("dashboard-day-en.png"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The machine running the tests may have any of these set, and a variable left in place would
    // let the program find a display or a platform by that route.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    // Without XDG_RUNTIME_DIR, Qt falls back to a folder under the temporary path. This keeps that
    // folder inside the test's own.
    env.insert(QStringLiteral("TMPDIR"), dir.path());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KORV_BIN_DIR "/korvantix"),
            {QStringLiteral("--replay"), nm, QStringLiteral("--screenshot"), png, QStringLiteral("--after"),
             QStringLiteral("1500"), QStringLiteral(KORV_SOURCE_DIR "/docs/demo/dashboard.fl")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString errors = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << errors.toStdString();
    // No --size is given, so this is the default size the parser test pins. A missing or
    // unreadable picture has size 0x0 and fails here too.
    EXPECT_EQ(QImage(png).size(), QSize(240, 320));
    // The voice library's message is the only one a screenshot may have to give.
    QStringList lines = errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Whole lines are dropped, and only those naming that library. Any other line, a warning from
    // Qt included, stays in the list and fails the test.
    lines.removeIf([](const QString& line) { return line.contains(QStringLiteral("sonimur")); });
    EXPECT_TRUE(lines.isEmpty()) << errors.toStdString();
}

// The map instead of the dashboard: the demo route in red over white, the arrow, the bar.
TEST_F(ProgramRunTest, TheMapScreenshotShowsTheRouteAndTheFix) {
    const QString sim = QStringLiteral(KORV_BIN_DIR "/korvantix-sim");
    if (!QFile::exists(sim))
        GTEST_SKIP() << "korvantix-sim not built";
    const QString nm = dir.filePath(QStringLiteral("demo.nm"));
    ASSERT_EQ(QProcess::execute(sim, {QStringLiteral("--duration"), QStringLiteral("700"), QStringLiteral("--seed"),
                                      QStringLiteral("7"), QStringLiteral("--output"), nm}),
              0);
    const QString png = dir.filePath(QStringLiteral("map.png"));
    QString errors;
    ASSERT_EQ(run({QStringLiteral("--replay"), nm, QStringLiteral("--map"), QStringLiteral("--or-track"),
                   QStringLiteral(KORV_SOURCE_DIR "/docs/demo/route.gpx"), QStringLiteral("--size"),
                   QStringLiteral("480x400"), QStringLiteral("--screenshot"), png, QStringLiteral("--after"),
                   QStringLiteral("600")},
                  &errors),
              0)
        << errors.toStdString();
    // In this format every pixel reads back fully opaque, as qRgb() makes its colours, so the two
    // can be compared directly with ==.
    const QImage shot = QImage(png).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(480, 400));
    int red = 0, arrow = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            // Each comparison adds 0 or 1. Only exact colours count, so pixels blended at the edge
            // of a line are left out, and the limits below are small beside the 192000 pixels of
            // the picture.
            red += shot.pixel(x, y) == qRgb(255, 0, 0);
            arrow += shot.pixel(x, y) == qRgb(0, 0, 150);
        }
    EXPECT_GT(red, 300);  // the planned route
    EXPECT_GT(arrow, 50); // the fix
}

// The demo's image set lays its picture under the map, which fits it into view; the Image
// Viewer shows the same picture with its two points.
TEST_F(ProgramRunTest, TheDemoPictureLiesUnderTheMapAndInTheImageViewer) {
    const QString set = QStringLiteral(KORV_SOURCE_DIR "/docs/demo/map.uim");
    // The last row is the control: the same map without an image set must show almost none of the
    // paper colour, which proves that the count measures the picture and not the map's own
    // drawing.
    const struct {
        QStringList args;
        double pictureShare; // of the pixels below the command bar, at least
    } cases[] = {
        {{QStringLiteral("--image-set"), set, QStringLiteral("--map")}, 0.6},
        {{QStringLiteral("--image-set"), set, QStringLiteral("--image-viewer")}, 0.7},
        {{QStringLiteral("--map")}, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const QString png = dir.filePath(QStringLiteral("shot.png"));
        QString errors;
        ASSERT_EQ(run(c.args + QStringList{QStringLiteral("--size"), QStringLiteral("480x400"),
                                           QStringLiteral("--screenshot"), png},
                      &errors),
                  0)
            << errors.toStdString();
        const QImage shot = QImage(png).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shot.size(), QSize(480, 400));
        int coloured = 0;
        int all = 0;
        // Leaves out the top 40 and bottom 20 rows, so 340 rows of 480 pixels, 163200 in all, are
        // counted. A share of 0.6 then asks for more than 97920 pixels, and the control row must
        // stay below 1632.
        for (int y = 40; y < shot.height() - 20; ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb p = shot.pixel(x, y);
                // Accepts light colours except pure white: (240, 230, 210) counts, while the
                // route's red (255, 0, 0) fails on green and blue.
                coloured += p != qRgb(255, 255, 255) && qRed(p) > 200 && qGreen(p) > 190 && qBlue(p) > 170;
                ++all;
            }
        // The plan's paper colour, which neither white nor the tracks are.
        if (c.pictureShare > 0.0)
            EXPECT_GT(coloured, c.pictureShare * all);
        else
            EXPECT_LT(coloured, 0.01 * all);
        EXPECT_FALSE(errors.contains(QStringLiteral("umi-file"))) << errors.toStdString();
    }
}

// The screenshot path is a good one, so the size alone is at fault. The run must end with exit
// code 2, name the size on standard error and leave no picture behind.
TEST_F(ProgramRunTest, BadSizeIsRefusedWithAMessage) {
    QString errors;
    EXPECT_EQ(run({QStringLiteral("--size"), QStringLiteral("huge"), QStringLiteral("--screenshot"),
                   dir.filePath(QStringLiteral("x.png"))},
                  &errors),
              2);
    EXPECT_TRUE(errors.contains(QStringLiteral("The size \"huge\""))) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.png"))));
}

// --version and --help answer without a window system: a platform that does not exist would
// stop the program before it could open a window.
TEST_F(ProgramRunTest, VersionAndHelpNeedNoDisplay) {
    // run() is not used here because its offscreen platform would work, and the test needs one
    // that cannot be loaded.
    const struct {
        QStringList args;
        const char* firstLine;
    } cases[] = {
        {{QStringLiteral("--version")}, "Tarnwhelm Korvantix 2.0.30"},
        {{QStringLiteral("--help")}, "Usage: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("HOME"), dir.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KORV_BIN_DIR "/korvantix"), c.args);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // The answer has to come on standard output, where a pipe can take it. Only its beginning
        // is compared, so the help text may grow without touching this test.
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(out.startsWith(QString::fromUtf8(c.firstLine))) << out.toStdString();
    }
}

// Without libsonimur.so beside it the program says so once and goes on; with it, nothing is said.
TEST_F(ProgramRunTest, WithoutTheVoiceLibraryTheProgramSaysSoOnceAndRuns) {
    // The program looks for the library beside itself, so a copy in an otherwise empty folder runs
    // without it even where the build has made one. QFile::copy() keeps the permissions, so the
    // copy can still be executed.
    const QString alone = dir.filePath(QStringLiteral("alone"));
    ASSERT_TRUE(QDir().mkpath(alone));
    const QString program = alone + QStringLiteral("/korvantix");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KORV_BIN_DIR "/korvantix"), program));
    const QString missing = QStringLiteral("libsonimur.so");
    const QStringList args{QStringLiteral("--replay"), log(), QStringLiteral("--screenshot"),
                           dir.filePath(QStringLiteral("alone.png")), QStringLiteral("--after"),
                           QStringLiteral("2")};
    QString errors;
    ASSERT_EQ(run(args, &errors, program), 0) << errors.toStdString();
    // Counts mentions of the file name in everything the run wrote to standard error, so a second
    // message, or one message naming the file twice, fails.
    EXPECT_EQ(errors.count(missing), 1) << errors.toStdString();
    EXPECT_FALSE(QImage(dir.filePath(QStringLiteral("alone.png"))).isNull());

    // The skip stands here and not at the top because the first half needs no library and should
    // run on every build.
    if (!QFile::exists(QStringLiteral(KORV_BIN_DIR "/libsonimur.so")))
        GTEST_SKIP() << "libsonimur.so not built beside the program";
    // With the same arguments but the program in its build folder, the library lies beside it and
    // the message must be gone.
    ASSERT_EQ(run(args, &errors), 0) << errors.toStdString();
    EXPECT_FALSE(errors.contains(missing)) << errors.toStdString();
}

} // namespace
} // namespace korv
