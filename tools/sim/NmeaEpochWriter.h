#pragma once

#include "tools/sim/EpochRecord.h"

#include <string>

namespace korv::sim {

// The sentences of one epoch, as a GPS receiver with talker "GP" sends them: GGA, GSA, the
// GSV series, RMC, GLL and, when asked for, Garmin's PGRMZ altitude in feet. Without a fix
// the position, speed and course fields are empty and the status says so.
class NmeaEpochWriter {
  public:
    static constexpr int kSatellitesPerGsv = 4;
    static constexpr double kMetresPerFoot = 0.3048;

    explicit NmeaEpochWriter(bool withPgrmz);

    void write(const EpochRecord& epoch, std::string& out) const;

  private:
    void gga(const EpochRecord& epoch, std::string& out) const;
    void gsa(const EpochRecord& epoch, std::string& out) const;
    void gsv(const EpochRecord& epoch, std::string& out) const;
    void rmc(const EpochRecord& epoch, std::string& out) const;
    void gll(const EpochRecord& epoch, std::string& out) const;
    void pgrmz(const EpochRecord& epoch, std::string& out) const;

    bool withPgrmz_;
};

} // namespace korv::sim
