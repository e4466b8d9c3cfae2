#pragma once

#include <QAudio>
#include <QAudioDevice>
#include <QBuffer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAudioSink;
class QAudioSource;
class QIODevice;

namespace korv {

class WavWriter;

// Records a voice note from the audio input into one WAV file and plays it back.
//
// A recording goes to a temporary file and takes the note's name only when it is stopped, so a
// device that fails, a full disk or a recording that is never stopped cannot replace the
// earlier note or leave a half-written one. Problems are reported through failed() with a
// text in the current language.
class VoiceRecorder : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Recording, Playing };
    using DeviceSource = std::function<QAudioDevice()>;

    explicit VoiceRecorder(QString fileName, QObject* parent = nullptr);
    ~VoiceRecorder() override;

    // Where the devices come from; the system's default input and output unless replaced.
    void setInputDevice(DeviceSource source);
    void setOutputDevice(DeviceSource source);

    void record();
    void play();
    // Ends recording (the file is written out) or playing.
    void stop();

    State state() const { return state_; }
    const QString& fileName() const { return fileName_; }
    qint64 elapsedMilliseconds() const;

signals:
    void stateChanged(korv::VoiceRecorder::State state);
    void levelChanged(double level);
    void elapsedChanged(qint64 milliseconds);
    void failed(const QString& message);

private:
    void readInput();
    void onSourceState(QAudio::State sourceState);
    void onSinkState(QAudio::State sinkState);
    void stopRecording();
    void stopPlaying();
    void abandonRecording(const QString& message);
    void dropSource();
    void dropSink();
    void setState(State state);
    void fail(const QString& message);

    QString fileName_;
    DeviceSource inputDevice_;
    DeviceSource outputDevice_;
    State state_ = State::Idle;

    std::unique_ptr<WavWriter> writer_;
    // The audio objects have no parent: Qt gives their back-end objects the same parent, and a
    // parent deleting those before the audio object itself deletes them twice. They are deleted
    // through dropSource() and dropSink() only.
    QPointer<QAudioSource> source_;
    QPointer<QIODevice> input_;
    QByteArray pendingByte_;
    qint64 recordedSamples_ = 0;
    int sampleRate_ = 0;

    QPointer<QAudioSink> sink_;
    QBuffer playback_;
};

} // namespace korv
