#pragma once

#include "positioning/Talker.h"
#include "positioning/sentrel2.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace sentrel {

// The satellites-in-view table of a receiver that may speak for several satellite systems.
//
// Each talker sends its own series of GSV messages, 1 to n. The consecutive GSV messages of
// one epoch form a run; a sentence of another kind ends it, and so does message 1 of a talker
// the run already holds (the next epoch's series). While runs come from one talker alone, its
// messages go into the record directly, entry 4(n-1)+k, as a GPS receiver's always have.
// Once a run holds several talkers, the record gets, when the run ends, the twelve satellites
// with the strongest signal (equal signals: in talker order, GPS first, then in the order
// received) and the sum of the talkers' satellites in view; the runs after it are held back
// until they end too, so the table does not flicker between one system and all of them.
class SkyMerger {
  public:
    // Messages beyond this number are not collected: nine messages of four satellites is the
    // most an NMEA series can count with its one-digit fields.
    static constexpr int kMaxMessage = 9;

    explicit SkyMerger(GPSInfo& record);

    // Starts a message; returns whether it goes into the record directly. published is set
    // when the message closed the run before it and that run changed the table.
    bool begin(Talker talker, int message, int32_t inView, bool& published);
    // One complete satellite block of the message begun last, the k-th of the message. Every
    // GSV block comes here, so it is kept to a store.
    void add(int k, const SatelliteInfo& satellite) {
        if (message_ < 1 || message_ > kMaxMessage || count_ >= kMaxEntries)
            return;
        run_[count_++] = {satellite, talker_, static_cast<uint8_t>(4 * (message_ - 1) + k)};
    }
    // A sentence other than GSV: ends the run; true when that changed the table.
    bool end() { return open_ && publish(); }

  private:
    static constexpr size_t kMaxEntries = static_cast<size_t>(kTalkers) * 4 * kMaxMessage;

    // In the order of arrival.
    struct Entry {
        SatelliteInfo satellite;
        uint8_t talker;
        uint8_t slot; // 4(n-1)+k within its talker's series
    };

    bool publish();
    void publishMerged();
    void publishSingle();
    void clearRun();

    GPSInfo& record_;
    std::array<Entry, kMaxEntries> run_{};
    size_t count_ = 0;
    std::array<int32_t, kTalkers> inView_{};
    uint32_t talkers_ = 0; // bit per talker in the run
    int talkerCount_ = 0;
    int message_ = 0;      // of the message begun last
    uint8_t talker_ = 0;
    bool open_ = false;
    bool combined_ = false; // the last run that ended held several talkers
};

} // namespace sentrel
