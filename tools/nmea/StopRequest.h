#pragma once

namespace korv::nmea {

// Ctrl-C (SIGINT) and SIGTERM ask a run to stop after the poll in hand, so that the library
// is detached and the recording closed as after any other ending.
class StopRequest {
public:
    // Catches the two signals; the program does this once, tests never.
    static void install();
    static bool requested();
};

} // namespace korv::nmea
