/*
 * Turns a text number into a QString through a hash map built over the shared rows, taking the
 * English or Russian text by the current language. That language is read from the application
 * object's property when one is set there, otherwise from a variable local to this file. Setting
 * it writes both when the application object exists.
 */
#include "resources/StringCatalogue.h"

#include "resources/StringRow.h"

#include <QCoreApplication>
#include <QVariant>

#include <unordered_map>

namespace korv {

namespace {

constexpr const char* LanguageProperty = "korvantix.language";

Language ownLanguage = Language::English;

// Built on first use. The map holds pointers into the rows, so those must stay in place for the
// whole run; emplace keeps the first row of a repeated id.
const std::unordered_map<int, const StringRow*>& index() {
    static const std::unordered_map<int, const StringRow*> rows = [] {
        std::unordered_map<int, const StringRow*> map;
        for (const StringRow& row : stringRows())
            map.emplace(row.id, &row);
        return map;
    }();
    return rows;
}

Language fromInt(int value) { return value == 1 ? Language::Russian : Language::English; }

} // namespace

QString StringCatalogue::text(int id) { return text(id, language()); }

QString StringCatalogue::text(int id, Language language) {
    const auto found = index().find(id);
    if (found == index().end())
        return {};
    const StringRow& row = *found->second;
    return QString::fromUtf8(language == Language::Russian ? row.russian : row.english);
}

bool StringCatalogue::contains(int id) { return index().count(id) != 0; }

Language StringCatalogue::language() {
    if (const QCoreApplication* app = QCoreApplication::instance()) {
        const QVariant published = app->property(LanguageProperty);
        if (published.isValid())
            return fromInt(published.toInt());
    }
    return ownLanguage;
}

void StringCatalogue::setLanguage(Language language) {
    ownLanguage = language;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(LanguageProperty, static_cast<int>(language));
}

void StringCatalogue::setLanguage(int language) { setLanguage(fromInt(language)); }

} // namespace korv
