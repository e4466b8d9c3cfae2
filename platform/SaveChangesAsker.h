#pragma once

#include <QString>

namespace korv {

enum class SaveChangesAnswer { Yes, No, SaveAs };

// The save dialog shown at the end when settings were changed: a line of text and the
// buttons "Yes", "No" and "Save As...". The program shows a dialog; tests answer from a script.
class SaveChangesAsker {
public:
    virtual ~SaveChangesAsker() = default;
    virtual SaveChangesAnswer ask(const QString& caption, const QString& text) = 0;
};

} // namespace korv
