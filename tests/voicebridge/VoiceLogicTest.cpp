/*
 * Checks the small calculations behind the voice controls without sound devices or windows: which
 * buttons a style shows, how elapsed time is written, how loud a block of samples is and which
 * file name a new recording gets. The first three run through tables of inputs and expected
 * results, with the input traced so that a failure names its row. The last works on real files in
 * a temporary folder.
 */
#include "WavCheck.h"

#include "platform/DefaultRecordingName.h"
#include "voicebridge/ElapsedText.h"
#include "voicebridge/SampleLevel.h"
#include "voicebridge/VoiceButtons.h"
#include "voicebridge/sonimur.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace korv {
namespace {

// Bits 0x01 and 0x08 each remove OK and 0x20 removes Record, while 0x80 alone changes nothing.
// Play and Stop stay in all these styles.
TEST(VoiceButtonsTest, StyleBitsChooseTheButtons) {
    const struct {
        uint32_t style;
        bool record, play, stop, ok;
    } cases[] = {
        {0x00, true, true, true, true},
        {0x01, true, true, true, false},
        {0x08, true, true, true, false},
        {0x20, false, true, true, true},
        {0x80, true, true, true, true},
        {0x49 | 0x03, true, true, true, false}, // the edit dialog's control as created
        {0x80 | 0x03, true, true, true, false}, // the hidden control as created
        {0x20 | 0x03, false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const VoiceButtons b = VoiceButtons::forStyle(c.style);
        EXPECT_EQ(b.record, c.record);
        EXPECT_EQ(b.play, c.play);
        EXPECT_EQ(b.stop, c.stop);
        EXPECT_EQ(b.ok, c.ok);
    }
}

// Parts of a second are dropped, negative times show as zero, and minutes run on past an hour:
// 6000000 ms is 100:00.
TEST(ElapsedTextTest, MinutesAndSeconds) {
    const struct {
        qint64 ms;
        const char* text;
    } cases[] = {{0, "0:00"},      {999, "0:00"},      {7000, "0:07"},   {59999, "0:59"},
                 {60000, "1:00"},  {750000, "12:30"},  {-5, "0:00"},     {6000000, "100:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(ElapsedText::format(c.ms), QString(c.text));
    }
}

// The level is the largest magnitude over 32767, so -16384 outweighs 200. The magnitude of -32768
// would give slightly more than 1 and is held at 1.0.
TEST(SampleLevelTest, PeakOfTheBlock) {
    const struct {
        QByteArray samples;
        double level;
    } cases[] = {
        {QByteArray(), 0.0},
        {test::samplesOf({0, 0, 0}), 0.0},
        {test::samplesOf({100, -16384, 200}), 16384 / 32767.0},
        {test::samplesOf({-32768}), 1.0},
        {test::samplesOf({32767, 1}), 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.samples.toHex().toStdString());
        EXPECT_DOUBLE_EQ(SampleLevel::peak(c.samples.constData(), c.samples.size()), c.level);
    }
    // A trailing half sample is not read as a sample.
    const QByteArray odd = test::samplesOf({10}) + QByteArray(1, '\x7f');
    EXPECT_DOUBLE_EQ(SampleLevel::peak(odd.constData(), odd.size()), 10 / 32767.0);
}

TEST(DefaultRecordingNameTest, FirstFreeNumber) {
    QTemporaryDir temp;
    EXPECT_EQ(DefaultRecordingName::in(temp.path()), temp.filePath("Recording1.wav"));
    for (const char* taken : {"Recording1.wav", "Recording2.wav", "Recording4.wav"})
        QFile(temp.filePath(taken)).open(QIODevice::WriteOnly);
    // The gap at 3 is filled although 4 is taken.
    EXPECT_EQ(DefaultRecordingName::in(temp.path()), temp.filePath("Recording3.wav"));
}

} // namespace
} // namespace korv
