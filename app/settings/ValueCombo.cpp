/*
 * Fills a combo box with whole numbers and reads the choice back from the item data, so the shown
 * text is not parsed.
 */
#include "app/settings/ValueCombo.h"

#include "waypoints/ValueLists.h"

#include <vector>

namespace korv {

void ValueCombo::setValues(std::span<const int> values) {
    clear();
    for (int v : values)
        addItem(QString::number(v), v);
}

void ValueCombo::showSetting(double setting) {
    std::vector<int> values;
    for (int i = 0; i < count(); ++i)
        values.push_back(itemData(i).toInt());
    setCurrentIndex(ValueLists::indexFor(values, setting));
}

// Gives 0 when nothing is selected, as in an empty combo.
int ValueCombo::value() const { return currentIndex() < 0 ? 0 : currentData().toInt(); }

} // namespace korv
