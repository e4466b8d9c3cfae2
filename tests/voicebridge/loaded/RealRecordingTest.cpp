/*
 * Takes the loaded library through whole recordings and judges them from outside, by the files on
 * disk, the control's widgets and the message boxes. Two tests start the tone, create the control,
 * record and stop; the third gives the control a path that cannot be written. Waits go through
 * pumpUntil, so that the event loop keeps running while the label and the buttons change.
 */
#include "RecordingFixture.h"

#include "resources/StringId.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

namespace korv {
namespace {

using RealRecordingTest = test::RecordingFixture;

TEST_F(RealRecordingTest, HiddenControlRecordsTheToneIntoAValidWav) {
    startTone();
    ASSERT_EQ(lib_.create(dialog_.get(), 128, 0, 0, note().constData()), 1);
    QWidget* made = control();
    ASSERT_NE(made, nullptr);
    QLabel* elapsed = made->findChild<QLabel*>();
    QProgressBar* level = made->findChild<QProgressBar*>();

    // The clock starts before rec() and is read after stop(), so it is an upper bound for the
    // length of the recording.
    QElapsedTimer wall;
    wall.start();
    ASSERT_EQ(lib_.rec(), 1);
    ASSERT_TRUE(test::pumpUntil([&] { return elapsed->text() != QStringLiteral("0:00"); }))
        << "a second of sound never arrived";
    EXPECT_TRUE(test::messageBoxTexts().isEmpty()) << test::messageBoxTexts().join("\n").toStdString();
    EXPECT_GT(level->value(), 10) << "the level meter did not move";
    EXPECT_FALSE(QFile::exists(temp_.filePath("note.wav"))) << "visible before it is finished";

    EXPECT_EQ(lib_.stop(), 1);
    const double wallSeconds = wall.elapsed() / 1000.0;
    EXPECT_EQ(lib_.ok(), 1);

    test::CheckedWav wav;
    ASSERT_TRUE(test::isSpeechWav(test::fileBytes(temp_.filePath("note.wav")), &wav));
    EXPECT_GE(wav.sampleRate, 8000);
    EXPECT_LE(wav.sampleRate, 16000);
    // The null sink runs on the real clock: a recording cannot hold more than the time it ran.
    const double seconds = double(wav.samples.size()) / wav.sampleRate;
    // The label had left 0:00 before stop(), so at least one second of sound must be in the file.
    EXPECT_GE(seconds, 1.0);
    EXPECT_LE(seconds, wallSeconds + 0.1);
    const test::Heard heard = test::listen(wav);
    EXPECT_GT(heard.peak, test::ToneAmplitude / 4) << "the tone was not heard";
    EXPECT_GT(heard.loudSeconds, 0.8 * seconds);
    // The tolerance is 700 * 0.03 = 21 Hz, so 679 to 721 Hz passes.
    EXPECT_NEAR(heard.frequency, test::ToneHz, test::ToneHz * 0.03);
    EXPECT_EQ(QDir(temp_.path()).entryList(QDir::Files), (QStringList{"note.wav", "tone.wav"}))
        << "a temporary file was left behind";
}

TEST_F(RealRecordingTest, RecordedNotePlaysBackToTheEnd) {
    startTone();
    ASSERT_EQ(lib_.create(dialog_.get(), 73, 0, 0, note().constData()), 1);
    QToolButton* stop = nullptr;
    for (QToolButton* b : control()->findChildren<QToolButton*>())
        if (b->text() == "Stop")
            stop = b;
    ASSERT_NE(stop, nullptr);
    QLabel* elapsed = control()->findChild<QLabel*>();

    ASSERT_EQ(lib_.rec(), 1);
    ASSERT_TRUE(test::pumpUntil([&] { return elapsed->text() != QStringLiteral("0:00"); }));
    ASSERT_EQ(lib_.stop(), 1);
    test::CheckedWav wav;
    ASSERT_TRUE(test::isSpeechWav(test::fileBytes(temp_.filePath("note.wav")), &wav));
    ASSERT_FALSE(wav.samples.empty());

    EXPECT_EQ(lib_.play(), 1);
    EXPECT_TRUE(stop->isEnabled()) << "not playing";
    // play() returns while the note is still playing; the Stop button turning disabled marks the
    // end.
    EXPECT_TRUE(test::pumpUntil([&] { return !stop->isEnabled(); })) << "playing never ended";
    EXPECT_TRUE(test::messageBoxTexts().isEmpty()) << test::messageBoxTexts().join("\n").toStdString();
}

TEST_F(RealRecordingTest, UnwritableNoteIsReportedAndNothingIsLeft) {
    // The folder is never created, so no file can be made there. rec() still answers 1: the
    // failure reaches the user as a message box, not as a return value.
    const QByteArray name = temp_.filePath("no such folder/note.wav").toUtf8();
    ASSERT_EQ(lib_.create(dialog_.get(), 128, 0, 0, name.constData()), 1);
    EXPECT_EQ(lib_.rec(), 1);
    EXPECT_EQ(test::messageBoxTexts(),
              QStringList{StringCatalogue::text(str::VoiceFileNotWritable)
                              .arg(QDir::toNativeSeparators(QString::fromUtf8(name)))});
    EXPECT_EQ(lib_.ok(), 1);
    // No tone is started here, so not even tone.wav may be in the folder.
    EXPECT_TRUE(QDir(temp_.path()).isEmpty());
}

} // namespace
} // namespace korv
