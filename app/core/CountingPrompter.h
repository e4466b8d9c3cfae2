#pragma once

#include "platform/Prompter.h"

namespace korv {

// Passes every question and message on, counting it among the open modal boxes while shown.
class CountingPrompter : public Prompter {
public:
    explicit CountingPrompter(Prompter& inner) : inner_(inner) {}

    PromptAnswer askYesNoCancel(const QString& caption, const QString& text) override;
    PromptAnswer askYesNo(const QString& caption, const QString& text) override;
    void warn(const QString& caption, const QString& text) override;
    void inform(const QString& caption, const QString& text) override;

private:
    Prompter& inner_;
};

} // namespace korv
