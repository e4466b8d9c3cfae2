/*
 * Chooses a mono 16-bit format by asking the device about one sample rate after another.
 */
#include "voicebridge/SpeechFormat.h"

namespace korv {

std::optional<QAudioFormat> SpeechFormat::forDevice(const QAudioDevice& device) {
    // The order matters: the first supported rate wins. A device refusing all three gives no
    // format, which VoiceRecorder::record() reports as a failure.
    for (int rate : {16000, 11025, 8000}) {
        const QAudioFormat format = withRate(rate);
        if (device.isFormatSupported(format))
            return format;
    }
    return std::nullopt;
}

QAudioFormat SpeechFormat::withRate(int sampleRate) {
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

} // namespace korv
