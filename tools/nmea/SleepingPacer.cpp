/*
 * Waits before every poll but the first and resumes an interrupted sleep with the time left,
 * unless a stop was asked for.
 */
#include "tools/nmea/SleepingPacer.h"

#include "tools/nmea/StopRequest.h"

#include <cerrno>
#include <ctime>

namespace korv::nmea {

bool SleepingPacer::beforePoll(uint64_t poll) {
    if (poll > 1) {
        timespec left{0, kPeriodMs * 1000000L};
        while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
            if (StopRequest::requested())
                return false;
        }
    }
    return !StopRequest::requested();
}

} // namespace korv::nmea
