/*
 * Fills the "%s" places of a catalogue text from left to right and hands the result to the
 * prompter.
 */
#include "app/settings/PageMessage.h"

#include "platform/Prompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

namespace korv {

QString PageMessage::text(int id, const QStringList& arguments) {
    static const QString kPlace = QStringLiteral("%s");
    QString text = StringCatalogue::text(id);
    qsizetype from = 0;
    for (const QString& argument : arguments) {
        const qsizetype at = text.indexOf(kPlace, from);
        // Surplus arguments are dropped, and places without an argument stay in the text.
        if (at < 0)
            break;
        text.replace(at, kPlace.size(), argument);
        // Continues behind the inserted text, so a "%s" inside a file name is not filled by the
        // next argument.
        from = at + argument.size();
    }
    return text;
}

void PageMessage::warn(Prompter& prompter, const QString& text) {
    prompter.warn(StringCatalogue::text(str::ProgramCaption), text);
}

void PageMessage::warn(Prompter& prompter, int id, const QStringList& arguments) {
    warn(prompter, text(id, arguments));
}

} // namespace korv
