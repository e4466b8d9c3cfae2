/*
 * Shows the value picker for one choice and returns the selected value, or nothing when the dialog
 * was not accepted.
 */
#include "app/dashboardview/DialogValueChooser.h"

#include "app/dashboardview/ValuePickerDialog.h"

namespace korv {

std::optional<int32_t> DialogValueChooser::choose(const ValueChoice& choice) {
    ValuePickerDialog dialog(choice, parent_);
    const int result = showDialog ? showDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedValue();
}

} // namespace korv
