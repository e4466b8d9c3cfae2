#include "tools/sim/NmeaEpochWriter.h"

#include "tools/sim/NmeaLine.h"
#include "tools/sim/SkyTracker.h"

#include <cmath>

namespace korv::sim {

namespace {

constexpr std::string_view kCombined = "GN";
constexpr int kSignalL1 = 1; // NMEA 4.10's signal number of GPS L1 C/A and its like

} // namespace

NmeaEpochWriter::NmeaEpochWriter(bool withPgrmz, const std::vector<std::string>& talkers)
    : withPgrmz_(withPgrmz), positionTalker_(talkers.empty() ? "GP" : talkers.front()) {
    for (const std::string& talker : talkers) {
        if (talker == kCombined) {
            combined_ = true;
            positionTalker_ = talker;
        }
    }
}

std::string NmeaEpochWriter::address(std::string_view sentence) const {
    return positionTalker_ + std::string(sentence);
}

void NmeaEpochWriter::write(const EpochRecord& epoch, std::string& out) const {
    gga(epoch, out);
    gsa(epoch, out);
    for (const SystemSky& sky : epoch.skies)
        gsv(sky, out);
    rmc(epoch, out);
    gll(epoch, out);
    if (withPgrmz_ && epoch.fix)
        pgrmz(epoch, out);
}

// time, lat, N/S, lon, E/W, quality, satellites used, HDOP, altitude, M, geoid separation, M,
// age of differential data, station
void NmeaEpochWriter::gga(const EpochRecord& e, std::string& out) const {
    NmeaLine line(out, address("GGA"));
    line.time(e.utc);
    if (e.fix) {
        line.field(e.latitude.text).field(e.latitude.hemisphere);
        line.field(e.longitude.text).field(e.longitude.hemisphere);
        line.integer(1).integer(static_cast<long long>(e.satellitesUsed()), 2);
        line.fixed(e.hdop, 1).fixed(e.altitude, 1).field('M');
        line.fixed(EpochRecord::kGeoidSeparation, 1).field('M').empty(2);
    } else {
        line.empty(4).integer(0).integer(0, 2).fixed(e.hdop, 1).empty(6);
    }
    line.finish();
}

// selection mode, fix mode, twelve PRN slots, PDOP, HDOP, VDOP[, system]: one per system
void NmeaEpochWriter::gsa(const EpochRecord& e, std::string& out) const {
    for (const SystemSky& sky : e.skies) {
        const std::vector<int>& used = sky.sky.usedPrns;
        NmeaLine line(out, (combined_ ? std::string(kCombined) : std::string(sky.system->talker)) + "GSA");
        line.field('A').integer(e.fixMode);
        for (int slot = 0; slot < SkyTracker::kChannels; ++slot) {
            if (slot < static_cast<int>(used.size()))
                line.integer(used[static_cast<size_t>(slot)], 2);
            else
                line.empty();
        }
        line.fixed(e.pdop, 1).fixed(e.hdop, 1).fixed(e.vdop, 1);
        if (combined_)
            line.integer(sky.system->systemId);
        line.finish();
    }
}

// message count, message number, satellites in view, then up to four blocks of
// PRN, elevation, azimuth, SNR (empty while the satellite is not heard)[, signal]
void NmeaEpochWriter::gsv(const SystemSky& sky, std::string& out) const {
    const auto& channels = sky.sky.channels;
    const int inView = static_cast<int>(channels.size());
    const int messages = inView == 0 ? 1 : (inView + kSatellitesPerGsv - 1) / kSatellitesPerGsv;
    const std::string talkerGsv = std::string(sky.system->talker) + "GSV";
    for (int m = 0; m < messages; ++m) {
        NmeaLine line(out, talkerGsv);
        line.integer(messages).integer(m + 1).integer(inView, 2);
        for (int i = m * kSatellitesPerGsv; i < inView && i < (m + 1) * kSatellitesPerGsv; ++i) {
            const ChannelReport& c = channels[static_cast<size_t>(i)];
            line.integer(c.prn, 2).integer(c.elevation, 2).integer(c.azimuth, 3);
            if (c.snr == ChannelReport::kNoSignal)
                line.empty();
            else
                line.integer(c.snr, 2);
        }
        if (combined_)
            line.integer(kSignalL1);
        line.finish();
    }
}

// time, status, lat, N/S, lon, E/W, speed (knots), course (degrees true), date ddmmyy,
// magnetic variation, E/W, mode[, navigational status: 'V', none given]
void NmeaEpochWriter::rmc(const EpochRecord& e, std::string& out) const {
    NmeaLine line(out, address("RMC"));
    line.time(e.utc);
    if (e.fix) {
        line.field('A');
        line.field(e.latitude.text).field(e.latitude.hemisphere);
        line.field(e.longitude.text).field(e.longitude.hemisphere);
        line.fixed(e.speedKnots, 1).fixed(e.course, 1);
    } else {
        line.field('V').empty(6);
    }
    line.date(e.utc).empty(2).field(e.fix ? 'A' : 'N');
    if (combined_)
        line.field('V');
    line.finish();
}

// lat, N/S, lon, E/W, time, status, mode
void NmeaEpochWriter::gll(const EpochRecord& e, std::string& out) const {
    NmeaLine line(out, address("GLL"));
    if (e.fix) {
        line.field(e.latitude.text).field(e.latitude.hemisphere);
        line.field(e.longitude.text).field(e.longitude.hemisphere);
        line.time(e.utc).field('A').field('A');
    } else {
        line.empty(4).time(e.utc).field('V').field('N');
    }
    line.finish();
}

// altitude, unit 'f' (feet), fix dimension
void NmeaEpochWriter::pgrmz(const EpochRecord& e, std::string& out) const {
    NmeaLine line(out, "PGRMZ");
    line.integer(std::llround(e.altitude / kMetresPerFoot)).field('f').integer(3);
    line.finish();
}

} // namespace korv::sim
