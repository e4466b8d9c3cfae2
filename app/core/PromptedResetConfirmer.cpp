/*
 * Keeps a guard alive across the question, so the box counts until it is answered; any answer but
 * Yes means no.
 */
#include "app/core/PromptedResetConfirmer.h"

#include "app/core/ModalBoxes.h"
#include "platform/Prompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

namespace korv {

bool PromptedResetConfirmer::confirm(int32_t textId) {
    const ModalBoxes::Guard counted;
    return prompter_.askYesNo(StringCatalogue::text(str::ProgramCaption),
                              StringCatalogue::text(textId)) == PromptAnswer::Yes;
}

} // namespace korv
