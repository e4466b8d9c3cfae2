#pragma once

#include "platform/Prompter.h"

#include <QList>
#include <QString>

namespace korv {

// A prompter without a screen: questions take their answers from a queue set beforehand, and
// every question and message is recorded in order. A question asked after the queue has run
// dry is answered Cancel (askYesNo: No), the answer a user gives by closing the box.
class ScriptedPrompter : public Prompter {
public:
    enum class Kind { YesNoCancel, YesNo, Warning, Information };

    struct Shown {
        Kind kind;
        QString caption;
        QString text;
    };

    explicit ScriptedPrompter(QList<PromptAnswer> answers = {});

    void addAnswer(PromptAnswer answer);

    PromptAnswer askYesNoCancel(const QString& caption, const QString& text) override;
    PromptAnswer askYesNo(const QString& caption, const QString& text) override;
    void warn(const QString& caption, const QString& text) override;
    void inform(const QString& caption, const QString& text) override;

    const QList<Shown>& shown() const { return shown_; }
    qsizetype unusedAnswers() const { return answers_.size(); }

private:
    PromptAnswer nextAnswer(PromptAnswer whenNone);

    QList<PromptAnswer> answers_;
    QList<Shown> shown_;
};

} // namespace korv
