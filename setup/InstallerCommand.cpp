/*
 * Turns the stored setting into a program and an argument list that ends with the installation
 * file.
 */
#include "setup/InstallerCommand.h"

#include "setup/ShellWords.h"

#include <QFileInfo>

namespace korv {

InstallerCommand InstallerCommand::fromSetting(const QString& setting,
                                               const QString& installationFile) {
    InstallerCommand command;
    std::optional<QStringList> words;
    if (QFileInfo(setting).isFile())
        words = QStringList{setting};
    else
        words = ShellWords::split(setting);
    // An unclosed quote, a blank setting or an empty first word such as '' leaves the command
    // invalid.
    if (!words || words->isEmpty() || words->first().isEmpty())
        return command;
    command.program_ = words->takeFirst();
    command.arguments_ = *words;
    command.arguments_.append(installationFile);
    return command;
}

} // namespace korv
