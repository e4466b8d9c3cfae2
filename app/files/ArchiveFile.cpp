/*
 * Moves whole binary files between disk and memory and turns the outcomes of the platform helpers
 * into the caller's terms. Both directions encode the path the same way, so a saved file is found
 * again under its name.
 */
#include "app/files/ArchiveFile.h"

#include "platform/BoundedFileRead.h"
#include "platform/NativeName.h"
#include "platform/SafeFileWrite.h"

namespace korv {

ArchiveFile::LoadStatus ArchiveFile::load(const QString& path, std::vector<uint8_t>& bytes) {
    const BoundedFileRead file = BoundedFileRead::read(NativeName::encodeToStd(path), kMaxSize);
    switch (file.error) {
    case BoundedFileRead::Error::None:
        break;
    case BoundedFileRead::Error::NotFound:
        return LoadStatus::NotFound;
    case BoundedFileRead::Error::NotRegular:
        return LoadStatus::NotAFile;
    case BoundedFileRead::Error::TooLarge:
        return LoadStatus::TooLarge;
    case BoundedFileRead::Error::Unreadable:
        return LoadStatus::Unreadable;
    }
    // Reached only when the read reported no error; after a failure the caller's vector keeps its
    // former content.
    bytes.assign(file.bytes.begin(), file.bytes.end());
    return LoadStatus::Read;
}

bool ArchiveFile::save(const QString& path, std::span<const uint8_t> bytes, QString* reason,
                       bool* existed) {
    const SafeFileWrite::Result result = SafeFileWrite::write(
        NativeName::encodeToStd(path),
        std::span(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // Filled in on success and failure alike, whereas the reason is written only on failure.
    if (existed)
        *existed = result.existed;
    if (!result.ok && reason)
        *reason = result.reason;
    return result.ok;
}

} // namespace korv
