/*
 * Moves whole files between disk and memory without keeping any state. Reading turns the bounded
 * reader's errors into a status, which messageFor then maps to a message number.
 */
#include "navfiles/NavFileStore.h"

#include "platform/BoundedFileRead.h"
#include "resources/StringId.h"

#include <QSaveFile>
#include <QString>

namespace korv {

NavFileStore::ReadStatus NavFileStore::read(const std::string& path, QByteArray& bytes) {
    BoundedFileRead r = BoundedFileRead::read(QString::fromStdString(path), kMaxFileSize);
    switch (r.error) {
    case BoundedFileRead::Error::None:
        break;
    case BoundedFileRead::Error::NotFound:
        return ReadStatus::NotFound;
    case BoundedFileRead::Error::NotRegular:
        return ReadStatus::NotAFile;
    case BoundedFileRead::Error::TooLarge:
        return ReadStatus::TooLarge;
    case BoundedFileRead::Error::Unreadable:
        return ReadStatus::Unreadable;
    }
    // An empty file counts as a failure with its own status. The caller's bytes are replaced only
    // on success.
    if (r.bytes.isEmpty())
        return ReadStatus::Empty;
    bytes = std::move(r.bytes);
    return ReadStatus::Read;
}

int NavFileStore::messageFor(ReadStatus status) {
    switch (status) {
    case ReadStatus::NotAFile:
        return str::NavFileNotAFile;
    case ReadStatus::TooLarge:
        return str::NavFileTooLarge;
    case ReadStatus::Empty:
        return str::NavFileEmpty;
    case ReadStatus::Read:
    // A missing file and an unreadable one share the general text.
    case ReadStatus::NotFound:
    case ReadStatus::Unreadable:
        break;
    }
    return str::NavFileCantOpen;
}

bool NavFileStore::write(const std::string& path, const QByteArray& bytes) {
    if (path.empty())
        return false;
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write or an error makes the count differ. Cancelling drops the temporary file, so
    // the old one is never replaced.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    // The rename happens here and can itself fail, so its result is the answer.
    return file.commit();
}

} // namespace korv
