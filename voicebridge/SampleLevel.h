#pragma once

#include <QByteArray>

namespace korv {

// The loudness shown by the level meter: the peak of a block of 16-bit samples as a fraction
// of full scale, 0 to 1.
class SampleLevel {
public:
    static double peak(const char* samples, qint64 bytes);
};

} // namespace korv
