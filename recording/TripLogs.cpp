/*
 * Runs the four logs as one and keeps their failures down to single messages. openAll() and tick()
 * go through all the logs first and only then tell the user.
 */
#include "recording/TripLogs.h"

#include "platform/Prompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

namespace korv {

// Each log keeps a reference to its definition, so the definitions must outlive this object.
TripLogs::TripLogs(const CsvLogDefinitions& d, const DeviceClock& clock, Prompter& prompter)
    : logs_{TripLog(1, d[0]), TripLog(2, d[1]), TripLog(3, d[2]), TripLog(4, d[3])},
      clock_(clock), prompter_(prompter) {}

void TripLogs::tell(int textId) {
    prompter_.warn(StringCatalogue::text(str::ProgramCaption), StringCatalogue::text(textId));
}

bool TripLogs::openAll(const QString& folder) {
    bool opened = true;
    bool anyFailed = false;
    for (TripLog& log : logs_) {
        opened = log.open(folder);
        anyFailed |= !opened;
    }
    // Reopened files start with a clear mark, so their first failed write is told.
    writeFailing_ = false;
    if (anyFailed)
        tell(str::CsvLogCantOpen);
    return opened;
}

void TripLogs::closeAll() {
    for (TripLog& log : logs_)
        log.close();
}

void TripLogs::tick(double seconds, const GPSInfo& fix) {
    bool failed = false;
    bool written = false;
    for (TripLog& log : logs_) {
        switch (log.tick(seconds, fix, clock_)) {
        case TripLog::Tick::Failed: failed = true; break;
        case TripLog::Tick::Written: written = true; break;
        default: break;
        }
    }
    // When one log writes and another fails in the same tick, a mark already set stays set and no
    // second message comes.
    if (written && !failed)
        writeFailing_ = false;
    // The message box runs the timer under it; the mark is set first, so those ticks stay quiet.
    if (failed && !writeFailing_) {
        writeFailing_ = true;
        tell(str::CsvLogCantWrite);
    }
}

void TripLogs::resetClocks() {
    for (TripLog& log : logs_)
        log.resetClock();
}

} // namespace korv
