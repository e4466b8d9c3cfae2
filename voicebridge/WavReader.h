#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace korv {

// The samples of a PCM WAV file (8 or 16 bits, any number of channels), checked against the
// file's own sizes.
class WavReader {
public:
    struct Sound {
        int sampleRate = 0;
        int channels = 0;
        int bitsPerSample = 0;
        QByteArray samples;
    };

    // Empty when the file cannot be read or is not such a WAV file.
    static std::optional<Sound> read(const QString& fileName);
    static std::optional<Sound> parse(const QByteArray& bytes);
};

} // namespace korv
