#pragma once

// An independent reading of the 44-byte header of the voice notes' WAV files, so that the
// writer's tests do not rest on the program's own reader.

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace korv::test {

struct CheckedWav {
    int sampleRate = 0;
    std::vector<qint16> samples;
};

inline quint32 le32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
inline quint16 le16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

// Checks that bytes are a 16-bit mono PCM WAV of the canonical layout with consistent sizes.
inline ::testing::AssertionResult isSpeechWav(const QByteArray& b, CheckedWav* out = nullptr) {
    if (b.size() < 44)
        return ::testing::AssertionFailure() << "shorter than a header: " << b.size();
    if (b.left(4) != "RIFF" || b.mid(8, 8) != "WAVEfmt " || b.mid(36, 4) != "data")
        return ::testing::AssertionFailure() << "not RIFF/WAVE/fmt/data";
    if (le32(b, 4) != quint32(b.size() - 8))
        return ::testing::AssertionFailure() << "RIFF size " << le32(b, 4) << " for " << b.size();
    if (le32(b, 16) != 16 || le16(b, 20) != 1 || le16(b, 22) != 1 || le16(b, 34) != 16)
        return ::testing::AssertionFailure() << "not 16-bit mono PCM";
    const quint32 rate = le32(b, 24);
    if (le32(b, 28) != rate * 2 || le16(b, 32) != 2)
        return ::testing::AssertionFailure() << "byte rate or block align wrong";
    if (le32(b, 40) != quint32(b.size() - 44))
        return ::testing::AssertionFailure() << "data size " << le32(b, 40) << " for " << b.size();
    if (out) {
        out->sampleRate = int(rate);
        out->samples.resize((b.size() - 44) / 2);
        for (size_t i = 0; i < out->samples.size(); ++i)
            out->samples[i] = qFromLittleEndian<qint16>(b.constData() + 44 + 2 * i);
    }
    return ::testing::AssertionSuccess();
}

// 16-bit samples as the little-endian bytes of a WAV file's data.
inline QByteArray samplesOf(std::initializer_list<qint16> values) {
    QByteArray bytes;
    for (qint16 v : values) {
        char le[2];
        qToLittleEndian(v, le);
        bytes.append(le, 2);
    }
    return bytes;
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace korv::test
