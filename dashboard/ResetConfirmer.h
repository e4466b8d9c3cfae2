#pragma once

#include <cstdint>

namespace korv {

// The Yes/No question a counter reset asks before it clears anything. The program shows a
// message box with the text in the interface language and counts it among the open modal
// boxes while it is shown; tests answer from a script.
class ResetConfirmer {
public:
    virtual ~ResetConfirmer() = default;

    // textId is one of the reset questions of resources/CounterStringId.h. True only for Yes.
    virtual bool confirm(int32_t textId) = 0;
};

} // namespace korv
