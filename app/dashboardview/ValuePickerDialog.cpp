/*
 * Builds a dialog that offers a list of whole numbers and reports the one picked. The constructor
 * fills the combo box from the given choice and preselects an entry, while the buttons only close
 * the dialog as accepted or rejected. The pick is not stored anywhere: selectedValue() looks at
 * the combo box when called, so it answers after Cancel too, and the caller has to check the
 * dialog's result first.
 */
#include "app/dashboardview/ValuePickerDialog.h"

#include "geo/CFormat.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korv {

ValuePickerDialog::ValuePickerDialog(const ValueChoice& choice, QWidget* parent)
    : QDialog(parent), caption_(new QLabel(StringCatalogue::text(choice.captionId), this)),
      combo_(new QComboBox(this)), units_(new QLabel(StringCatalogue::text(choice.unitsId), this)),
      ok_(new QPushButton(StringCatalogue::text(str::PickerOk), this)),
      cancel_(new QPushButton(StringCatalogue::text(str::PickerCancel), this)) {
    setWindowTitle(StringCatalogue::text(str::PickerTitle));
    // The resource's control numbers name the controls.
    caption_->setObjectName(QStringLiteral("caption1432"));
    combo_->setObjectName(QStringLiteral("combo1004"));
    units_->setObjectName(QStringLiteral("units1433"));
    ok_->setObjectName(QStringLiteral("ok1"));
    cancel_->setObjectName(QStringLiteral("cancel2"));
    caption_->setWordWrap(true);

    // The number travels as the item's data beside its text, so reading the pick back needs no
    // parsing.
    for (int32_t value : choice.choices)
        combo_->addItem(QString::fromStdString(CFormat::format(ValuePicker::entryFormat(), value)), value);
    // Has to follow the loop, since an index can only select an entry that is already there.
    combo_->setCurrentIndex(ValuePicker::initialIndex(choice.choices, choice.current));

    auto* row = new QHBoxLayout;
    row->addWidget(combo_, 1);
    row->addWidget(units_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* column = new QVBoxLayout(this);
    column->addWidget(caption_);
    column->addLayout(row);
    column->addLayout(buttons);

    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<int32_t> ValuePickerDialog::selectedValue() const {
    // Qt gives the index -1 when nothing is selected, as in an empty list.
    if (combo_->currentIndex() < 0)
        return std::nullopt;
    return combo_->currentData().toInt();
}

} // namespace korv
