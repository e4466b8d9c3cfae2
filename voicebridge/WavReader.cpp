#include "voicebridge/WavReader.h"

#include "platform/BoundedFileRead.h"

#include <QtEndian>

namespace korv {

namespace {

// Over two hours of 16-bit speech at 16 kHz; a longer file is no voice note of ours and is
// refused rather than read into memory.
constexpr qint64 MaxFileSize = qint64(256) << 20;

uint32_t get32(const char* at) { return qFromLittleEndian<uint32_t>(at); }
uint16_t get16(const char* at) { return qFromLittleEndian<uint16_t>(at); }

bool isValidFormat(const WavReader::Sound& sound) {
    return sound.channels >= 1 && sound.channels <= 8 && sound.sampleRate >= 1000 &&
           sound.sampleRate <= 192000 && (sound.bitsPerSample == 8 || sound.bitsPerSample == 16);
}

} // namespace

std::optional<WavReader::Sound> WavReader::read(const QString& fileName) {
    // Only a regular file, read up to the cap: a FIFO would hang the player, a device such
    // as /dev/zero reports size 0 and never ends.
    const BoundedFileRead file = BoundedFileRead::read(fileName, MaxFileSize);
    if (!file.ok())
        return std::nullopt;
    return parse(file.bytes);
}

// Walks the RIFF chunks: each is a four-letter id, a 32-bit size and the body, padded to an even
// length. "fmt " must come before "data"; other chunks are skipped.
std::optional<WavReader::Sound> WavReader::parse(const QByteArray& bytes) {
    const char* base = bytes.constData();
    const qint64 size = bytes.size();
    if (size < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;

    Sound sound;
    bool haveFormat = false;
    qint64 at = 12;
    while (at + 8 <= size) {
        const QByteArray id = bytes.mid(at, 4);
        const qint64 chunkSize = get32(base + at + 4);
        const qint64 body = at + 8;
        if (chunkSize > size - body)
            return std::nullopt;
        if (id == "fmt ") {
            if (chunkSize < 16 || get16(base + body) != 1)
                return std::nullopt;
            sound.channels = get16(base + body + 2);
            sound.sampleRate = static_cast<int>(get32(base + body + 4));
            sound.bitsPerSample = get16(base + body + 14);
            const uint16_t blockAlign = get16(base + body + 12);
            if (!isValidFormat(sound) || blockAlign != sound.channels * sound.bitsPerSample / 8)
                return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return std::nullopt;
            const int blockAlign = sound.channels * sound.bitsPerSample / 8;
            sound.samples = bytes.mid(body, chunkSize - chunkSize % blockAlign);
            return sound;
        }
        at = body + chunkSize + (chunkSize & 1);
    }
    return std::nullopt;
}

} // namespace korv
