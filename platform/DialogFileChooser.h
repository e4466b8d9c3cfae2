#pragma once

#include "platform/FileChooser.h"

#include <QPointer>
#include <QWidget>

namespace korv {

// Asks through file dialogs of Qt's own widgets, application-modal over the given window and
// fitted to its screen.
class DialogFileChooser : public FileChooser {
public:
    explicit DialogFileChooser(QWidget* parent = nullptr);

    void setParent(QWidget* parent);

    QString chooseOpen(const FileRequest& request) override;
    QString chooseSave(const FileRequest& request) override;
    QString chooseFolder(const FileRequest& request) override;

    // "Name(*.a)|*.a|Other|*.b||" as the dialog's "Name(*.a);;Other (*.b)".
    static QString dialogFilter(const QString& filter);
    // The default extension is added to a chosen name whose last part has no dot.
    static QString withDefaultExtension(const QString& path, const QString& extension);

private:
    QPointer<QWidget> parent_;
};

} // namespace korv
