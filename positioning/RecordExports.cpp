/*
 * Gives C callers the address of the library's one record, not a copy, and resets its position.
 */
#include "positioning/NmeaParser.h"
#include "positioning/sentrel2.h"

extern "C" {

SENTREL2_API int32_t NMEA_GetGPSInfo(GPSInfo** out) {
    if (out == nullptr)
        return SENTREL2_E_FAIL;
    *out = &sentrel::libraryRecord();
    return 0;
}

SENTREL2_API int32_t NMEA_ToTarnwhelm() {
    sentrel::libraryParser().toHome();
    return 0;
}

} // extern "C"
