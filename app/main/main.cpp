// korvantix: the program. Start-up and shutdown are KorvantixApp's; this file only picks
// the platform's stand-ins (message boxes, file dialogs, the user's registry store) or, for
// a screenshot, silent ones that touch nothing of the user's.

#include "app/window/KorvantixApp.h"
#include "app/window/MainWindow.h"
#include "app/window/CommandLine.h"
#include "app/core/ReceiverLink.h"
#include "app/core/ViewMessage.h"
#include "app/files/Registry.h"
#include "app/main/SingleInstance.h"
#include "app/window/VoiceBridge.h"
#include "platform/QtSoundPlayer.h"
#include "dashboard/FixInstant.h"
#include "dashboard/SystemDeviceClock.h"
#include "map/CalibrationWindow.h"
#include "map/WaysViewerFrame.h"
#include "platform/DialogFileChooser.h"
#include "platform/MessageBoxPrompter.h"
#include "platform/SaveChangesDialog.h"
#include "platform/WindowFront.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedSaveChangesAsker.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string_view>

namespace {

using namespace korv;

// Messages of a screenshot run go to the terminal; questions are answered No.
class TerminalPrompter : public Prompter {
public:
    PromptAnswer askYesNoCancel(const QString& caption, const QString& text) override {
        show(caption, text);
        return PromptAnswer::No;
    }
    PromptAnswer askYesNo(const QString& caption, const QString& text) override {
        show(caption, text);
        return PromptAnswer::No;
    }
    void warn(const QString& caption, const QString& text) override { show(caption, text); }
    void inform(const QString& caption, const QString& text) override { show(caption, text); }

private:
    static void show(const QString& caption, const QString& text) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    }
};

// The clock of a screenshot run: the replayed fix time stands for "now", so the local time
// fields agree with the drive rather than with the moment the picture was made.
class ReplayClock : public DeviceClock {
public:
    CivilTime localNow() const override {
        const GPSInfo* record = ReceiverLink::instance().info();
        if (record && FixInstant::secondsOf(*record) > 0)
            return system_.toLocal(FixInstant::secondsOf(*record));
        return system_.localNow();
    }
    CivilTime toLocal(int64_t utcSeconds) const override { return system_.toLocal(utcSeconds); }
    bool setLocalTime(const CivilTime&) override { return false; }

private:
    SystemDeviceClock system_;
};

void printLine(std::FILE* to, const QString& text) { std::fprintf(to, "%s\n", qPrintable(text)); }

int screenshot(const CommandLine& line) {
    // A run of its own: a registry store in a temporary folder, no dialogs.
    QTemporaryDir store;
    Registry registry(std::make_unique<QSettings>(store.filePath(QStringLiteral("registry.ini")),
                                                  QSettings::IniFormat));
    TerminalPrompter prompter;
    ScriptedFileChooser chooser;
    ScriptedSaveChangesAsker asker;
    ReplayClock clock;
    VoiceBridge voice;
    KorvantixApp app({registry, prompter, chooser, asker, clock, [&] { return voice.load(prompter); },
                       [&voice] { voice.release(); }});
    KorvantixApp::StartOptions options = line.start;
    if (!app.start(options))
        return 1;
    QWidget* shown = options.openMap ? static_cast<QWidget*>(app.showMapFrame()) : app.frame();
    CalibrationWindow* viewer = line.imageViewer ? app.showCalibration() : nullptr;
    if (line.imageViewer && !viewer)
        return 1; // the picture's own message went to the terminal
    app.runTicks(line.screenshotTicks());
    QCoreApplication::processEvents();
    if (viewer) {
        // The whole picture with its points, as "Whole map" shows it.
        viewer->runCommand(CalibrationWindow::kCommandWhole);
        QCoreApplication::processEvents();
        shown = viewer;
    }
    const QImage picture = shown->grab().toImage();
    app.end();
    if (!picture.save(line.screenshotPath, "PNG")) {
        printLine(stderr, StringCatalogue::text(str::ScreenshotFailed).arg(line.screenshotPath));
        return 1;
    }
    return 0;
}

