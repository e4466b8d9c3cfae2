/*
 * Produces a file's bytes in one buffer: the header, then whatever the callback appends, in the
 * layout that ArchiveReader expects.
 */
#include "app/files/ArchiveWriter.h"

#include "app/files/ArchiveReader.h"

namespace korv {

void ArchiveWriter::writeHeader() {
    writeText(ArchiveReader::kSignature);
    writeInt32(ArchiveReader::kVersion);
}

void ArchiveWriter::writeTimeStamp(int32_t seconds) {
    // The cast keeps the bits: -1 is stored as 4294967295 and readTimeStamp() turns it back into
    // -1.
    writeUInt32(static_cast<uint32_t>(seconds));
}

void ArchiveWriter::writeDateTime(const OleDateTime& value) {
    writeInt32(value.status);
    writeDouble(value.value);
}

void ArchiveWriter::writeChar(char value) {
    writeByte(static_cast<uint8_t>(value));
}

std::vector<uint8_t> ArchiveWriter::write(const std::function<void(ArchiveWriter&)>& body) {
    ArchiveWriter out;
    out.writeHeader();
    body(out);
    return out.take();
}

} // namespace korv
