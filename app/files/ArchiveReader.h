#pragma once

#include "navdata/ByteReader.h"
#include "positioning/sentrel2.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace korv {

// What reading a settings, layout or image-set file came to. The numbers are those the
// program has always reported.
enum class ArchiveResult : int32_t {
    Ok = 0,
    OldVersion = 1, // written by a program older than the 2.0 series: refused
    Refused = 2,    // not this kind of file, or damaged (cut short, wrong tag, bad value)
};

// The container shared by the program's binary files:
//   text   signature "Tarnwhelm Korvantix iuefwhrgfiwyc"
//   int32  version, written as 200030; a body written before 200000 is not readable
//   body   the sections of the file kind, each opened by its tag text
// Reading goes through ByteReader, so it never runs past the end of the bytes and never
// allocates from a length the bytes cannot hold.
class ArchiveReader : public ByteReader {
public:
    static constexpr std::string_view kSignature = "Tarnwhelm Korvantix iuefwhrgfiwyc";
    static constexpr int32_t kVersion = 200030;
    static constexpr int32_t kOldestReadable = 200000;

    using ByteReader::ByteReader;

    // Signature and version: Refused for another signature or a file cut short, OldVersion
    // below 200000, else Ok with the version kept.
    ArchiveResult readHeader();
    int32_t version() const { return version_; }

    // Reads a text and fails the reader unless it is exactly the tag.
    bool readTag(std::string_view tag);
    // Seconds since 1970-01-01 00:00:00 UTC, four bytes unsigned.
    bool readTimeStamp(int32_t& seconds);
    // int32 status (0 valid, 1 invalid), then the double date value.
    bool readDateTime(OleDateTime& value);
    // One byte holding a character of the position record (status letters, units).
    bool readChar(char& value);

    // The whole container: header, then the body reader, which returns false when it refuses
    // what it read. Any failure of the reader on the way is Refused.
    static ArchiveResult read(std::span<const uint8_t> bytes,
                              const std::function<bool(ArchiveReader&)>& body);

private:
    int32_t version_ = 0;
};

} // namespace korv
