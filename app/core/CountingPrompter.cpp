/*
 * Wraps another prompter so that its boxes are counted as modal while they are open.
 */
#include "app/core/CountingPrompter.h"

#include "app/core/ModalBoxes.h"

namespace korv {

PromptAnswer CountingPrompter::askYesNoCancel(const QString& caption, const QString& text) {
    // The guard is destroyed only after the inner call has returned its answer, so the count
    // covers the whole time the box is shown.
    ModalBoxes::Guard counted;
    return inner_.askYesNoCancel(caption, text);
}

PromptAnswer CountingPrompter::askYesNo(const QString& caption, const QString& text) {
    ModalBoxes::Guard counted;
    return inner_.askYesNo(caption, text);
}

void CountingPrompter::warn(const QString& caption, const QString& text) {
    ModalBoxes::Guard counted;
    inner_.warn(caption, text);
}

void CountingPrompter::inform(const QString& caption, const QString& text) {
    ModalBoxes::Guard counted;
    inner_.inform(caption, text);
}

} // namespace korv
