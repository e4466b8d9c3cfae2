/*
 * Streams 16-bit mono samples into a QSaveFile behind a fixed 44-byte header. open() writes that
 * header with zero sizes to reserve its place, write() appends samples and counts their bytes in
 * dataBytes_, and finish() goes back to rewrite the header with that count before committing. A
 * failed header write goes through discard(), as does destruction without finish().
 */
#include "voicebridge/WavWriter.h"

#include <QtEndian>

#include <array>
#include <limits>

namespace korv {

namespace {

constexpr uint16_t PcmFormat = 1;
constexpr uint16_t Channels = 1;
constexpr uint16_t BitsPerSample = 16;
constexpr uint16_t BlockAlign = Channels * BitsPerSample / 8;
// The RIFF size field is 32 bits and counts everything after itself.
constexpr qint64 MaxDataBytes = std::numeric_limits<uint32_t>::max() - (WavWriter::HeaderSize - 8);

void put32(char* at, uint32_t value) { qToLittleEndian(value, at); }
void put16(char* at, uint16_t value) { qToLittleEndian(value, at); }

} // namespace

WavWriter::WavWriter(QString fileName) : file_(std::move(fileName)) {}

WavWriter::~WavWriter() { discard(); }

bool WavWriter::open(int sampleRate) {
    sampleRate_ = sampleRate;
    dataBytes_ = 0;
    if (!file_.open(QIODevice::WriteOnly))
        return false;
    if (!writeHeader(0)) {
        discard();
        return false;
    }
    return true;
}

bool WavWriter::write(const char* bytes, qint64 size) {
    // The check runs before the write, so the count always fits the header's 32-bit fields: at
    // most 4294967295 - 36 bytes.
    if (!file_.isOpen() || size % BlockAlign != 0 || dataBytes_ + size > MaxDataBytes)
        return false;
    if (file_.write(bytes, size) != size)
        return false;
    dataBytes_ += size;
    return true;
}

bool WavWriter::finish() {
    if (!file_.isOpen())
        return false;
    if (!file_.seek(0) || !writeHeader(static_cast<uint32_t>(dataBytes_))) {
        discard();
        return false;
    }
    return file_.commit();
}

// Does nothing once the file is closed, so the destructor may call it after a successful finish().
void WavWriter::discard() {
    if (file_.isOpen())
        file_.cancelWriting();
    if (file_.isOpen())
        file_.commit(); // after cancelWriting, commit only removes the temporary file
}

bool WavWriter::writeHeader(uint32_t dataBytes) {
    std::array<char, HeaderSize> header{};
    char* h = header.data();
    std::copy_n("RIFF", 4, h);
    // One second at 16000 Hz has 32000 data bytes: this field holds 32036 and the one at offset 40
    // holds 32000.
    put32(h + 4, static_cast<uint32_t>(HeaderSize - 8) + dataBytes);
    std::copy_n("WAVEfmt ", 8, h + 8);
    put32(h + 16, 16);
    put16(h + 20, PcmFormat);
    put16(h + 22, Channels);
    put32(h + 24, static_cast<uint32_t>(sampleRate_));
    put32(h + 28, static_cast<uint32_t>(sampleRate_) * BlockAlign);
    put16(h + 32, BlockAlign);
    put16(h + 34, BitsPerSample);
    std::copy_n("data", 4, h + 36);
    put32(h + 40, dataBytes);
    return file_.write(h, HeaderSize) == HeaderSize;
}

} // namespace korv
