/*
 * Hands out a folder's layout files one per call, from a list read once when the walk begins.
 * next() decides whether to go on, close or restart, and only take() moves the position.
 */
#include "app/window/LayoutCycler.h"

#include "platform/FolderFiles.h"

#include <QFileInfo>

namespace korv {

LayoutCycler::LayoutCycler(Lister lister) : lister_(std::move(lister)) {}

QStringList LayoutCycler::listFolder(const QString& folder) {
    return FolderFiles::withSuffix(folder, QStringLiteral(".fl"));
}

void LayoutCycler::close() {
    open_ = false;
    files_.clear();
    position_ = 0;
}

std::optional<QString> LayoutCycler::start(const QString& folder) {
    close();
    open_ = true;
    folder_ = folder;
    files_ = lister_(folder);
    return take();
}

std::optional<QString> LayoutCycler::take() {
    if (position_ >= files_.size())
        return std::nullopt;
    return files_.at(position_++);
}

std::optional<QString> LayoutCycler::next(const QString& currentLayoutPath) {
    const QString folder = QFileInfo(currentLayoutPath).absolutePath();
    if (open_ && folder != folder_)
        close();
    if (!open_) {
        std::optional<QString> first = start(folder);
        // With a.fl shown and a.fl, b.fl listed, this gives b.fl; with a.fl alone it gives
        // nothing.
        if (first && first->compare(QFileInfo(currentLayoutPath).absoluteFilePath(), Qt::CaseInsensitive) == 0)
            first = take();
        return first;
    }
    if (std::optional<QString> file = take())
        return file;
    // The restart skips nothing, so the first file is returned even if it is shown.
    return start(folder);
}

} // namespace korv
