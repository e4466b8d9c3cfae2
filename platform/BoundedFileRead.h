#pragma once

#include <QByteArray>
#include <QString>

#include <string>

namespace korv {

// Reads a whole file into memory, but only a regular file and only up to a cap. A FIFO, a
// device or a folder is refused at once, without waiting for a writer; a file larger than the
// cap is refused without allocating the size the file system claims: the bytes are read as
// they arrive, at most cap + 1 of them, so a file that grows or lies about its size is caught
// too. Callers turn the error kind into their own message.
struct BoundedFileRead {
    enum class Error {
        None,
        NotFound,   // no such file (or a folder on the way is missing)
        NotRegular, // a folder, FIFO, socket or device
        TooLarge,   // more than the cap
        Unreadable, // no permission, or the read itself failed
    };

    Error error = Error::None;
    QByteArray bytes; // the file's contents when error is None, empty otherwise

    bool ok() const { return error == Error::None; }

    // The path is taken as the file system's raw bytes (QFile::encodeName for a QString),
    // so names that are not valid UTF-8 still open.
    static BoundedFileRead read(const QString& path, qint64 cap);
    static BoundedFileRead read(const std::string& rawPath, qint64 cap);
};

} // namespace korv
