#pragma once

#include "platform/SaveChangesAsker.h"

#include <functional>

#include <QPointer>
#include <QString>
#include <QWidget>

namespace korv {

// The save dialog as a modal Qt dialog. The caller gives the button texts each time the dialog
// shows, so they are in the language of that moment (the settings loaded at start-up may have
// changed it); closing the dialog answers No.
class SaveChangesDialog : public SaveChangesAsker {
public:
    struct Buttons {
        QString yes;
        QString no;
        QString saveAs;
    };

    explicit SaveChangesDialog(std::function<Buttons()> buttons, QWidget* parent = nullptr);

    SaveChangesAnswer ask(const QString& caption, const QString& text) override;
    void setParent(QWidget* parent) { parent_ = parent; }

private:
    std::function<Buttons()> buttons_;
    QPointer<QWidget> parent_;
};

} // namespace korv
