#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace korv {

// Splits a command line into words the way a POSIX shell does before it runs a simple
// command, without expanding anything: blanks separate words; single quotes keep everything up
// to the next single quote; double quotes keep everything, a backslash escaping only $, `, ",
// \ and a line end; outside quotes a backslash keeps the next character. Adjacent quoted and
// bare pieces make one word, and an empty pair of quotes is an empty word.
class ShellWords {
public:
    // Nothing when a quote is not closed or the line ends in a lone backslash, where a shell
    // would wait for more.
    static std::optional<QStringList> split(const QString& line);
};

} // namespace korv
