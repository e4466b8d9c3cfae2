#pragma once

#include "dashboard/ForwardingHooks.h"

#include <cstdint>

namespace korv {

class FieldGrid;

// Field hooks with the grid's own context-menu commands plugged in: Break Cell Into Multiple,
// Full Field and its opposite, and Use click. Any other command goes on to the next hooks.
class GridCommandHooks : public ForwardingHooks {
public:
    explicit GridCommandHooks(FieldGrid& grid, FieldHooks* next = nullptr)
        : ForwardingHooks(next), grid_(grid) {}

    bool handleFieldCommand(Field& field, int32_t command) override;

    // The commands themselves, for callers outside the hooks chain.
    static bool isGridCommand(int32_t command);
    void setDisplayMode(Field& field, int32_t displayMode);
    // Switches the meaning's own tap action on or off.
    static void useClick(Field& field);

private:
    FieldGrid& grid_;
};

} // namespace korv
