/*
 * Turns a request into a modal file dialog and the user's choice into a path. The three choose
 * methods differ in the file mode and accept mode they hand to ask(), which builds, fits and runs
 * the dialog. What comes back is then finished per kind: a saved name may gain an extension, a
 * folder gains its slash. An empty string means cancelled and passes through these steps
 * unchanged.
 */
#include "platform/DialogFileChooser.h"

#include "platform/ScreenFit.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace korv {

DialogFileChooser::DialogFileChooser(QWidget* parent) : parent_(parent) {}

void DialogFileChooser::setParent(QWidget* parent) { parent_ = parent; }

QString DialogFileChooser::dialogFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Walks description and pattern in pairs. "Name(*.a)|*.a|Other|*.b||" splits into six parts,
    // the last two empty, so the empty description at index 4 ends the loop.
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
    // Looks at the last path part alone, so a dot in a folder name does not count: "/a.b/c" with
    // "set" becomes "/a.b/c.set", while "/a.b/c.txt" stays.
    if (path.isEmpty() || extension.isEmpty() || QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + extension;
}

namespace {

// The dialog of Qt's own widgets, so that it can be sized to a small screen (a desktop's
// native dialog keeps its own size), application-modal over the parent.
QString ask(QWidget* parent, const FileRequest& request, QFileDialog::FileMode mode, bool save,
            const QString& filter) {
    QFileDialog dialog(parent, request.title, request.proposedPath, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    if (save && !request.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setWindowModality(Qt::ApplicationModal);
    ScreenFit::fit(dialog, dialog.sizeHint());
    ScreenFit::keepFrameOnScreen(dialog);
    // exec() returns once the user has answered, so the dialog can live on the stack.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString DialogFileChooser::chooseOpen(const FileRequest& request) {
    return ask(parent_, request, QFileDialog::ExistingFile, false, dialogFilter(request.filter));
}

QString DialogFileChooser::chooseSave(const FileRequest& request) {
    const QString chosen = ask(parent_, request, QFileDialog::AnyFile, true, dialogFilter(request.filter));
    return withDefaultExtension(chosen, request.defaultExtension);
}

QString DialogFileChooser::chooseFolder(const FileRequest& request) {
    const QString chosen = ask(parent_, request, QFileDialog::Directory, false, QString());
    // The root folder "/" already ends in a slash and must not become "//"; an empty answer must
    // not turn into "/", which would read as a choice.
    if (chosen.isEmpty() || chosen.endsWith(QLatin1Char('/')))
        return chosen;
    return chosen + QLatin1Char('/');
}

} // namespace korv
