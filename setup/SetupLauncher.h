#pragma once

#include <QString>

class QSettings;

namespace korv {

class Prompter;
class ProcessStarter;

// The desktop launcher's whole run: two questions, the installer from the system-wide setting,
// the installation file beside the launcher, then the installer started without waiting.
class SetupLauncher {
public:
    // Where the system-wide settings name the installer.
    static constexpr const char* InstallerKey = "App Paths/CEAPPMGR.EXE";

    static constexpr int Started = 1;
    static constexpr int NotStarted = 0;

    // installerSettings: the system-wide settings; launcherFolder: the folder holding the
    // launcher (empty when it cannot be found).
    SetupLauncher(Prompter& prompter, QSettings& installerSettings, ProcessStarter& starter,
                  QString launcherFolder);

    // The exit code: Started once the installer runs, NotStarted otherwise.
    int run();

private:
    bool userAgrees();
    int fail(int textId);
    int failMissingInstallationFile(const QString& path);

    Prompter& prompter_;
    QSettings& settings_;
    ProcessStarter& starter_;
    QString launcherFolder_;
};

} // namespace korv
