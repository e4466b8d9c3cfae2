#pragma once

#include "dashboard/ValuePicker.h"

#include <QDialog>

#include <cstdint>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace korv {

// Dialog 412: a caption, a combo box of whole numbers and a units label, with OK and Cancel.
// The combo box lists the choices in their order as "%d", each carrying its value, and opens
// on the first that is not less than the current value (else the last).
class ValuePickerDialog : public QDialog {
    Q_OBJECT
public:
    explicit ValuePickerDialog(const ValueChoice& choice, QWidget* parent = nullptr);

    QLabel* captionLabel() const { return caption_; }
    QComboBox* comboBox() const { return combo_; }
    QLabel* unitsLabel() const { return units_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // The value of the entry selected now; nothing when the list is empty.
    std::optional<int32_t> selectedValue() const;

private:
    QLabel* caption_;
    QComboBox* combo_;
    QLabel* units_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace korv
