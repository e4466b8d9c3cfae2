#pragma once

#include "dashboard/FieldMenu.h"

#include <QPoint>

#include <cstdint>

class QMenu;

namespace korv {

// Turns a field's menu description into a Qt menu in the current language and shows it.
class FieldMenuRunner {
public:
    // Adds the description's entries to the menu; a command entry's action carries its number.
    static void fill(QMenu& menu, const MenuItem& description);
    // Shows the menu at the screen point; the chosen command, or 0 when none was chosen.
    static int32_t run(const MenuItem& description, QPoint globalPosition);
};

} // namespace korv
