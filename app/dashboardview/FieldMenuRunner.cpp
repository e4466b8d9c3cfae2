/*
 * Builds a QMenu by walking the MenuItem tree recursively, shows it, and reads the command number
 * back from the action the user chose.
 */
#include "app/dashboardview/FieldMenuRunner.h"

#include "resources/StringCatalogue.h"

#include <QAction>
#include <QMenu>

namespace korv {

namespace {

QString textOf(const MenuItem& item) {
    // A text id of 0 means the item brings its own text, held as UTF-8.
    return item.textId ? StringCatalogue::text(item.textId) : QString::fromStdString(item.text);
}

} // namespace

void FieldMenuRunner::fill(QMenu& menu, const MenuItem& description) {
    for (const MenuItem& item : description.items) {
        switch (item.kind) {
        case MenuItem::Kind::Separator:
            menu.addSeparator();
            break;
        case MenuItem::Kind::Popup: {
            QMenu* sub = menu.addMenu(textOf(item));
            sub->setEnabled(item.enabled);
            fill(*sub, item);
            break;
        }
        case MenuItem::Kind::Command: {
            QAction* a = menu.addAction(textOf(item));
            a->setData(item.command);
            a->setEnabled(item.enabled);
            // An item is checkable only while checked, so unchecked commands carry no tick box.
            a->setCheckable(item.checked);
            a->setChecked(item.checked);
            break;
        }
        }
    }
}

int32_t FieldMenuRunner::run(const MenuItem& description, QPoint globalPosition) {
    QMenu menu;
    fill(menu, description);
    const QAction* chosen = menu.exec(globalPosition);
    // exec gives null when the menu is dismissed, so a command numbered 0 could not be told from
    // no choice.
    return chosen ? chosen->data().toInt() : 0;
}

} // namespace korv
