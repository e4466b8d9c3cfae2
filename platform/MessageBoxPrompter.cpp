/*
 * Maps the program's questions and messages onto QMessageBox's static functions, each of which
 * blocks until the user answers. The parent is held in a QPointer, so once that window is
 * destroyed the boxes appear without a parent. Yes is the default button of both questions, so
 * Enter accepts.
 */
#include "platform/MessageBoxPrompter.h"

#include <QMessageBox>

namespace korv {

namespace {

PromptAnswer toAnswer(int button) {
    switch (button) {
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    // Takes in the Cancel button, which is also what closing the box reports.
    default:
        return PromptAnswer::Cancel;
    }
}

} // namespace

MessageBoxPrompter::MessageBoxPrompter(QWidget* parent) : parent_(parent) {}

void MessageBoxPrompter::setParent(QWidget* parent) { parent_ = parent; }

PromptAnswer MessageBoxPrompter::askYesNoCancel(const QString& caption, const QString& text) {
    return toAnswer(QMessageBox::question(parent_, caption, text,
                                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                          QMessageBox::Yes));
}

PromptAnswer MessageBoxPrompter::askYesNo(const QString& caption, const QString& text) {
    const int button = QMessageBox::question(parent_, caption, text,
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // Anything but an explicit Yes counts as No.
    return button == QMessageBox::Yes ? PromptAnswer::Yes : PromptAnswer::No;
}

void MessageBoxPrompter::warn(const QString& caption, const QString& text) {
    QMessageBox::warning(parent_, caption, text);
}

void MessageBoxPrompter::inform(const QString& caption, const QString& text) {
    QMessageBox::information(parent_, caption, text);
}

} // namespace korv
