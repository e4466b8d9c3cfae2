#pragma once

#include "navdata/ByteWriter.h"
#include "positioning/sentrel2.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace korv {

// Writes the container ArchiveReader reads: the signature text, the version 200030, then the
// body that the file kind's writer appends.
class ArchiveWriter : public ByteWriter {
public:
    void writeHeader();
    void writeTag(std::string_view tag) { writeText(tag); }
    void writeTimeStamp(int32_t seconds);
    void writeDateTime(const OleDateTime& value);
    void writeChar(char value);

    // Header and body in one buffer.
    static std::vector<uint8_t> write(const std::function<void(ArchiveWriter&)>& body);
};

} // namespace korv
