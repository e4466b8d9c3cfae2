#pragma once

#include "platform/Prompter.h"

#include <QPointer>
#include <QWidget>

namespace korv {

// Shows every question and message as an application-modal QMessageBox over the given window.
class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr);

    void setParent(QWidget* parent);

    PromptAnswer askYesNoCancel(const QString& caption, const QString& text) override;
    PromptAnswer askYesNo(const QString& caption, const QString& text) override;
    void warn(const QString& caption, const QString& text) override;
    void inform(const QString& caption, const QString& text) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace korv
