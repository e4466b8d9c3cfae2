/*
 * Takes a text that is wholly a number as the meaning itself, and compares any other text with
 * both English texts of every table row. Menu matches and name matches are gathered apart, because
 * a single menu match wins over any number of name matches. When no single meaning is left, the
 * result is None and the error text tells why.
 */
#include "tools/trip/MeaningLookup.h"

#include "dashboard/MeaningId.h"
#include "dashboard/MeaningTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace korv::trip {

namespace {

// The cast to unsigned char matters: tolower is undefined for negative char values.
std::string lowered(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Menu texts double an ampersand that is meant literally ("Time&&Data").
std::string shownText(const char* text) {
    // Drops the first of two adjacent ampersands and keeps a lone one. Reading c[1] stays in
    // bounds, since at the last character it is the terminator.
    std::string shown;
    for (const char* c = text; *c; ++c) {
        if (!(c[0] == '&' && c[1] == '&'))
            shown.push_back(*c);
    }
    return shown;
}

// The wanted text must already be lower case. An empty table text matches nothing, so an empty
// argument selects no row.
bool matches(const char* candidate, const std::string& wanted) {
    return *candidate && (lowered(candidate) == wanted || lowered(shownText(candidate)) == wanted);
}

} // namespace

int32_t MeaningLookup::find(const std::string& text, std::string& error) {
    int32_t number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must use up the whole text: "12abc", or digits too large for 32 bits, go on to
    // the name search instead.
    if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) {
        if (MeaningId::isMeaning(number))
            return number;
        error = "no meaning number " + text + " (0 to 61)";
        return MeaningId::None;
    }

    const std::string wanted = lowered(text);
    std::vector<int32_t> byMenu;
    std::vector<int32_t> byName;
    const auto& rows = MeaningTable::rows();
    for (int32_t id = 0; id < MeaningId::kCount; ++id) {
        const MeaningRow& row = rows[static_cast<std::size_t>(id)];
        // A row lands in one list at most, so its number can't appear twice in the error text.
        if (matches(row.menuTextEnglish, wanted))
            byMenu.push_back(id);
        else if (matches(row.nameEnglish, wanted))
            byName.push_back(id);
    }
    if (byMenu.size() == 1)
        return byMenu.front();
    // Names count only when no menu item matched.
    if (byMenu.empty() && byName.size() == 1)
        return byName.front();
    if (byMenu.empty() && byName.empty()) {
        error = "no meaning named '" + text + "'";
        return MeaningId::None;
    }
    // Both lists are merged and sorted, so the user sees all candidates in numeric order.
    std::vector<int32_t> all = byMenu;
    all.insert(all.end(), byName.begin(), byName.end());
    std::sort(all.begin(), all.end());
    error = "'" + text + "' names several meanings:";
    for (int32_t id : all) {
        error += ' ';
        error += std::to_string(id);
    }
    error += "; give the number";
    return MeaningId::None;
}

} // namespace korv::trip
