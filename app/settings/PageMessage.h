#pragma once

#include <QString>
#include <QStringList>

namespace korv {

class Prompter;

// The settings pages' messages: a catalogue text in the current language whose "%s" are filled
// in turn, shown as a warning with the program's caption.
class PageMessage {
public:
    static QString text(int id, const QStringList& arguments = {});
    static void warn(Prompter& prompter, const QString& text);
    static void warn(Prompter& prompter, int id, const QStringList& arguments = {});
};

} // namespace korv
