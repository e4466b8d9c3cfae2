#pragma once

#include <QString>
#include <QStringList>

namespace korv {

// The readable regular files of a folder whose names end in a suffix (letter case aside), as
// full paths in name order. Names keep their bytes (NativeName), which Qt's own listing would
// turn into other names; folders, pipes, devices and links to them are left out, so nothing
// listed can hold a reader.
class FolderFiles {
  public:
    static QStringList withSuffix(const QString& folder, const QString& suffix);
};

} // namespace korv
