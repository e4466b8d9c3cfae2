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

    enum class LoadStatus { Read, CannotOpen, TooLarge };

    static LoadStatus load(const QString& path, std::vector<uint8_t>& bytes);

    // Writes the bytes to a temporary file beside the target and puts it in the target's place
    // only once everything is written, so a failure at any point leaves the old file as it was.
    // On failure the reason is the system's description of what went wrong.
    static bool save(const QString& path, std::span<const uint8_t> bytes, QString* reason = nullptr);
};

} // namespace korv
