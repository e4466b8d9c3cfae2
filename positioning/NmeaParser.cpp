#include "positioning/NmeaParser.h"

#include "positioning/FieldCursor.h"
#include "positioning/PositionFields.h"
#include "positioning/SentenceFrame.h"
#include "positioning/TimeFields.h"

#include <algorithm>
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

// The flag of a recognised identifier (its five characters after the '$'), else 0; talker
// is set for the five sentences every satellite system's talker sends.
int32_t identify(const char* id, Talker& talker) {
    if (talkerOf(id, talker)) {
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

NmeaParser::NmeaParser(GPSInfo& record) : record_(record), sky_(record) {}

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
    Talker talker = Talker::Gps;
    const int32_t flag = identify(dollar + 1, talker);
    const bool continuesGsa = flag == SentenceFlags::GSA && previousWasGsa_;
    previousWasGsa_ = flag == SentenceFlags::GSA;
    // Any sentence of another kind ends a run of satellites-in-view messages.
    int32_t published = flag != SentenceFlags::GSV && sky_.end() ? SentenceFlags::GSV : 0;
    if (flag == 0)
        return published;
    const SentenceFrame frame(dollar + 1, end);
    // The frame stops at the next '$' at the latest, so the search can go on from its end.
    resume = frame.end();
    if (!frame.checksumAcceptable())
        return published;
    const FieldCursor cursor(frame);
    bool accepted = false;
    switch (flag) {
    case SentenceFlags::GLL: accepted = parseGll(cursor); break;
    case SentenceFlags::GGA: accepted = parseGga(cursor); break;
    case SentenceFlags::GSA: accepted = parseGsa(cursor, continuesGsa); break;
    case SentenceFlags::GSV: accepted = parseGsv(cursor, talker, published); break;
    case SentenceFlags::RMC: accepted = parseRmc(cursor); break;
    case SentenceFlags::PGRMZ: accepted = parsePgrmz(cursor); break;
    default: break;
    }
    return (accepted ? flag : 0) | published;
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

// $GPGSA,a,x,xx,xx,xx,xx,xx,xx,xx,xx,xx,xx,xx,xx,x.x,x.x,x.x[,system]
// A receiver of several systems sends one GSA per system, one after the other. The first of
// such a run fills the twelve slots as received; each further one adds the PRNs not yet
// listed to the empty slots, as long as there are any.
bool NmeaParser::parseGsa(FieldCursor cursor, bool continuesRun) {
    if (!cursor.move(2))
        return false;
    const int32_t fixMode = cursor.integer();
    record_.fixMode = continuesRun ? std::max(record_.fixMode, fixMode) : fixMode;
    for (int32_t& slot : record_.usedPrns) {
        if (!cursor.move(1))
            return false;
        const int32_t prn = cursor.integer();
        if (continuesRun)
            addUsedPrn(prn);
        else
            slot = prn;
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

void NmeaParser::addUsedPrn(int32_t prn) {
    if (prn == 0)
        return;
    int32_t* free = nullptr;
    for (int32_t& slot : record_.usedPrns) {
        if (slot == prn)
            return;
        if (slot == 0 && !free)
            free = &slot;
    }
    if (free)
        *free = prn;
}

// $GPGSV,x,x,xx,{xx,xx,xxx,xx} up to four times[,signal]
bool NmeaParser::parseGsv(FieldCursor cursor, Talker talker, int32_t& published) {
    if (!cursor.move(2))
        return false;
    const int32_t message = cursor.integer();
    if (!cursor.move(1))
        return false;
    const int32_t inView = cursor.integer();
    bool closedRun = false;
    const bool direct = sky_.begin(talker, message, inView, closedRun);
    if (closedRun)
        published = SentenceFlags::GSV;
    if (direct)
        record_.satellitesInView = inView;
    if (message < 1 || message > SkyMerger::kMaxMessage)
        return false;
    if (!direct) {
        SatelliteInfo blocks[4];
        return readSatelliteBlocks(cursor, blocks);
    }
    // Three messages of four satellites fill the table; any other number would write past it.
    if (message > 3) {
        SatelliteInfo blocks[4];
        readSatelliteBlocks(cursor, blocks);
        return false;
    }
    return readSatelliteBlocks(cursor, &record_.satellites[4 * (message - 1)]);
}

// The blocks of PRN, elevation, azimuth, SNR go to out[0..3] field by field; each complete
// one also goes to the run of the sky.
bool NmeaParser::readSatelliteBlocks(FieldCursor cursor, SatelliteInfo* out) {
    FieldCursor block = cursor;
    if (!block.move(1))
        return true; // a message of a series without satellites
    for (int k = 0; k < 4; ++k) {
        SatelliteInfo& satellite = out[k];
        FieldCursor field = block;
        const int32_t prn = field.integer();
        // A lone last field is no block: NMEA 4.10 ends the message with the signal's number.
        if (!field.move(1))
            return true;
        satellite.prn = prn;
        satellite.elevation = field.integer();
        if (!field.move(1))
            return false;
        satellite.azimuth = field.integer();
        if (!field.move(1))
            return false;
        satellite.snr = field.integer();
        sky_.add(k, satellite);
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
