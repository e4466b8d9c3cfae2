#pragma once

#include <QComboBox>

#include <span>

namespace korv {

// A combo box of whole numbers, each shown with "%d" and carried as its item data.
class ValueCombo : public QComboBox {
    Q_OBJECT
public:
    explicit ValueCombo(QWidget* parent = nullptr) : QComboBox(parent) {}
    void setValues(std::span<const int> values);
    // The first value not below the setting rounded, or the last.
    void showSetting(double setting);
    int value() const;
};

} // namespace korv
