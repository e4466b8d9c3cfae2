#pragma once

#include <QByteArray>

#include <string>

namespace korv {

// The disk under the navigation files: whole-file reads through the bounded reader and
// whole-file writes that replace a file only once the new content is completely written.
class NavFileStore {
public:
    // Track, waypoint and GPX files larger than this are refused.
    static constexpr qint64 kMaxFileSize = qint64(256) * 1024 * 1024;

    enum class ReadStatus { Read, NotFound, NotAFile, TooLarge, Unreadable, Empty };

    // The path is UTF-8.
    static ReadStatus read(const std::string& path, QByteArray& bytes);
    // The catalogue text for a failed read, with the path put in.
    static int messageFor(ReadStatus status);

    // Writes to a temporary file beside the path and renames it over the path only when every
    // byte was written and flushed; on any failure the old file stays as it was.
    static bool write(const std::string& path, const QByteArray& bytes);
};

} // namespace korv
