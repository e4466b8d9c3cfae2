/*
 * Reads the container around the binary files' bodies, with the static read() running the steps in
 * order: header first, then the caller's body function on the same reader. The body function is
 * never called when the header is not accepted.
 */
#include "app/files/ArchiveReader.h"

#include <string>

namespace korv {

ArchiveResult ArchiveReader::readHeader() {
    std::string signature;
    if (!readText(signature) || signature != kSignature)
        return ArchiveResult::Refused;
    if (!readInt32(version_))
        return ArchiveResult::Refused;
    // There is no upper limit: 199999 gives OldVersion, while 200000 and numbers above 200030 give
    // Ok.
    return version_ < kOldestReadable ? ArchiveResult::OldVersion : ArchiveResult::Ok;
}

bool ArchiveReader::readTag(std::string_view tag) {
    std::string text;
    if (!readText(text))
        return false;
    if (text != tag) {
        // The text itself was read without error, so the reader has to be failed by hand for a
        // later ok() to notice.
        fail();
        return false;
    }
    return true;
}

bool ArchiveReader::readTimeStamp(int32_t& seconds) {
    uint32_t value = 0;
    if (!readUInt32(value))
        return false;
    seconds = static_cast<int32_t>(value);
    return true;
}

bool ArchiveReader::readDateTime(OleDateTime& value) {
    // Filled locally first, so a cut-short record leaves the caller's value untouched.
    OleDateTime read;
    readInt32(read.status);
    readDouble(read.value);
    if (!ok())
        return false;
    value = read;
    return true;
}

bool ArchiveReader::readChar(char& value) {
    uint8_t byte = 0;
    if (!readByte(byte))
        return false;
    value = static_cast<char>(byte);
    return true;
}

ArchiveResult ArchiveReader::read(std::span<const uint8_t> bytes,
                                  const std::function<bool(ArchiveReader&)>& body) {
    ArchiveReader in(bytes);
    const ArchiveResult header = in.readHeader();
    if (header != ArchiveResult::Ok)
        return header;
    // Asks the reader as well, because a body function may return true without having checked its
    // reads.
    if (!body(in) || !in.ok())
        return ArchiveResult::Refused;
    return ArchiveResult::Ok;
}

} // namespace korv
