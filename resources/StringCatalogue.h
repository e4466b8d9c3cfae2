#pragma once

#include "resources/Language.h"

#include <QString>

namespace korv {

// The one catalogue of user-visible texts. Texts are looked up by number in the current
// language; an unknown number gives an empty text.
//
// The current language is process-wide. Besides a variable of its own it is published as a
// property of the application object, so that a copy of the catalogue linked into a library
// loaded at run time follows the language the program has chosen.
class StringCatalogue {
public:
    static QString text(int id);
    static QString text(int id, Language language);
    static bool contains(int id);

    static Language language();
    static void setLanguage(Language language);
    // 0 English, 1 Russian; any other value selects English.
    static void setLanguage(int language);
};

} // namespace korv
