#pragma once

#include <QString>

namespace korv {

enum class PromptAnswer { Yes, No, Cancel };

// Questions and messages to the user. The program shows them as message boxes; tests answer
// them from a script.
class Prompter {
public:
    virtual ~Prompter() = default;

    // A question with Yes, No and Cancel buttons and a question icon.
    virtual PromptAnswer askYesNoCancel(const QString& caption, const QString& text) = 0;
    // A question with Yes and No buttons and a question icon; closing the box answers No.
    virtual PromptAnswer askYesNo(const QString& caption, const QString& text) = 0;
    // A warning with an OK button.
    virtual void warn(const QString& caption, const QString& text) = 0;
    // A piece of information with an OK button.
    virtual void inform(const QString& caption, const QString& text) = 0;
};

} // namespace korv
