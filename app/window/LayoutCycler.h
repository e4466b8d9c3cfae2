#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace korv {

// "Change Layouts": walks the layout files ("*.fl") of the current layout's folder, one per
// press. The walk stays open across presses; it starts again when it runs out or when the
// current layout is in another folder. A new walk skips its first file when that is the
// layout already shown.
class LayoutCycler {
public:
    // The "*.fl" files of a folder as full paths, in the order to walk them.
    using Lister = std::function<QStringList(const QString& folder)>;

    explicit LayoutCycler(Lister lister = &listFolder);

    // The file to open next, or nothing when the folder has no layout file.
    std::optional<QString> next(const QString& currentLayoutPath);
    // Closes the walk (the frame is going away).
    void close();
    bool isOpen() const { return open_; }

    // Name order: the order a directory lists its files in is arbitrary on Linux.
    static QStringList listFolder(const QString& folder);

private:
    std::optional<QString> start(const QString& folder);
    std::optional<QString> take();

    Lister lister_;
    bool open_ = false;
    QString folder_;
    QStringList files_;
    qsizetype position_ = 0;
};

} // namespace korv
