/*
 * Moves audio between the devices and one WAV file, driven by signals from Qt's audio objects.
 * While recording, readInput() passes each chunk to the writer and reports level and time; for
 * playback the whole file is loaded into a buffer that the sink reads from. Both record() and
 * play() begin with stop(), so at most one of them is active. The state changes before a failure
 * is announced, so a listener of failed() finds the recorder idle.
 */
#include "voicebridge/VoiceRecorder.h"

#include "resources/StringCatalogue.h"
#include "resources/StringId.h"
#include "voicebridge/SampleLevel.h"
#include "voicebridge/SpeechFormat.h"
#include "voicebridge/WavReader.h"
#include "voicebridge/WavWriter.h"

#include <QAudioSink>
#include <QAudioSource>
#include <QDir>
#include <QMediaDevices>

namespace korv {

namespace {

QString text(int id) { return StringCatalogue::text(id); }

QString withFile(int id, const QString& fileName) {
    return text(id).arg(QDir::toNativeSeparators(fileName));
}

} // namespace

VoiceRecorder::VoiceRecorder(QString fileName, QObject* parent)
    : QObject(parent), fileName_(std::move(fileName)),
      inputDevice_([] { return QMediaDevices::defaultAudioInput(); }),
      outputDevice_([] { return QMediaDevices::defaultAudioOutput(); }) {}

VoiceRecorder::~VoiceRecorder() {
    // Going away while recording keeps what was recorded, as stopping would. Nobody listens
    // any more: the owner may be half destroyed.
    blockSignals(true);
    // Has to run while the writer and the audio objects still exist, since it finishes the file
    // through them.
    stop();
    dropSource();
    dropSink();
}

void VoiceRecorder::setInputDevice(DeviceSource source) { inputDevice_ = std::move(source); }

void VoiceRecorder::setOutputDevice(DeviceSource source) { outputDevice_ = std::move(source); }

// At 16000 Hz, 8000 samples give 500 ms. The rate is 0 until a first recording has opened its
// file, hence the test before dividing.
qint64 VoiceRecorder::elapsedMilliseconds() const {
    return sampleRate_ > 0 ? recordedSamples_ * 1000 / sampleRate_ : 0;
}

void VoiceRecorder::record() {
    stop();
    const QAudioDevice device = inputDevice_();
    if (device.isNull())
        return fail(text(str::VoiceNoInputDevice));
    const std::optional<QAudioFormat> format = SpeechFormat::forDevice(device);
    if (!format)
        return fail(text(str::VoiceFormatUnsupported));

    writer_ = std::make_unique<WavWriter>(fileName_);
    if (!writer_->open(format->sampleRate())) {
        writer_.reset();
        return fail(withFile(str::VoiceFileNotWritable, fileName_));
    }
    sampleRate_ = format->sampleRate();
    recordedSamples_ = 0;
    pendingByte_.clear();

    source_ = new QAudioSource(device, *format);
    // Connected before start(), but onSourceState() ignores what arrives until the state is
    // Recording. A failure during start() is therefore handled once, by the check below.
    connect(source_, &QAudioSource::stateChanged, this, &VoiceRecorder::onSourceState);
    input_ = source_->start();
    if (!input_ || source_->error() != QAudio::NoError)
        return abandonRecording(text(str::VoiceInputFailed));
    connect(input_, &QIODevice::readyRead, this, &VoiceRecorder::readInput);
    setState(State::Recording);
    emit elapsedChanged(0);
}

void VoiceRecorder::readInput() {
    if (!input_ || !writer_)
        return;
    // A chunk may end in the middle of a sample. Of 5 bytes, 4 are written and the last is kept;
    // if 3 more arrive, they join it to make two whole samples. Losing that byte would shift all
    // later samples by half.
    QByteArray data = pendingByte_ + input_->readAll();
    pendingByte_.clear();
    if (data.size() % 2 != 0) {
        pendingByte_ = data.right(1);
        data.chop(1);
    }
    if (data.isEmpty())
        return;
    if (!writer_->write(data.constData(), data.size()))
        return abandonRecording(withFile(str::VoiceFileNotWritable, fileName_));
    recordedSamples_ = writer_->sampleCount();
    emit levelChanged(SampleLevel::peak(data.constData(), data.size()));
    emit elapsedChanged(elapsedMilliseconds());
}

void VoiceRecorder::onSourceState(QAudio::State sourceState) {
    // An ordinary stop also reaches StoppedState, so only a stop with an error abandons the
    // recording.
    if (state_ == State::Recording && sourceState == QAudio::StoppedState && source_ &&
        source_->error() != QAudio::NoError)
        abandonRecording(text(str::VoiceInputFailed));
}

void VoiceRecorder::play() {
    // Ending a running recording first writes its file out, so the note just spoken is the one
    // read below.
    stop();
    const std::optional<WavReader::Sound> sound = WavReader::read(fileName_);
    if (!sound)
        return fail(withFile(str::VoicePlaybackFailed, fileName_));
    const QAudioDevice device = outputDevice_();
    if (device.isNull())
        return fail(text(str::VoiceNoOutputDevice));

    QAudioFormat format;
    format.setSampleRate(sound->sampleRate);
    format.setChannelCount(sound->channels);
    // WAV stores 8-bit samples unsigned and 16-bit samples signed.
    format.setSampleFormat(sound->bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return fail(withFile(str::VoicePlaybackFailed, fileName_));

    // QBuffer takes new data only while closed. It is a member because the sink goes on reading
    // from it after this method returns.
    playback_.close();
    playback_.setData(sound->samples);
    playback_.open(QIODevice::ReadOnly);
    sink_ = new QAudioSink(device, format);
    connect(sink_, &QAudioSink::stateChanged, this, &VoiceRecorder::onSinkState);
    sink_->start(&playback_);
    if (sink_->error() != QAudio::NoError) {
        dropSink();
        return fail(withFile(str::VoicePlaybackFailed, fileName_));
    }
    setState(State::Playing);
}

void VoiceRecorder::onSinkState(QAudio::State sinkState) {
    if (state_ != State::Playing || !sink_)
        return;
    // An underrun is only a gap in the supply of data, so it does not count as a playback failure.
    const bool broken = sink_->error() != QAudio::NoError && sink_->error() != QAudio::UnderrunError;
    // The sink goes idle when the buffer has no more data, which is how a note played to its end
    // gets back to Idle.
    if (sinkState == QAudio::IdleState || sinkState == QAudio::StoppedState || broken) {
        stopPlaying();
        if (broken)
            fail(withFile(str::VoicePlaybackFailed, fileName_));
    }
}

void VoiceRecorder::stop() {
    if (state_ == State::Recording)
        stopRecording();
    else if (state_ == State::Playing)
        stopPlaying();
}

void VoiceRecorder::stopRecording() {
    // Samples still waiting in the device are fetched before dropSource() lets go of it; otherwise
    // the end of the note could be missing.
    readInput();
    dropSource();
    const bool written = writer_ && writer_->finish();
    writer_.reset();
    setState(State::Idle);
    emit levelChanged(0.0);
    if (!written)
        fail(withFile(str::VoiceFileNotWritable, fileName_));
}

void VoiceRecorder::stopPlaying() {
    dropSink();
    playback_.close();
    setState(State::Idle);
}

// Discarding the writer, instead of finishing it, leaves an earlier note under this name
// untouched. The sample count goes back to 0, so the elapsed time does too.
void VoiceRecorder::abandonRecording(const QString& message) {
    dropSource();
    if (writer_)
        writer_->discard();
    writer_.reset();
    recordedSamples_ = 0;
    setState(State::Idle);
    emit levelChanged(0.0);
    fail(message);
}

// The audio objects may be the sender of the signal being handled, so they are disconnected at
// once and deleted later, by the event loop.
void VoiceRecorder::dropSource() {
    // The device returned by start() belongs to the source, so it is disconnected and forgotten
    // but not deleted here.
    if (input_)
        input_->disconnect(this);
    input_ = nullptr;
    if (source_) {
        source_->disconnect(this);
        source_->stop();
        source_->deleteLater();
    }
    source_ = nullptr;
}

void VoiceRecorder::dropSink() {
    if (sink_) {
        sink_->disconnect(this);
        sink_->stop();
        sink_->deleteLater();
    }
    sink_ = nullptr;
}

// Signals only real changes, and stores the state first so that a listener calling state() sees
// the new one.
void VoiceRecorder::setState(State state) {
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged(state);
}

void VoiceRecorder::fail(const QString& message) { emit failed(message); }

} // namespace korv
