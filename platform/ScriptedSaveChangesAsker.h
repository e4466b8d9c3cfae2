#pragma once

#include "platform/SaveChangesAsker.h"

#include <QList>
#include <QStringList>

namespace korv {

// The save dialog without a screen: answers from a queue (No once it is empty, as closing
// the dialog does) and records every text it was shown.
class ScriptedSaveChangesAsker : public SaveChangesAsker {
public:
    explicit ScriptedSaveChangesAsker(QList<SaveChangesAnswer> answers = {}) : answers_(std::move(answers)) {}

    SaveChangesAnswer ask(const QString& caption, const QString& text) override;

    const QStringList& texts() const { return texts_; }

private:
    QList<SaveChangesAnswer> answers_;
    QStringList texts_;
};

} // namespace korv
