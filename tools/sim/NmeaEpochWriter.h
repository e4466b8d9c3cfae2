#pragma once

#include "tools/sim/EpochRecord.h"

#include <string>
#include <string_view>
#include <vector>

namespace korv::sim {

// The sentences of one epoch: GGA, the GSA, the GSV series, RMC, GLL and, when asked for,
// Garmin's PGRMZ altitude in feet. Without a fix the position, speed and course fields are
// empty and the status says so.
//
// A GPS receiver speaks as "GP" throughout. A receiver of several systems sends a GSV series
// under each system's talker; with "GN" among the talkers it speaks NMEA 4.10: GGA, RMC and
// GLL as "GN", one "GNGSA" per system with the system's number at its end, the signal's
// number at the end of each GSV, and RMC's navigation status. Without "GN" the first talker
// sends the position sentences and each system its own GSA.
class NmeaEpochWriter {
  public:
    static constexpr int kSatellitesPerGsv = 4;
    static constexpr double kMetresPerFoot = 0.3048;

    explicit NmeaEpochWriter(bool withPgrmz, const std::vector<std::string>& talkers = {"GP"});

    void write(const EpochRecord& epoch, std::string& out) const;

  private:
    void gga(const EpochRecord& epoch, std::string& out) const;
    void gsa(const EpochRecord& epoch, std::string& out) const;
    void gsv(const SystemSky& sky, std::string& out) const;
    void rmc(const EpochRecord& epoch, std::string& out) const;
    void gll(const EpochRecord& epoch, std::string& out) const;
    void pgrmz(const EpochRecord& epoch, std::string& out) const;

    std::string address(std::string_view sentence) const;

    bool withPgrmz_;
    std::string positionTalker_;
    bool combined_ = false;
};

} // namespace korv::sim
