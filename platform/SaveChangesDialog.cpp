/*
 * Builds a fresh modal dialog on each call of ask, takes the button texts from the stored function
 * at that moment, and turns the button clicked into the answer. Each button's handler writes its
 * answer into a local variable of ask and accepts the dialog, which ends exec and lets ask return
 * that variable.
 */
#include "platform/SaveChangesDialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korv {

SaveChangesDialog::SaveChangesDialog(std::function<Buttons()> buttons, QWidget* parent)
    : buttons_(std::move(buttons)), parent_(parent) {}

SaveChangesAnswer SaveChangesDialog::ask(const QString& caption, const QString& text) {
    QDialog dialog(parent_);
    dialog.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* line = new QLabel(text, &dialog);
    line->setWordWrap(true);
    layout->addWidget(line);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    // This value stands when exec ends without a click on a button, as when the user closes the
    // window or presses Escape.
    SaveChangesAnswer answer = SaveChangesAnswer::No;
    const Buttons texts = buttons_();
    const struct {
        const QString* text;
        SaveChangesAnswer answer;
    } choices[] = {{&texts.yes, SaveChangesAnswer::Yes},
                   {&texts.no, SaveChangesAnswer::No},
                   {&texts.saveAs, SaveChangesAnswer::SaveAs}};
    for (const auto& choice : choices) {
        auto* button = new QPushButton(*choice.text, &dialog);
        row->addWidget(button);
        const SaveChangesAnswer chosen = choice.answer;
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &answer, chosen] {
            answer = chosen;
            dialog.accept();
        });
        if (chosen == SaveChangesAnswer::Yes)
            button->setDefault(true);
    }
    dialog.exec();
    return answer;
}

} // namespace korv
