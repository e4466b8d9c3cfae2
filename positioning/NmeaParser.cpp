#include "positioning/NmeaParser.h"

#include "positioning/FieldCursor.h"
#include "positioning/PositionFields.h"
#include "positioning/SentenceFrame.h"
#include "positioning/TimeFields.h"

#include <cstdlib>
#include <cstring>

namespace sentrel {

namespace {

// After a sentence the next '$' is usually a few characters on ("*hh\r\n$"), so those are
// looked at one by one before the library search takes over.
const char* findDollar(const char* from, const char* end) {
    for (const char* stop = end - from > 8 ? from + 8 : end; from < stop; ++from) {
        if (*from == '$')
            return from;
    }
    return static_cast<const char*>(std::memchr(from, '$', static_cast<size_t>(end - from)));
}

// The flag of a recognised identifier (its five characters after the '$'), else 0.
int32_t identify(const char* id) {
    if (id[0] == 'G' && id[1] == 'P') {
        const char* tail = id + 2;
        if (std::memcmp(tail, "GLL", 3) == 0)
            return SentenceFlags::GLL;
        if (std::memcmp(tail, "GGA", 3) == 0)
            return SentenceFlags::GGA;
        if (std::memcmp(tail, "GSA", 3) == 0)
            return SentenceFlags::GSA;
        if (std::memcmp(tail, "GSV", 3) == 0)
            return SentenceFlags::GSV;
        if (std::memcmp(tail, "RMC", 3) == 0)
            return SentenceFlags::RMC;
        return 0;
    }
    return std::memcmp(id, "PGRMZ", 5) == 0 ? SentenceFlags::PGRMZ : 0;
}

} // namespace

NmeaParser::NmeaParser(GPSInfo& record) : record_(record) {}

int32_t NmeaParser::parse(const char* bytes, size_t length) {
    if (length > 0) {
        // The text of a call ends at a zero byte; the rest of that read is dropped.
        if (const void* zero = std::memchr(bytes, '\0', length))
            length = static_cast<size_t>(static_cast<const char*>(zero) - bytes);
    }
    if (pending_.empty())
        return parseText(bytes, bytes + length);
    joined_.assign(pending_);
    joined_.append(bytes, length);
    return parseText(joined_.data(), joined_.data() + joined_.size());
}

int32_t NmeaParser::parseText(const char* text, const char* end) {
    int32_t flags = 0;
    const char* dollar = text < end ? findDollar(text, end) : nullptr;
    while (dollar != nullptr) {
        if (static_cast<size_t>(end - dollar - 1) < kLookahead) {
            pending_.assign(dollar, end);
            return flags;
        }
        const char* resume = dollar + 1;
        flags |= dispatch(dollar, end, resume);
        dollar = findDollar(resume, end);
    }
    pending_.clear();
    return flags;
}

int32_t NmeaParser::dispatch(const char* dollar, const char* end, const char*& resume) {
    const int32_t flag = identify(dollar + 1);
    if (flag == 0)
        return 0;
    const SentenceFrame frame(dollar + 1, end);
    // The frame stops at the next '$' at the latest, so the search can go on from its end.
    resume = frame.end();
    if (!frame.checksumAcceptable())
        return 0;
    const FieldCursor cursor(frame);
    bool accepted = false;
    switch (flag) {
    case SentenceFlags::GLL: accepted = parseGll(cursor); break;
    case SentenceFlags::GGA: accepted = parseGga(cursor); break;
    case SentenceFlags::GSA: accepted = parseGsa(cursor); break;
    case SentenceFlags::GSV: accepted = parseGsv(cursor); break;
    case SentenceFlags::RMC: accepted = parseRmc(cursor); break;
    case SentenceFlags::PGRMZ: accepted = parsePgrmz(cursor); break;
    default: break;
    }
    return accepted ? flag : 0;
}

// Each handler stores a field as soon as it has read it; a later failure withholds the flag
// but keeps what was stored.

// $GPGLL,llll.ll,a,yyyyy.yy,a,hhmmss.ss,A
bool NmeaParser::parseGll(FieldCursor cursor) {
    if (!cursor.move(1) || !PositionFields::read(cursor, record_.position))
        return false;
    if (!cursor.move(4) || !TimeFields::applyTime(cursor, record_))
        return false;
    return cursor.move(1);
}

// $GPGGA,hhmmss.ss,llll.ll,a,yyyyy.yy,a,x,xx,x.x,x.x,M,...
bool NmeaParser::parseGga(FieldCursor cursor) {
    if (!cursor.move(1) || !TimeFields::applyTime(cursor, record_))
        return false;
    if (!cursor.move(1) || !PositionFields::read(cursor, record_.position))
        return false;
    if (!cursor.move(5))
        return false;
    record_.satellitesUsed = cursor.integer();
    if (!cursor.move(1))
        return false;
    record_.hdop = cursor.decimal();
    if (!cursor.move(1))
        return false;
    record_.altitude = cursor.decimal();
    if (!cursor.move(1))
        return false;
    record_.altitudeUnit = cursor.character();
    updateVerticalSpeed();
    return true;
}

// $GPGSA,a,x,xx,xx,xx,xx,xx,xx,xx,xx,xx,xx,xx,xx,x.x,x.x,x.x
bool NmeaParser::parseGsa(FieldCursor cursor) {
    if (!cursor.move(2))
        return false;
    record_.fixMode = cursor.integer();
    for (int32_t& prn : record_.usedPrns) {
        if (!cursor.move(1))
            return false;
        prn = cursor.integer();
    }
    if (!cursor.move(1))
        return false;
    record_.pdop = cursor.decimal();
    if (!cursor.move(1))
        return false;
    record_.hdop = cursor.decimal();
    if (!cursor.move(1))
        return false;
    record_.vdop = cursor.decimal();
    return true;
}

// $GPGSV,x,x,xx,{xx,xx,xxx,xx} up to four times
bool NmeaParser::parseGsv(FieldCursor cursor) {
    if (!cursor.move(2))
        return false;
    const int32_t message = cursor.integer();
    if (!cursor.move(1))
        return false;
    record_.satellitesInView = cursor.integer();
    // Three messages of four satellites fill the table; any other number would write past it.
    if (message < 1 || message > 3)
        return false;
    return readSatelliteBlocks(cursor, message);
}

// Message n fills the entries 4(n-1) onwards with its blocks of PRN, elevation, azimuth, SNR.
bool NmeaParser::readSatelliteBlocks(FieldCursor cursor, int message) {
    FieldCursor block = cursor;
    if (!block.move(1))
        return true; // a message of a series without satellites
    for (int k = 0; k < 4; ++k) {
        SatelliteInfo& satellite = record_.satellites[4 * (message - 1) + k];
        FieldCursor field = block;
        satellite.prn = field.integer();
        if (!field.move(1))
            return false;
        satellite.elevation = field.integer();
        if (!field.move(1))
            return false;
        satellite.azimuth = field.integer();
        if (!field.move(1))
            return false;
        satellite.snr = field.integer();
        if (k < 3 && !block.move(4))
            return true; // the line has ended: a last message with fewer satellites
    }
    return true;
}

// $GPRMC,hhmmss.ss,A,llll.ll,a,yyyyy.yy,a,x.x,x.x,ddmmyy,...
bool NmeaParser::parseRmc(FieldCursor cursor) {
    if (!cursor.move(1) || !TimeFields::applyTime(cursor, record_))
        return false;
    if (!cursor.move(1))
        return false;
    record_.status = cursor.character();
    if (!cursor.move(1) || !PositionFields::read(cursor, record_.position))
        return false;
    if (!cursor.move(4))
        return false;
    record_.speedKnots = cursor.decimal();
    if (!cursor.move(1))
        return false;
    record_.course = cursor.decimal();
    if (!cursor.move(1) || !TimeFields::applyDate(cursor, record_))
        return false;
    learnInterval();
    return true;
}

// $PGRMZ,x.x,f,x (altitude in feet)
bool NmeaParser::parsePgrmz(FieldCursor cursor) {
    if (!cursor.move(1))
        return false;
    record_.altitudePgrmz = cursor.decimal();
    return true;
}

// A receiver standing still reports altitude noise; while the speed is exactly zero the
// variometer keeps its last value and the reference altitude stays.
void NmeaParser::updateVerticalSpeed() {
    if (!previousAltitudeTaken_) {
        previousAltitude_ = record_.altitude;
        previousAltitudeTaken_ = true;
    }
    if (record_.speedKnots == 0.0)
        return;
    if (record_.fixInterval > 0)
        record_.verticalSpeed = (record_.altitude - previousAltitude_) / record_.fixInterval;
    previousAltitude_ = record_.altitude;
}

// The interval is taken once two successive steps of the seconds agree; a step across a
// minute boundary is large and leaves the learnt value alone.
void NmeaParser::learnInterval() {
    int seconds = 0;
    if (!TimeFields::secondsOf(record_.fixDateTime, seconds))
        return;
    const int step = std::abs(seconds - previousSeconds_);
    const int stepBefore = std::abs(previousSeconds_ - secondsBefore_);
    if (step > 0 && step <= 15 && step == stepBefore)
        record_.fixInterval = step;
    secondsBefore_ = previousSeconds_;
    previousSeconds_ = seconds;
}

void NmeaParser::resetForNewSource() {
    toHome();
    record_.fixInterval = 1;
    record_.minAccelTime = -1.0;
    record_.minTravelTime = -1.0;
}

void NmeaParser::toHome() { PositionFields::setHome(record_.position); }

GPSInfo& libraryRecord() {
    static GPSInfo record;
    return record;
}

NmeaParser& libraryParser() {
    static NmeaParser parser(libraryRecord());
    return parser;
}

} // namespace sentrel
