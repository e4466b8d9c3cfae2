#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace korv {

class Field;

// What the value picker dialog (resource 412) shows for one choice of a target or
// threshold: its caption and units label (CounterStringId numbers), the whole-number choices
// in list order and the current value in the same unit.
struct ValueChoice {
    int32_t command = 0;
    int32_t captionId = 0;
    int32_t unitsId = 0;
    std::vector<int32_t> choices;
    int32_t current = 0;
};

// The dialog itself: the program opens the window, tests answer from a script. Returns the
// chosen entry's value, or nothing on Cancel.
class ValueChooser {
public:
    virtual ~ValueChooser() = default;
    virtual std::optional<int32_t> choose(const ValueChoice& choice) = 0;
};

// The three choices a field's menu opens the picker for: the acceleration target (32870, in
// km/h), the travel target (32904, in metres) and the rest threshold (32969, in minutes).
class ValuePicker {
public:
    static constexpr int32_t kAccelTarget = 32870;
    static constexpr int32_t kTravelTarget = 32904;
    static constexpr int32_t kRestThreshold = 32969;

    // The choice for the field's command, or nothing when the command opens no picker or the
    // field does not have the meaning the command belongs to.
    static std::optional<ValueChoice> choiceFor(const Field& field, int32_t command);
    // Stores the chosen value into the field (only that field, not the defaults); false, with
    // nothing changed, for a value that is not one of the command's choices.
    static bool store(Field& field, int32_t command, int32_t chosen);
    // The entry selected when the dialog opens: the first whose value is not less than the
    // current one, else the last; -1 for an empty list.
    static int32_t initialIndex(const std::vector<int32_t>& choices, int32_t current);
    // "%d" of a choice, as the combo box lists it.
    static const char* entryFormat() { return "%d"; }
};

} // namespace korv
