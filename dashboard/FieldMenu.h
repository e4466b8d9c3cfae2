#pragma once

#include "resources/Language.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korv {

class Field;
class FieldOptions;

// One entry of a menu as the view shows it: a command, a popup of further entries, or a
// separator. Texts are numbers of the string catalogue, or a literal text where the entry
// shows data (a waypoint's name).
struct MenuItem {
    enum class Kind { Command, Popup, Separator };

    Kind kind = Kind::Command;
    int32_t command = 0;
    int32_t textId = 0;
    std::string text; // used when textId is 0; UTF-8
    bool enabled = true;
    bool checked = false;
    std::vector<MenuItem> items; // of a popup

    static MenuItem commandItem(int32_t command, int32_t textId);
    static MenuItem popup(int32_t textId);
    static MenuItem separator();

    // The first command entry with this number, searching popups depth first; null when none.
    MenuItem* find(int32_t command);
    const MenuItem* find(int32_t command) const;
    // The first popup directly in this one with this text; null when none.
    const MenuItem* popupNamed(int32_t textId) const;
};

// The long-press menu of a field: menu 131 (English) or 133 (Russian) with the field's state
// applied, its meaning's options menu appended and the items some meanings add. The view turns
// the description into its menu and sends the chosen command to the field.
class FieldMenu {
public:
    static constexpr int32_t kEnglishMenu = 131;
    static constexpr int32_t kRussianMenu = 133;

    struct Commands {
        static constexpr int32_t kBreakCell = 32786;
        static constexpr int32_t kFullField = 32803;
        static constexpr int32_t kNormalField = 32804; // replaces Full Field on a full field
        static constexpr int32_t kUseClick = 33263;
        static constexpr int32_t kEmptyField = 33017;
        static constexpr int32_t kEmptyButton = 33030;
    };

    // The menu resources as stored: the context menu's first popup, and an options menu
    // (empty for a number that is no options menu).
    static MenuItem fieldMenuResource();
    static MenuItem unitsMenu(int32_t menuId);
    static bool isUnitsMenu(int32_t menuId);

    // The menu for the field. Without the options (no receiver, no waypoint list) the waypoint
    // choice is left out and "Set As GPS Time" is greyed.
    static MenuItem contextMenu(const Field& field, Language language,
                                const FieldOptions* options = nullptr);

    // The text a button meaning shows as its value (a catalogue number), 0 for other meanings.
    static int32_t buttonFace(int32_t meaningId);

private:
    static void applyFieldState(MenuItem& menu, const Field& field);
    static bool appendOptions(MenuItem& menu, const Field& field, Language language);
    static void appendWaypoints(MenuItem& menu, const Field& field, const FieldOptions* options);
    static void checkRunning(MenuItem& menu, const Field& field);
    static void appendClockItems(MenuItem& menu, const Field& field, const FieldOptions* options,
                                 bool optionsAdded);
    static void checkMeaning(MenuItem& menu, const Field& field);
    // The unit item of the unit the field shows carries the check mark.
    static void checkUnit(MenuItem& options, const Field& field);
};

} // namespace korv
