#pragma once

#include "platform/SaveChangesAsker.h"

#include <QPointer>
#include <QWidget>

namespace korv {

// The save dialog as a modal Qt dialog. Button texts are given by the caller in the current
// language; closing the dialog answers No.
class SaveChangesDialog : public SaveChangesAsker {
public:
    struct Buttons {
        QString yes;
        QString no;
        QString saveAs;
    };

    SaveChangesDialog(Buttons buttons, QWidget* parent = nullptr);

    SaveChangesAnswer ask(const QString& caption, const QString& text) override;

private:
    Buttons buttons_;
    QPointer<QWidget> parent_;
};

} // namespace korv
