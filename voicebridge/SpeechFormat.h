#pragma once

#include <QAudioDevice>
#include <QAudioFormat>

#include <optional>

namespace korv {

// The recording format for voice notes: 16-bit mono PCM at the highest of 16000, 11025 and
// 8000 Hz that the input device takes.
class SpeechFormat {
public:
    static std::optional<QAudioFormat> forDevice(const QAudioDevice& device);
    static QAudioFormat withRate(int sampleRate);
};

} // namespace korv
