#pragma once

#include <QString>
#include <QStringList>

namespace korv {

// The installer's program and arguments, built from the stored installer setting and the path
// of the installation file.
//
// The setting is either the installer's path alone or a command line that already carries
// quotes and arguments. A value that names an existing file is the program as it stands, blanks
// and all (an installer registered under a folder with a blank in its name, unquoted); any
// other value is split into words the way a shell would, and the words are used as they are.
// Either way the installation file becomes one more argument of its own, so no blank or quote
// in its path can change what is started. A setting with an unclosed quote gives no program.
class InstallerCommand {
public:
    static InstallerCommand fromSetting(const QString& setting, const QString& installationFile);

    bool isValid() const { return !program_.isEmpty(); }
    const QString& program() const { return program_; }
    const QStringList& arguments() const { return arguments_; }

private:
    QString program_;
    QStringList arguments_;
};

} // namespace korv
