#pragma once

#include <cstddef>
#include <string>

namespace korv::nmea {

// Where the decoder's bytes come from.
class InputSource {
public:
    virtual ~InputSource() = default;

    // Up to size bytes into buffer; 0 at the end of the input, -1 when reading failed (then
    // error() says why).
    virtual long long read(char* buffer, size_t size) = 0;
    virtual std::string error() const = 0;
};

} // namespace korv::nmea
