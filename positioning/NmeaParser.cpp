#include "positioning/NmeaParser.h"

namespace sentrel {

// Placeholder until the parser lands: accepts nothing.
NmeaParser::NmeaParser(GPSInfo& record) : record_(record) {}

int32_t NmeaParser::parse(const char*, size_t) { return 0; }

void NmeaParser::resetForNewSource() {}

void NmeaParser::toHome() {}

GPSInfo& libraryRecord() {
    static GPSInfo record;
    return record;
}

NmeaParser& libraryParser() {
    static NmeaParser parser(libraryRecord());
    return parser;
}

} // namespace sentrel
