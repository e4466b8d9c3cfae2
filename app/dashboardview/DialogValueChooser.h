#pragma once

#include "dashboard/ValuePicker.h"

#include <functional>

class QWidget;

namespace korv {

class ValuePickerDialog;

// The value picker as the program shows it: dialog 412 over the main window, modal. OK gives
// the selected entry's value; Cancel, closing the box, or an empty list give nothing.
class DialogValueChooser : public ValueChooser {
public:
    explicit DialogValueChooser(QWidget* parent = nullptr) : parent_(parent) {}

    void setParent(QWidget* parent) { parent_ = parent; }
    std::optional<int32_t> choose(const ValueChoice& choice) override;

    // Shows the dialog and returns its result (QDialog::Accepted or Rejected). The program runs
    // it modally; tests answer it as a user would.
    std::function<int(ValuePickerDialog&)> showDialog;

private:
    QWidget* parent_;
};

} // namespace korv
