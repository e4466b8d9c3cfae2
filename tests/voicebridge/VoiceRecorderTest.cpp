/*
 * Drives a VoiceRecorder whose input and output devices are replaced by null ones, so the results
 * do not depend on the machine's sound hardware. Each test calls record(), stop() or play() on a
 * note in a temporary folder, then compares the messages gathered from the failed signal, the
 * recorder's state or the files on disk. The catalogue's language is shared by all tests, so it is
 * set before each one and restored after it.
 */
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"
#include "voicebridge/VoiceRecorder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korv {
namespace {

// Without devices: the recorder must say why it cannot record or play and must leave the
// note's file as it was.
class VoiceRecorderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QApplication keeps references to argc and argv, so these must live as long as it does;
        // hence they are static too.
        static int argc = 1;
        static char name[] = "VoiceRecorderTest";
        static char* argv[] = {name, nullptr};
        static QApplication app(argc, argv);
    }

    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        StringCatalogue::setLanguage(Language::English);
        recorder_ = std::make_unique<VoiceRecorder>(temp_.filePath("note.wav"));
        recorder_->setInputDevice([] { return QAudioDevice(); });
        recorder_->setOutputDevice([] { return QAudioDevice(); });
        QObject::connect(recorder_.get(), &VoiceRecorder::failed,
                         [this](const QString& message) { messages_ << message; });
    }

    void TearDown() override { StringCatalogue::setLanguage(Language::English); }

    void writeOldNote(const QByteArray& bytes) {
        QFile file(temp_.filePath("note.wav"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Members are destroyed in reverse order, so the recorder goes before the folder that holds
    // its note.
    QTemporaryDir temp_;
    std::unique_ptr<VoiceRecorder> recorder_;
    QStringList messages_;
};

TEST_F(VoiceRecorderTest, NoInputDeviceIsReportedAndCreatesNothing) {
    recorder_->record();
    EXPECT_EQ(recorder_->state(), VoiceRecorder::State::Idle);
    EXPECT_EQ(messages_, QStringList{StringCatalogue::text(str::VoiceNoInputDevice)});
    // Stopping after a failed start must not create a file either.
    recorder_->stop();
    EXPECT_TRUE(QDir(temp_.path()).isEmpty());
}

TEST_F(VoiceRecorderTest, NoInputDeviceKeepsTheEarlierNote) {
    writeOldNote("earlier note");
    recorder_->record();
    recorder_->stop();
    QFile file(temp_.filePath("note.wav"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("earlier note"));
    // The one message comes from record(); stop() adds none.
    EXPECT_EQ(messages_.size(), 1);
}

TEST_F(VoiceRecorderTest, MessagesFollowTheLanguage) {
    // The recorder was built under English, so its message must be looked up when the failure
    // happens.
    StringCatalogue::setLanguage(Language::Russian);
    recorder_->record();
    EXPECT_EQ(messages_,
              QStringList{QStringLiteral("Не найдено устройство записи звука. Голосовую заметку "
                                         "записать нельзя.")});
}

TEST_F(VoiceRecorderTest, PlayingWhatCannotBePlayedIsReported) {
    const QString missing = StringCatalogue::text(str::VoicePlaybackFailed)
                                .arg(QDir::toNativeSeparators(temp_.filePath("note.wav")));
    // There is no output device here either, yet the message concerns the file: the file is judged
    // before the device.
    recorder_->play();
    EXPECT_EQ(messages_, QStringList{missing}) << "no file yet";

    messages_.clear();
    writeOldNote("not a sound");
    recorder_->play();
    EXPECT_EQ(messages_, QStringList{missing}) << "damaged file";

    messages_.clear();
    QFile file(temp_.filePath("note.wav"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A valid note of two samples at 8000 Hz: 48 bytes in all, so the RIFF size is 40 (0x28). The
    // length is passed explicitly because the literal contains zero bytes.
    file.write(QByteArray("RIFF\x28\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00"
                          "\x40\x1f\x00\x00\x80\x3e\x00\x00\x02\x00\x10\x00"
                          "data\x04\x00\x00\x00\x01\x00\x02\x00", 48));
    // Closing flushes the bytes to disk before play() reads them.
    file.close();
    recorder_->play();
    EXPECT_EQ(messages_, QStringList{StringCatalogue::text(str::VoiceNoOutputDevice)});
    EXPECT_EQ(recorder_->state(), VoiceRecorder::State::Idle);
}

} // namespace
} // namespace korv
