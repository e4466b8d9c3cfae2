/*
 * Runs the launch as a chain of checks, each of which ends the run with NotStarted when it fails.
 * The user's consent comes first, then the installer setting, then the installation file, and the
 * process is started last. Failures after the questions show a warning through the prompter, while
 * a refusal ends the run without one.
 */
#include "setup/SetupLauncher.h"

#include "platform/Prompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"
#include "setup/InstallerCommand.h"
#include "setup/ProcessStarter.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace korv {

namespace {

QString text(int id) { return StringCatalogue::text(id); }

} // namespace

SetupLauncher::SetupLauncher(Prompter& prompter, QSettings& installerSettings,
                             ProcessStarter& starter, QString launcherFolder)
    : prompter_(prompter), settings_(installerSettings), starter_(starter),
      launcherFolder_(std::move(launcherFolder)) {}

int SetupLauncher::run() {
    if (!userAgrees())
        return NotStarted;

    // A settings store that reports an error gets the same message as a missing key.
    if (settings_.status() != QSettings::NoError || !settings_.contains(InstallerKey))
        return fail(str::SetupNoInstaller);
    const QVariant stored = settings_.value(InstallerKey);
    if (!stored.canConvert<QString>())
        return fail(str::SetupUnknownError);
    const QString installer = stored.toString();

    if (launcherFolder_.isEmpty())
        return fail(str::SetupUnknownError);
    const QString installationFile =
        QDir(launcherFolder_).filePath(text(str::SetupIniFileName));
    if (!QFileInfo(installationFile).isFile())
        return failMissingInstallationFile(installationFile);

    const InstallerCommand command = InstallerCommand::fromSetting(installer, installationFile);
    // The validity test comes first, so the starter is never called with an empty program.
    if (!command.isValid() || !starter_.startDetached(command.program(), command.arguments()))
        return fail(str::SetupUnknownError);
    return Started;
}

bool SetupLauncher::userAgrees() {
    const QString caption = text(str::SetupQuestionCaption);
    // The second question appears only after Yes to the first; any other answer to either counts
    // as a refusal.
    for (int question : {str::SetupInstallNowQuestion, str::SetupDeviceConnectedQuestion}) {
        if (prompter_.askYesNoCancel(caption, text(question)) != PromptAnswer::Yes)
            return false;
    }
    return true;
}

// Returns the exit code so that run() can warn and leave in one statement.
int SetupLauncher::fail(int textId) {
    prompter_.warn(text(str::SetupErrorCaption), text(textId));
    return NotStarted;
}

int SetupLauncher::failMissingInstallationFile(const QString& path) {
    prompter_.warn(text(str::SetupErrorCaption), text(str::SetupIniMissingPrefix) +
                                                     QDir::toNativeSeparators(path) +
                                                     text(str::SetupIniMissingSuffix));
    return NotStarted;
}

} // namespace korv
