/*
 * Keeps working copies of two folder texts apart from the settings they came from. show() copies
 * the settings in, typing or browsing changes the copies, and checkFolders() completes and tests
 * them. Only store() writes to the FolderSettings reference, which must outlive the model.
 * accept() runs check and store together, while a caller that needs a pause between them calls the
 * two itself in that order.
 */
#include "app/settings/PathsPageModel.h"

#include "app/settings/PageMessage.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include "app/core/ReceiverLink.h"

#include <QDir>
#include <QFileInfo>

namespace korv {

namespace {

// The later of the two kinds of separator; -1 when the text has neither.
qsizetype lastSeparator(const QString& text) {
    return std::max(text.lastIndexOf(QLatin1Char('\\')), text.lastIndexOf(QLatin1Char('/')));
}

// A folder typed the Linux way, without the separator at its end, is that folder: the stored
// folder texts end with one, and the files kept there are named by appending to the text.
QString asFolderText(const QString& text) {
    // With an existing folder, "/home/a/logs" becomes "/home/a/logs/". A text that is empty,
    // already closed or not a directory comes back unchanged.
    if (text.isEmpty() || lastSeparator(text) == text.size() - 1 || !QFileInfo(text).isDir())
        return text;
    return text + QLatin1Char('/');
}

} // namespace

PathsPageModel::PathsPageModel(FolderSettings& folders, Prompter& prompter, FileChooser& chooser, Hooks hooks)
    : folders_(folders), prompter_(prompter), chooser_(chooser), hooks_(std::move(hooks)) {
    show();
}

QString PathsPageModel::folderPart(const QString& text) {
    const qsizetype last = lastSeparator(text);
    // "/data/logs/" gives "/data/logs", but "/data/logs" gives "/data". A lone "/" gives an empty
    // text, which isAcceptableFolder() refuses.
    return last < 0 ? QString() : text.left(last);
}

bool PathsPageModel::isAcceptableFolder(const QString& text) {
    const QString folder = folderPart(text);
    if (folder.isEmpty())
        return false;
    // Only the last part of the folder is tested for a dot: "/data/v1.2/" is refused, while
    // "/data.d/logs/" passes this test.
    const QString name = folder.mid(lastSeparator(folder) + 1);
    if (name.contains(QLatin1Char('.')))
        return false;
    return QFileInfo(folder).isDir();
}

void PathsPageModel::show() {
    logsText_ = folders_.customLogsFolder;
    waypointsText_ = folders_.waypointsFolder;
}

QString PathsPageModel::browse(const QString& current, int titleId) {
    FileRequest request;
    request.title = StringCatalogue::text(titleId);
    request.proposedPath = folderPart(current);
    const QString chosen = chooser_.chooseFolder(request);
    // An empty answer keeps the current text, so cancelling the chooser changes nothing.
    if (chosen.isEmpty())
        return current;
    const qsizetype last = lastSeparator(chosen);
    return last == chosen.size() - 1 ? chosen : chosen + QLatin1Char('/');
}

void PathsPageModel::makeDefaultFolder(const QString& text) {
    // A fresh account has no documents folder yet; it is where everything goes by default.
    const QString documents = folderPart(ReceiverLink::documentsFile(QString()));
    if (folderPart(text) == documents && !QFileInfo(documents).isDir())
        QDir().mkpath(documents);
}

void PathsPageModel::browseLogs() { logsText_ = browse(logsText_, str::PathsChooseLogsFolder); }

void PathsPageModel::browseWaypoints() {
    waypointsText_ = browse(waypointsText_, str::PathsChooseWaypointsFolder);
}

bool PathsPageModel::check(const QString& text) {
    // Must come before the test, which would otherwise refuse the default folder on its first use.
    makeDefaultFolder(text);
    if (isAcceptableFolder(text))
        return true;
    PageMessage::warn(prompter_, str::PathsFolderNotFound, {text});
    return false;
}

bool PathsPageModel::accept() {
    if (!checkFolders())
        return false;
    store();
    return true;
}

bool PathsPageModel::checkFolders() {
    logsText_ = asFolderText(logsText_);
    waypointsText_ = asFolderText(waypointsText_);
    // The second check is skipped when the first fails, so the user gets one message at a time.
    return check(logsText_) && check(waypointsText_);
}

void PathsPageModel::store() {
    if (logsText_ != folders_.customLogsFolder) {
        folders_.customLogsFolder = logsText_;
        // The logs are reopened only when their folder really changed, and after the setting holds
        // the new text.
        if (hooks_.reopenCsvLogs)
            hooks_.reopenCsvLogs(logsText_);
    }
    if (waypointsText_ != folders_.waypointsFolder)
        folders_.waypointsFolder = waypointsText_;
    // Called on each store, even when both folders stayed the same.
    if (hooks_.markModified)
        hooks_.markModified();
}

} // namespace korv
