#include "platform/DialogFileChooser.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace korv {

DialogFileChooser::DialogFileChooser(QWidget* parent) : parent_(parent) {}

void DialogFileChooser::setParent(QWidget* parent) { parent_ = parent; }

QString DialogFileChooser::dialogFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString& pattern = parts[i + 1];
        if (description.isEmpty())
            break;
        // The dialog takes its patterns from the parentheses of the description.
        entries.append(description.contains(QLatin1Char('('))
                           ? description
                           : description + QStringLiteral(" (") + pattern + QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

QString DialogFileChooser::withDefaultExtension(const QString& path, const QString& extension) {
    if (path.isEmpty() || extension.isEmpty() || QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + extension;
}

QString DialogFileChooser::chooseOpen(const FileRequest& request) {
    return QFileDialog::getOpenFileName(parent_, request.title, request.proposedPath,
                                        dialogFilter(request.filter));
}

QString DialogFileChooser::chooseSave(const FileRequest& request) {
    const QFileDialog::Options options =
        request.confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
    const QString chosen = QFileDialog::getSaveFileName(
        parent_, request.title, request.proposedPath, dialogFilter(request.filter), nullptr, options);
    return withDefaultExtension(chosen, request.defaultExtension);
}

} // namespace korv
