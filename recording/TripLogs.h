#pragma once

#include "recording/TripLog.h"

#include <array>

namespace korv {

class Prompter;

// The four CSV trip logs. Opened in the logs folder at every settings load and folder change,
// they stay open while the program runs and are closed at its end. A log that cannot be
// opened has no file and writes nothing. A write that fails (a full disk) is told once: the
// log keeps its file and tries again every period, silently, until a line goes through.
class TripLogs {
public:
    static constexpr int kCount = 4;

    TripLogs(const CsvLogDefinitions& definitions, const DeviceClock& clock, Prompter& prompter);

    // Every log again in the folder, each with its header; one message when any of them could
    // not be opened. False when the last could not.
    bool openAll(const QString& folder);
    void closeAll();
    // The polling interval after every poll that read something.
    void tick(double seconds, const GPSInfo& fix);
    // At the end of a replayed log.
    void resetClocks();

    TripLog& log(int index) { return logs_[static_cast<std::size_t>(index)]; }
    const TripLog& log(int index) const { return logs_[static_cast<std::size_t>(index)]; }

private:
    void tell(int textId);

    std::array<TripLog, kCount> logs_;
    const DeviceClock& clock_;
    Prompter& prompter_;
    // A write failed and no line has gone through since.
    bool writeFailing_ = false;
};

} // namespace korv
