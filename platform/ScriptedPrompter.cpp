/*
 * Records each question or message before any answer is taken, so shown() keeps their order across
 * all kinds. Both questions draw on one queue through nextAnswer, each passing its own answer for
 * an empty queue; warn and inform take nothing from it.
 */
#include "platform/ScriptedPrompter.h"

namespace korv {

ScriptedPrompter::ScriptedPrompter(QList<PromptAnswer> answers) : answers_(std::move(answers)) {}

void ScriptedPrompter::addAnswer(PromptAnswer answer) { answers_.append(answer); }

PromptAnswer ScriptedPrompter::nextAnswer(PromptAnswer whenNone) {
    return answers_.isEmpty() ? whenNone : answers_.takeFirst();
}

PromptAnswer ScriptedPrompter::askYesNoCancel(const QString& caption, const QString& text) {
    shown_.append({Kind::YesNoCancel, caption, text});
    return nextAnswer(PromptAnswer::Cancel);
}

PromptAnswer ScriptedPrompter::askYesNo(const QString& caption, const QString& text) {
    shown_.append({Kind::YesNo, caption, text});
    const PromptAnswer answer = nextAnswer(PromptAnswer::No);
    // A queued Cancel comes out as No, since this question has only two answers.
    return answer == PromptAnswer::Yes ? PromptAnswer::Yes : PromptAnswer::No;
}

void ScriptedPrompter::warn(const QString& caption, const QString& text) {
    shown_.append({Kind::Warning, caption, text});
}

void ScriptedPrompter::inform(const QString& caption, const QString& text) {
    shown_.append({Kind::Information, caption, text});
}

} // namespace korv
