// The exported input functions of libsentrel2.so: serial port and log-file attach, polling,
// recording, status and replay options.

#include "positioning/InputLibrary.h"
#include "positioning/sentrel2.h"

using sentrel::InputLibrary;

namespace {

// The exports share this one instance, so a source, recording or option set by one call is what
// the next call works on.
InputLibrary& library() {
    return InputLibrary::instance();
}

} // namespace

extern "C" {

SENTREL2_API int32_t NMEA_InitCom(uint8_t port, uint32_t baud, uint8_t byteSize, uint8_t parity,
                                  uint8_t stopBits) {
    const sentrel::SerialSettings settings{baud, byteSize, parity, stopBits};
    return library().attachSerial(port, settings) ? 0 : SENTREL2_E_FAIL;
}

SENTREL2_API int32_t NMEA_InitFile(const char* path, int32_t* rateMs) {
    // The rate comes by pointer but is only read here; without it there is no replay period, so
    // null is refused.
    if (!path || !rateMs)
        return SENTREL2_E_FAIL;
    return library().attachFile(path, *rateMs) ? 0 : SENTREL2_E_FAIL;
}

SENTREL2_API int32_t NMEA_DetachComOrFile() {
    library().detach();
    return 0;
}

SENTREL2_API int32_t NMEA_Parse() {
    // The end of a log counts as failure here, the same as a poll that found nothing. A caller
    // that must tell them apart uses NMEA_ParseGetTypes.
    return library().poll().result == InputLibrary::PollResult::Parsed ? 0 : SENTREL2_E_FAIL;
}

SENTREL2_API int32_t NMEA_ParseGetTypes(int32_t* flags) {
    const InputLibrary::Poll poll = library().poll();
    // Written before the result is looked at, so the caller's flags are replaced on every outcome
    // and keep nothing from an earlier poll.
    if (flags)
        *flags = poll.flags;
    switch (poll.result) {
    case InputLibrary::PollResult::Parsed:
        return 0;
    case InputLibrary::PollResult::EndOfFile:
        return 1;
    case InputLibrary::PollResult::Nothing:
        break;
    }
    return SENTREL2_E_FAIL;
}

SENTREL2_API int32_t NMEA_StartNMEAWriting(const char* path) {
    if (!path)
        return SENTREL2_E_FAIL;
    return library().startRecording(path) ? 0 : SENTREL2_E_FAIL;
}

SENTREL2_API int32_t NMEA_StopNMEAWriting() {
    // Reports success even when no recording was running.
    library().stopRecording();
    return 0;
}

SENTREL2_API int32_t NMEA_GetStatus(int32_t* status) {
    if (status)
        *status = library().status();
    return 0;
}

SENTREL2_API int32_t NMEA_GetOptions(int32_t* reverse, int32_t* loop, double* speedFactor,
                                     int32_t* spareOption) {
    // These are the values in force, not always those last set: the replay lowers the speed factor
    // when polls come too slowly for it. Each pointer may be null when the caller does not want
    // that value.
    const ReplayOptions& options = library().options();
    if (reverse)
        *reverse = options.reverse;
    if (loop)
        *loop = options.loop;
    if (speedFactor)
        *speedFactor = options.speedFactor;
    if (spareOption)
        *spareOption = options.spareOption;
    return 0;
}

SENTREL2_API int32_t NMEA_SetOptions(const int32_t* reverse, const int32_t* loop,
                                     const double* speedFactor, const int32_t* spareOption) {
    // Starting from the current options lets a null pointer mean "leave as it is": passing only a
    // speed factor of 2.0 keeps the direction and the loop setting.
    ReplayOptions options = library().options();
    if (reverse)
        options.reverse = *reverse;
    if (loop)
        options.loop = *loop;
    if (speedFactor)
        options.speedFactor = *speedFactor;
    if (spareOption)
        options.spareOption = *spareOption;
    library().setOptions(options);
    return 0;
}

} // extern "C"
