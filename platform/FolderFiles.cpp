/*
 * Lists a folder through the system's own directory calls, keeping each name both as raw bytes for
 * the system and decoded for the caller.
 */
#include "platform/FolderFiles.h"

#include "platform/NativeName.h"

#include <algorithm>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace korv {

QStringList FolderFiles::withSuffix(const QString& folder, const QString& suffix) {
    QString base = folder.isEmpty() ? QStringLiteral(".") : folder;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const std::string raw = NativeName::encodeToStd(base);
    DIR* dir = ::opendir(raw.c_str());
    if (!dir)
        return {};
    QStringList paths;
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = NativeName::decode(entry->d_name);
        // A name that is nothing but the suffix, such as ".wav", is skipped.
        if (!name.endsWith(suffix, Qt::CaseInsensitive) || name.size() <= suffix.size())
            continue;
        const std::string path = raw + entry->d_name;
        struct stat info {};
        // stat follows links, so a link to a regular file is listed under the link's own name.
        if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            ::access(path.c_str(), R_OK) != 0)
            continue;
        paths << base + name;
    }
    ::closedir(dir);
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace korv
