#pragma once

#include <QString>

namespace korv {

class FileChooser;
class Prompter;

// The file-open dialog for an underlay picture and the check of the chosen file's type.
class ImageFileChoice {
public:
    // GIF, JPG, BMP, 2BP and XBM as on the handheld, PNG and JPEG besides; in any case.
    static bool hasPictureExtension(const QString& path);

    // The chosen picture, or an empty path when the user cancelled or chose a file of another
    // type (which is reported).
    static QString choose(FileChooser& chooser, Prompter& prompter,
                          const QString& defaultExtension, const QString& proposedPath = {});
};

} // namespace korv
