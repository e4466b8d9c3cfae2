// korvantix-setup: starts the handheld's application installer with Korvantix.ini from the
// launcher's own folder. It has no window of its own, only its questions and messages.

#include "platform/MessageBoxPrompter.h"
#include "resources/StringCatalogue.h"
#include "setup/DetachedProcessStarter.h"
#include "setup/SetupLauncher.h"

#include <QApplication>
#include <QLocale>
#include <QSettings>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    korv::StringCatalogue::setLanguage(QLocale::system().language() == QLocale::Russian
                                           ? korv::Language::Russian
                                           : korv::Language::English);

    korv::MessageBoxPrompter prompter;
    // The machine-wide settings that name the installer: /etc/xdg/Tarnwhelm/Korvantix.conf (or
    // the same file in another folder of XDG_CONFIG_DIRS) with "CEAPPMGR.EXE=<installer>" in
    // its [App Paths] section.
    QSettings installerSettings(QSettings::NativeFormat, QSettings::SystemScope, "Tarnwhelm",
                                "Korvantix");
    korv::DetachedProcessStarter starter;
    korv::SetupLauncher launcher(prompter, installerSettings, starter,
                                 QCoreApplication::applicationDirPath());
    return launcher.run();
}
