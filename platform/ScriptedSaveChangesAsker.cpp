/*
 * Records the text first, so a question that finds the queue empty is recorded too.
 */
#include "platform/ScriptedSaveChangesAsker.h"

namespace korv {

SaveChangesAnswer ScriptedSaveChangesAsker::ask(const QString& /*caption*/, const QString& text) {
    texts_ << text;
    if (answers_.isEmpty())
        return SaveChangesAnswer::No;
    return answers_.takeFirst();
}

} // namespace korv
