/*
 * Builds a field's context menu as a tree of MenuItem values and then fits it to the field. The
 * fixed part comes from row tables; unit options, waypoints and a clock item are appended to its
 * top level, in that order. Check marks and disabled items are set by searching the tree for
 * command numbers, so a step can only mark what earlier steps have added. Nothing is kept between
 * calls: each menu starts from the tables again.
 */
#include "dashboard/FieldMenu.h"

#include "dashboard/Field.h"
#include "dashboard/Meaning.h"
#include "dashboard/CounterArea.h"
#include "dashboard/FieldCommands.h"
#include "dashboard/FieldGrid.h"
#include "dashboard/FieldMenuRows.h"
#include "dashboard/FieldOptions.h"
#include "dashboard/FieldPool.h"
#include "dashboard/MeaningId.h"
#include "dashboard/UnitGroups.h"
#include "resources/DashboardStringId.h"
#include "resources/EditingStringId.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace korv {

namespace {

using C = FieldMenu::Commands;
using L = CounterLayout;

// For these menu numbers appendOptions removes all commands but one.
constexpr int32_t kCourseMenus[] = {155, 156};
constexpr int32_t kDateMenus[] = {137, 147};

template <std::size_t N>
bool isOneOf(int32_t value, const int32_t (&values)[N]) {
    return std::find(std::begin(values), std::end(values), value) != std::end(values);
}

bool isOneOf(int32_t value, std::initializer_list<int32_t> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The popup with this text at the end of the list, appended when the last entry is another one:
// the rows list each popup's items together.
MenuItem& popupAtEnd(MenuItem& parent, int32_t textId) {
    // Only the last entry is compared, so rows of one popup that were not adjacent would produce
    // two popups with the same text.
    if (parent.items.empty() || parent.items.back().kind != MenuItem::Kind::Popup ||
        parent.items.back().textId != textId)
        parent.items.push_back(MenuItem::popup(textId));
    // The reference points into the parent's vector and is valid only until another entry is added
    // there.
    return parent.items.back();
}

void appendSeparatorAndItems(MenuItem& menu, std::vector<MenuItem> items) {
    menu.items.push_back(MenuItem::separator());
    for (MenuItem& item : items)
        menu.items.push_back(std::move(item));
}

} // namespace

MenuItem MenuItem::commandItem(int32_t command, int32_t textId) {
    MenuItem item;
    item.command = command;
    item.textId = textId;
    return item;
}

MenuItem MenuItem::popup(int32_t textId) {
    MenuItem item;
    item.kind = Kind::Popup;
    item.textId = textId;
    return item;
}

MenuItem MenuItem::separator() {
    MenuItem item;
    item.kind = Kind::Separator;
    return item;
}

MenuItem* MenuItem::find(int32_t wanted) {
    // Casting const away is allowed here because this overload is called on a non-const item.
    return const_cast<MenuItem*>(std::as_const(*this).find(wanted));
}

// Searches depth first in menu order and returns the first match. Popups are entered but never
// returned, and callers must expect null for a command the menu lacks.
const MenuItem* MenuItem::find(int32_t wanted) const {
    for (const MenuItem& item : items) {
        if (item.kind == Kind::Command && item.command == wanted)
            return &item;
        if (item.kind == Kind::Popup) {
            if (const MenuItem* inner = item.find(wanted))
                return inner;
        }
    }
    return nullptr;
}

// Looks at the direct entries only, unlike find.
const MenuItem* MenuItem::popupNamed(int32_t wanted) const {
    for (const MenuItem& item : items) {
        if (item.kind == Kind::Popup && item.textId == wanted)
            return &item;
    }
    return nullptr;
}

MenuItem FieldMenu::fieldMenuResource() {
    MenuItem menu = MenuItem::popup(0);
    for (const FieldMenuRow& row : fieldMenuRows()) {
        MenuItem* parent = &menu;
        // A row without a popup goes to the top level, and a subPopup is nested in the popup
        // chosen just before.
        if (row.popup != 0)
            parent = &popupAtEnd(*parent, row.popup);
        if (row.subPopup != 0)
            parent = &popupAtEnd(*parent, row.subPopup);
        parent->items.push_back(MenuItem::commandItem(row.command, row.text));
    }
    return menu;
}

bool FieldMenu::isUnitsMenu(int32_t menuId) {
    const auto rows = unitsMenuRows();
    return std::any_of(rows.begin(), rows.end(),
                       [menuId](const UnitsMenuRow& row) { return row.menu == menuId; });
}

// A number no row carries gives a popup without items.
MenuItem FieldMenu::unitsMenu(int32_t menuId) {
    MenuItem menu = MenuItem::popup(0);
    for (const UnitsMenuRow& row : unitsMenuRows()) {
        if (row.menu != menuId)
            continue;
        MenuItem item = MenuItem::commandItem(row.command, row.text);
        // Nothing would carry the command out.
        item.enabled = row.handled;
        menu.items.push_back(std::move(item));
    }
    return menu;
}

int32_t FieldMenu::buttonFace(int32_t meaningId) {
    for (const ButtonFaceRow& row : buttonFaceRows()) {
        if (row.meaning == meaningId)
            return row.text;
    }
    return 0;
}

MenuItem FieldMenu::contextMenu(const Field& field, Language language, const FieldOptions* options) {
    MenuItem menu = fieldMenuResource();
    applyFieldState(menu, field);
    const bool optionsAdded = appendOptions(menu, field, language);
    // The waypoints, like the options, are added before checkRunning, so its search covers them as
    // well.
    appendWaypoints(menu, field, options);
    checkRunning(menu, field);
    appendClockItems(menu, field, options, optionsAdded);
    checkMeaning(menu, field);
    if (MenuItem* breakCell = menu.find(C::kBreakCell))
        breakCell->enabled = FieldGrid::canBreakCell(field);
    return menu;
}

void FieldMenu::applyFieldState(MenuItem& menu, const Field& field) {
    if (MenuItem* full = menu.find(C::kFullField)) {
        if (field.displayMode == Field::kFullField) {
            // The one item serves as a switch: on a full field it sends the command back to normal
            // and shows a check mark. After this a search for kFullField no longer finds it.
            full->command = C::kNormalField;
            full->checked = true;
        } else if (!FieldPool::canBeFullField(field)) {
            full->enabled = false;
        }
    }
    if (MenuItem* useClick = menu.find(C::kUseClick)) {
        // Whether the item can be used depends on the meaning having a tap command, while the
        // check mark follows what the field has bound now. Testing hasMeaning first guards the
        // pointer.
        useClick->enabled = field.hasMeaning() &&
                            field.meaning->tapCommand != FieldCommands::kNoTapAction;
        useClick->checked = field.tapCommand != static_cast<uint32_t>(FieldCommands::kNoTapAction);
    }
}

// The result tells contextMenu whether a separator and an options group are already at the end of
// the menu, which appendClockItems needs to know.
bool FieldMenu::appendOptions(MenuItem& menu, const Field& field, Language language) {
    if (!field.hasMeaning())
        return false;
    const int32_t menuId = language == Language::Russian ? field.meaning->unitsMenuRussian
                                                         : field.meaning->unitsMenuEnglish;
    if (menuId == 0)
        return false;
    MenuItem options = unitsMenu(menuId);
    if (isOneOf(menuId, kCourseMenus)) {
        // Only the language not in use is offered.
        const int32_t offered = FieldOptions::courseLanguageItem(field);
        // Entries that are not commands survive the removal.
        std::erase_if(options.items, [offered](const MenuItem& item) {
            return item.kind == MenuItem::Kind::Command && item.command != offered;
        });
    }
    if (isOneOf(menuId, kDateMenus)) {
        if (MenuItem* order = options.find(FieldOptions::checkedDateOrderItem(field)))
            order->checked = true;
    }
    // Must not clear marks, as the date order may have been checked just above.
    checkUnit(options, field);
    appendSeparatorAndItems(menu, std::move(options.items));
    return true;
}

void FieldMenu::checkUnit(MenuItem& options, const Field& field) {
    for (MenuItem& item : options.items) {
        if (item.kind != MenuItem::Kind::Command)
            continue;
        const std::optional<UnitChoice> unit = UnitGroups::forCommand(item.command);
        // The factor is compared for exact equality, and an item whose command has no unit keeps
        // the mark it had.
        item.checked = item.checked || (unit && unit->factor == field.state.unitFactor);
    }
}

void FieldMenu::appendWaypoints(MenuItem& menu, const Field& field, const FieldOptions* options) {
    // Without options there is no source for the list, so a waypoint field then gets the menu
    // without it.
    if (field.meaningId != MeaningId::Waypoint || !options)
        return;
    const FieldOptions::WaypointMenu points = options->waypointMenu(field);
    if (points.items.empty())
        return;
    std::vector<MenuItem> items;
    for (const FieldOptions::WaypointItem& point : points.items) {
        // The names are run-time text, so the text id stays 0 and the text is set directly.
        MenuItem item = MenuItem::commandItem(point.command, 0);
        item.text = point.text;
        item.checked = point.checked;
        items.push_back(std::move(item));
    }
    if (points.inSubmenu) {
        MenuItem popup = MenuItem::popup(str::WaypointsPopup);
        popup.items = std::move(items);
        appendSeparatorAndItems(menu, {std::move(popup)});
    } else {
        appendSeparatorAndItems(menu, std::move(items));
    }
}

void FieldMenu::checkRunning(MenuItem& menu, const Field& field) {
    int32_t start = 0;
    int32_t stop = 0;
    bool running = false;
    if (field.meaningId == MeaningId::Odometer) {
        start = 33075;
        stop = 33078;
        running = field.state.counterArea.get(L::Odometer::running) != 0;
    } else if (field.meaningId == MeaningId::StopWatch) {
        start = 33223;
        stop = 33224;
        running = field.state.counterArea.get(L::StopWatch::running) != 0;
    } else {
        return;
    }
    // The mark shows the present state rather than the possible action: a running odometer has
    // 33075 checked, a stopped one 33078.
    if (MenuItem* item = menu.find(running ? start : stop))
        item->checked = true;
}

void FieldMenu::appendClockItems(MenuItem& menu, const Field& field, const FieldOptions* options,
                                 bool optionsAdded) {
    MenuItem item;
    if (isOneOf(field.meaningId, {MeaningId::GpsTime, MeaningId::GpsDate, MeaningId::GpsTimeAndDate})) {
        const int32_t command = FieldOptions::timeZoneItem(field);
        // The label is derived from the command, so the two cannot disagree.
        item = MenuItem::commandItem(command, command == FieldOptions::Commands::kGmt ? str::MenuGmt
                                                                                     : str::MenuLocalTime);
    } else if (isOneOf(field.meaningId, {MeaningId::Time, MeaningId::Date, MeaningId::TimeAndDate})) {
        item = MenuItem::commandItem(FieldOptions::Commands::kSetAsGpsTime, str::MenuSetAsGpsTime);
        // Without options the item is still shown, but disabled.
        item.enabled = options && options->canSetAsGpsTime();
    } else {
        return;
    }
    // After an options group the clock item joins it without a new separator. Waypoints cannot
    // come between, because their meaning is none of the clock meanings.
    if (!optionsAdded)
        menu.items.push_back(MenuItem::separator());
    menu.items.push_back(std::move(item));
}

void FieldMenu::checkMeaning(MenuItem& menu, const Field& field) {
    // Stays 0 for an empty field, and also for a meaning that has no select command.
    const int32_t select = field.hasMeaning() ? field.meaning->selectCommand : 0;
    // Only the two menus that select meanings: an options command may share no number with
    // them, but the check must not stray into the options should one ever do.
    for (MenuItem& popup : menu.items) {
        if (popup.kind != MenuItem::Kind::Popup ||
            (popup.textId != str::MenuChangeMeaning && popup.textId != str::MenuMakeButtonWName))
            continue;
        if (select != 0) {
            if (MenuItem* item = popup.find(select))
                item->checked = true;
        } else {
            // With nothing selected, both empty commands are looked up in each of the two popups,
            // and whichever is found there is checked.
            for (const int32_t empty : {C::kEmptyField, C::kEmptyButton}) {
                if (MenuItem* item = popup.find(empty))
                    item->checked = true;
            }
        }
    }
}

} // namespace korv
