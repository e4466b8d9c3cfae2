#pragma once

#include <cstddef>
#include <string>

namespace sentrel {

// The recording file: a byte copy of everything read from the input, appended at its end.
class NmeaRecorder {
  public:
    NmeaRecorder() = default;
    NmeaRecorder(const NmeaRecorder&) = delete;
    NmeaRecorder& operator=(const NmeaRecorder&) = delete;
    ~NmeaRecorder();

    // Opens or creates the file, keeping its contents, locked against every other open of it
    // for recording or replay. On failure the recording open before goes on.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return fd_ >= 0; }

    void append(const char* bytes, size_t length);

  private:
    int fd_ = -1;
};

} // namespace sentrel
