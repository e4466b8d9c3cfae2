/*
 * Asks for a colour depth with a modal list and returns it, or nothing when the dialog is not
 * accepted. The chosen row is used as an index into kDepths, so the list's order has to match that
 * table.
 */
#include "map/ColourDepthDialog.h"

#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace korv {

ColourDepthDialog::ColourDepthDialog(QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
    setWindowTitle(StringCatalogue::text(str::ColoursCaption));
    auto* layout = new QVBoxLayout(this);
    auto* question = new QLabel(StringCatalogue::text(str::ColoursQuestion), this);
    question->setWordWrap(true);
    layout->addWidget(question);
    // Adding, removing or reordering a row here calls for the same change in kDepths and in the
    // range test of selectedDepth().
    for (int text : {str::Colours16, str::Colours256, str::Colours65536})
        list_->addItem(StringCatalogue::text(text));
    // Preselects a row, so OK without a click still has an answer.
    list_->setCurrentRow(0);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(buttons);
}

int ColourDepthDialog::selectedDepth() const {
    const int row = list_->currentRow();
    // A list without a current row reports -1, which falls back to the first depth.
    return row >= 0 && row < 3 ? kDepths[row] : kDepths[0];
}

std::optional<int> DialogColourDepthChooser::chooseDepth() {
    ColourDepthDialog dialog(parent_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedDepth();
}

} // namespace korv
