#include "app/files/ArchiveFile.h"

#include <QFile>
#include <QSaveFile>

namespace korv {

ArchiveFile::LoadStatus ArchiveFile::load(const QString& path, std::vector<uint8_t>& bytes) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return LoadStatus::CannotOpen;
    if (file.size() > kMaxSize)
        return LoadStatus::TooLarge;
    const QByteArray content = file.read(kMaxSize + 1);
    if (content.size() > kMaxSize)
        return LoadStatus::TooLarge;
    bytes.assign(content.begin(), content.end());
    return LoadStatus::Read;
}

bool ArchiveFile::save(const QString& path, std::span<const uint8_t> bytes, QString* reason) {
    QSaveFile file(path);
    const auto fail = [&] {
        if (reason)
            *reason = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly))
        return fail();
    const auto size = static_cast<qint64>(bytes.size());
    // The write only fills Qt's buffer; a full disk or a size limit shows at the flush, and
    // commit would put the shortened file in place of the old one without a word.
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !file.flush() ||
        file.error() != QFileDevice::NoError)
        return fail();
    if (!file.commit()) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    return true;
}

} // namespace korv
