#pragma once

#include <QSaveFile>
#include <QString>

#include <cstdint>

namespace korv {

// Writes a PCM WAV file of 16-bit mono samples. The samples go to a temporary file beside the
// target; only finish() puts the file under its name, so a recording that fails or is dropped
// never replaces an earlier note nor leaves a half-written one behind.
//
// Layout: "RIFF" <size-8> "WAVE", a 16-byte "fmt " chunk (format 1 = PCM, channels, sample
// rate, byte rate, block align, bits per sample), then "data" <byte count> and the samples,
// all little-endian. The two sizes are filled in by finish().
class WavWriter {
public:
    static constexpr int HeaderSize = 44;

    explicit WavWriter(QString fileName);
    ~WavWriter();

    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool open(int sampleRate);
    bool isOpen() const { return file_.isOpen(); }
    // bytes: whole little-endian 16-bit samples.
    bool write(const char* bytes, qint64 size);
    // Fills in the sizes and puts the file under its name.
    bool finish();
    // Drops everything written; the target is left as it was.
    void discard();

    qint64 sampleCount() const { return dataBytes_ / 2; }
    int sampleRate() const { return sampleRate_; }
    QString errorString() const { return file_.errorString(); }

private:
    bool writeHeader(uint32_t dataBytes);

    QSaveFile file_;
    int sampleRate_ = 0;
    qint64 dataBytes_ = 0;
};

} // namespace korv
