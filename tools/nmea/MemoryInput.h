#pragma once

#include "tools/nmea/InputSource.h"

#include <string>

namespace korv::nmea {

// Bytes held in memory; can be told to fail after a number of bytes, as a vanished device
// would.
class MemoryInput : public InputSource {
public:
    explicit MemoryInput(std::string bytes, long long failAfter = -1);

    long long read(char* buffer, size_t size) override;
    std::string error() const override { return error_; }

private:
    std::string bytes_;
    size_t position_ = 0;
    long long failAfter_;
    std::string error_;
};

} // namespace korv::nmea
