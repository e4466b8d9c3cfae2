#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace korv {

// The program's binary files on disk.
class ArchiveFile {
public:
    // No settings, layout or image-set file comes near this; a bigger file is not one of them
    // and is refused without being read into memory.
    static constexpr qint64 kMaxSize = 64 * 1024 * 1024;

    // NotAFile: a folder, FIFO, socket or device, refused at once without waiting on it.
    // Unreadable: the file is there, but access is denied or the read failed.
    enum class LoadStatus { Read, NotFound, NotAFile, TooLarge, Unreadable };

    // The path's bytes reach the file system as they are (QFile::encodeName), so a name that
    // is not UTF-8 opens its own file.
    static LoadStatus load(const QString& path, std::vector<uint8_t>& bytes);

    // Writes the bytes to a temporary file beside the target and puts it in the target's place
    // only once everything is written and synced (SafeFileWrite), so a failure at any point
    // leaves the old file as it was. On failure the reason is the system's description of
    // what went wrong; existed tells whether there was a file of that name before.
    static bool save(const QString& path, std::span<const uint8_t> bytes, QString* reason = nullptr,
                     bool* existed = nullptr);
};

} // namespace korv
