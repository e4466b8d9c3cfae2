#pragma once

#include <QString>

namespace korv {

// What the program asks of a file dialog. The filter is written the way the program's
// resources write it: pairs of description and pattern, each ended by '|', e.g.
// "Sys Settings Files(*.set)|*.set|All Files (*.*)|*.*||".
struct FileRequest {
    QString filter;
    QString defaultExtension; // without the dot; added to a chosen name that has none
    QString proposedPath;     // the file (or folder) the dialog starts at
    bool confirmOverwrite = false;
    QString title; // the dialog's caption; empty: the system's own
};

// Asks the user for a file to open or to save, or for a folder. An empty answer means the
// user cancelled.
class FileChooser {
public:
    virtual ~FileChooser() = default;

    virtual QString chooseOpen(const FileRequest& request) = 0;
    virtual QString chooseSave(const FileRequest& request) = 0;
    // An existing folder, also an empty one; the filter and extension are not used. The
    // answer ends with '/'.
    virtual QString chooseFolder(const FileRequest& request) = 0;
};

} // namespace korv
