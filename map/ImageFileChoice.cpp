/*
 * Asks the user for a picture file and hands its path on only if the extension is a known one; the
 * contents are not looked at here.
 */
#include "map/ImageFileChoice.h"

#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QFileInfo>

namespace korv {

bool ImageFileChoice::hasPictureExtension(const QString& path) {
    static const QStringList kTypes = {"GIF", "JPG", "BMP", "2BP", "XBM", "PNG", "JPEG"};
    // Only the file name is searched, so a dot in a folder name does not count; of several dots
    // the last decides, and map.old.png is a PNG.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 && kTypes.contains(name.mid(dot + 1).toUpper());
}

QString ImageFileChoice::choose(FileChooser& chooser, Prompter& prompter,
                                const QString& defaultExtension, const QString& proposedPath) {
    FileRequest request;
    request.filter = StringCatalogue::text(str::ImageFileFilter);
    request.defaultExtension = defaultExtension;
    request.proposedPath = proposedPath;
    const QString path = chooser.chooseOpen(request);
    if (path.isEmpty())
        return {};
    // Cancelling has already returned silently above; only an actual choice is warned about.
    if (!hasPictureExtension(path)) {
        prompter.warn(StringCatalogue::text(str::ProgramCaption),
                      StringCatalogue::text(str::ImageWrongType));
        return {};
    }
    return path;
}

} // namespace korv
