#pragma once

#include "tools/nmea/PollPacer.h"
#include "tools/nmea/ToolOptions.h"

#include <iosfwd>

namespace korv::nmea {

// --port and --replay: attaches the positioning library to the receiver or the log, starts
// the recording, polls until the run ends and prints each poll's record. Returns the exit
// status.
class LibrarySession {
public:
    // pacer: null for the one the options ask for (--fast or the 250 ms timer).
    static int run(const ToolOptions& options, std::ostream& out, std::ostream& err,
                   PollPacer* pacer = nullptr);
};

} // namespace korv::nmea
