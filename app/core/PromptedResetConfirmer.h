#pragma once

#include "dashboard/ResetConfirmer.h"

namespace korv {

class Prompter;

// Asks the counters' reset questions in a Yes/No message box with the program's caption and
// the question in the interface language, counted among the open modal boxes while shown.
// Give it a prompter that does not count boxes itself.
class PromptedResetConfirmer : public ResetConfirmer {
public:
    explicit PromptedResetConfirmer(Prompter& prompter) : prompter_(prompter) {}

    bool confirm(int32_t textId) override;

private:
    Prompter& prompter_;
};

} // namespace korv
