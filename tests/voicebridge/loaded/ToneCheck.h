#pragma once

// A test tone written as a WAV file, and what a recording heard of it.

#include "../WavCheck.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace korv::test {

constexpr double ToneHz = 700.0;
constexpr int ToneRate = 16000;
constexpr int ToneAmplitude = 12000;

// A 16-bit mono sine of ToneHz at ToneRate.
inline bool writeTone(const QString& path, double seconds) {
    const int count = int(seconds * ToneRate);
    QByteArray bytes(44 + 2 * count, '\0');
    char* b = bytes.data();
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, b + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, b + at); };
    std::memcpy(b, "RIFF", 4);
    put32(4, 36 + 2 * count);
    std::memcpy(b + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, ToneRate);
    put32(28, ToneRate * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(b + 36, "data", 4);
    put32(40, 2 * count);
    for (int i = 0; i < count; ++i)
        qToLittleEndian(
            qint16(ToneAmplitude * std::sin(2 * std::numbers::pi * ToneHz * i / ToneRate)),
            b + 44 + 2 * i);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct Heard {
    double frequency = 0;
    int peak = 0;
    double loudSeconds = 0;
};

// The frequency of the loud part of a recording by counting zero crossings, with a hysteresis of
// an eighth of the peak so that noise near zero does not count.
inline Heard listen(const CheckedWav& wav) {
    Heard heard;
    for (qint16 s : wav.samples)
        heard.peak = std::max(heard.peak, std::abs(int(s)));
    if (heard.peak == 0)
        return heard;
    size_t first = 0, last = wav.samples.size();
    while (first < last && std::abs(int(wav.samples[first])) < heard.peak / 4)
        ++first;
    while (last > first && std::abs(int(wav.samples[last - 1])) < heard.peak / 4)
        --last;
    const int band = heard.peak / 8;
    int sign = 0, changes = 0;
    size_t firstChange = 0, lastChange = 0;
    for (size_t i = first; i < last; ++i) {
        const int s = wav.samples[i];
        const int now = s > band ? 1 : s < -band ? -1 : sign;
        if (sign != 0 && now != sign) {
            if (changes == 0)
                firstChange = i;
            lastChange = i;
            ++changes;
        }
        sign = now;
    }
    heard.loudSeconds = double(last - first) / wav.sampleRate;
    if (changes > 1)
        heard.frequency = (changes - 1) / 2.0 / (double(lastChange - firstChange) / wav.sampleRate);
    return heard;
}

} // namespace korv::test