int run(const CommandLine& line) {
    Registry registry;
    SingleInstance instance(SingleInstance::lockBeside(registry.storeFile()));
    switch (instance.claim()) {
    case SingleInstance::Claim::First:
        break;
    case SingleInstance::Claim::Raised:
        printLine(stdout, StringCatalogue::text(str::AlreadyRunning));
        return 0;
    case SingleInstance::Claim::NoAnswer:
        printLine(stderr, StringCatalogue::text(str::AlreadyRunningNoAnswer).arg(instance.lockPath()));
        return 1;
    }
    MessageBoxPrompter prompter;
    DialogFileChooser chooser;
    SaveChangesDialog asker([] {
        return SaveChangesDialog::Buttons{StringCatalogue::text(str::SaveDialogYes),
                                          StringCatalogue::text(str::SaveDialogNo),
                                          StringCatalogue::text(str::SaveDialogSaveAs)};
    });
    SystemDeviceClock clock;
    VoiceBridge voice;
    QtSoundPlayer sounds;
    KorvantixApp app({registry, prompter, chooser, asker, clock, [&] { return voice.load(prompter); },
                       [&voice] { voice.release(); }, &clock, &voice, &sounds});
    if (!app.start(line.start))
        return 1;
    if (line.start.openMap)
        QCoreApplication::postEvent(app.frame(), new ViewMessage(ViewMessage::kTrackMode));
    if (line.imageViewer)
        QTimer::singleShot(0, app.frame(), [&app] { app.openCalibration(false); });
    prompter.setParent(app.frame());
    chooser.setParent(app.frame());
    asker.setParent(app.frame());
    instance.onRaiseRequested = [&app] {
        MainWindow* frame = app.frame();
        if (frame->isMinimized())
            frame->showNormal();
        // An open sheet or question stays in front of the window it belongs to.
        QWidget* front = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : frame;
        WindowFront::bringToFront(*front);
    };
    const int result = QApplication::exec();
    app.end();
    return result;
}

// A screenshot needs no display: the off-screen platform is chosen before the application
// object looks for one.
bool asksForScreenshot(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--screenshot" || arg.starts_with("--screenshot="))
            return true;
        if (arg == "--")
            break;
    }
    return false;
}

// Without a session manager (a console, a kiosk, a container) there is no runtime folder, and
// Qt would warn about it at every start; a private one of our own stands in, as Qt's own
// fallback would, but without the warning.
void provideRuntimeFolder() {
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        return;
    const QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/runtime-" + QByteArray::number(::getuid());
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return;
    struct stat st {};
    if (::stat(folder.constData(), &st) != 0 || st.st_uid != ::getuid() || !S_ISDIR(st.st_mode))
        return;
    if ((st.st_mode & 0777) != 0700)
        ::chmod(folder.constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", folder);
}

// A platform plugin without a window stack (the off-screen one of a screenshot) notes every
// call it cannot carry out, such as a window's size limits; none of that is the user's
// concern. Everything else goes where it always went.
QtMessageHandler previousHandler = nullptr;

void quietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

// Prints what --help or --version ask for; false when the line asks for neither.
bool answered(const CommandLine& line) {
    if (!line.help && !line.version)
        return false;
    printLine(stdout, line.help ? line.helpText : line.versionText);
    return true;
}

// --help and --version are answered before a window system is opened, so that they work in a
// terminal without a display. Arguments only the window system knows (-platform ...) make
// this first reading fail; the second one, after QApplication took them, answers then.
bool answeredOnTerminal(int argc, char** argv) {
    const QCoreApplication terminal(argc, argv);
    const CommandLine line = CommandLine::parse(QCoreApplication::arguments());
    return line.error.isEmpty() && answered(line);
}

} // namespace

int main(int argc, char** argv) {
    previousHandler = qInstallMessageHandler(quietPlatformNotes);
    if (answeredOnTerminal(argc, argv))
        return 0;
    provideRuntimeFolder();
    // The off-screen platform's own options (a screen of some size from a configfile) stay.
    if (asksForScreenshot(argc, argv) && !qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QCoreApplication::setOrganizationName(Registry::kOrganisation);
    QCoreApplication::setApplicationName(Registry::kApplication);
    const CommandLine line = CommandLine::parse(CommandLine::arguments(argc, argv));
    if (!line.error.isEmpty()) {
        printLine(stderr, line.error);
        return 2;
    }
    if (answered(line))
        return 0;
    return line.screenshotPath.isEmpty() ? run(line) : screenshot(line);
}
