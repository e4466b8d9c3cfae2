// korvantix: the program. Start-up and shutdown are KorvantixApp's; this file only picks
// the platform's stand-ins (message boxes, file dialogs, the user's registry store) or, for
// a screenshot, silent ones that touch nothing of the user's.

#include "app/window/KorvantixApp.h"
#include "app/window/MainWindow.h"
#include "app/window/CommandLine.h"
#include "app/core/ReceiverLink.h"
#include "app/files/Registry.h"
#include "app/window/VoiceBridge.h"
#include "dashboard/SystemDeviceClock.h"
#include "platform/DialogFileChooser.h"
#include "platform/MessageBoxPrompter.h"
#include "platform/SaveChangesDialog.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedSaveChangesAsker.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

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
        if (record && record->fixTime > 0)
            return system_.toLocal(record->fixTime);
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
    app.runTicks(line.screenshotTicks());
    QCoreApplication::processEvents();
    const QImage picture = app.frame()->grab().toImage();
    app.end();
    if (!picture.save(line.screenshotPath, "PNG")) {
        printLine(stderr, StringCatalogue::text(str::ScreenshotFailed).arg(line.screenshotPath));
        return 1;
    }
    return 0;
}

int run(const CommandLine& line) {
    Registry registry;
    MessageBoxPrompter prompter;
    DialogFileChooser chooser;
    SaveChangesDialog asker([] {
        return SaveChangesDialog::Buttons{StringCatalogue::text(str::SaveDialogYes),
                                          StringCatalogue::text(str::SaveDialogNo),
                                          StringCatalogue::text(str::SaveDialogSaveAs)};
    });
    SystemDeviceClock clock;
    VoiceBridge voice;
    KorvantixApp app({registry, prompter, chooser, asker, clock, [&] { return voice.load(prompter); },
                       [&voice] { voice.release(); }, &clock});
    if (!app.start(line.start))
        return 1;
    prompter.setParent(app.frame());
    chooser.setParent(app.frame());
    asker.setParent(app.frame());
    const int result = QApplication::exec();
    app.end();
    return result;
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
    if (answeredOnTerminal(argc, argv))
        return 0;
    QApplication qapp(argc, argv);
    QCoreApplication::setOrganizationName(Registry::kOrganisation);
    QCoreApplication::setApplicationName(Registry::kApplication);
    const CommandLine line = CommandLine::parse(QCoreApplication::arguments());
    if (!line.error.isEmpty()) {
        printLine(stderr, line.error);
        return 2;
    }
    if (answered(line))
        return 0;
    return line.screenshotPath.isEmpty() ? run(line) : screenshot(line);
}
