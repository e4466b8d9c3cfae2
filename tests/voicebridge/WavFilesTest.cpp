/*
 * Tests writing and reading of voice notes on real files in a temporary folder. A recording passes
 * through open(), write() and finish(), and its bytes are then checked both by an independent
 * header check and by WavReader. Other tests drop a recording halfway, or hand the reader altered
 * bytes and paths that are not ordinary notes. Together they hold the writer to leaving the
 * earlier note alone until finish(), and the reader to returning nothing for input it cannot
 * accept.
 */
#include "WavCheck.h"

#include "voicebridge/WavReader.h"
#include "voicebridge/WavWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace korv {
namespace {

using test::samplesOf;

class WavFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp_.isValid()); }
    QString path(const char* name) const { return temp_.filePath(name); }
    QTemporaryDir temp_;
};

TEST_F(WavFilesTest, WrittenFileIsSpeechWavAndReadsBack) {
    const QByteArray samples = samplesOf({0, 1000, -1000, 32767, -32768, 7});
    WavWriter writer(path("note.wav"));
    ASSERT_TRUE(writer.open(11025));
    ASSERT_TRUE(writer.write(samples.constData(), 4));
    // The 12 bytes go in as 4 and 8, so the sizes in the header must cover both writes and not
    // just the last.
    ASSERT_TRUE(writer.write(samples.constData() + 4, samples.size() - 4));
    EXPECT_EQ(writer.sampleCount(), 6);
    ASSERT_TRUE(writer.finish());

    test::CheckedWav wav;
    // The independent check comes before WavReader, so a mistake shared by writer and reader
    // cannot hide itself.
    ASSERT_TRUE(test::isSpeechWav(test::fileBytes(path("note.wav")), &wav));
    EXPECT_EQ(wav.sampleRate, 11025);
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(wav.samples, (std::vector<qint16>{0, 1000, -1000, 32767, -32768, 7}));

    const auto sound = WavReader::read(path("note.wav"));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->sampleRate, 11025);
    EXPECT_EQ(sound->channels, 1);
    EXPECT_EQ(sound->bitsPerSample, 16);
    EXPECT_EQ(sound->samples, samples);
}

TEST_F(WavFilesTest, EmptyRecordingIsStillAValidFile) {
    WavWriter writer(path("empty.wav"));
    ASSERT_TRUE(writer.open(8000));
    // With no write() the file is the 44-byte header alone, with a data size of 0.
    ASSERT_TRUE(writer.finish());
    EXPECT_TRUE(test::isSpeechWav(test::fileBytes(path("empty.wav"))));
}

// Until finish() the note's name holds the earlier note, and a dropped recording leaves it so.
TEST_F(WavFilesTest, UnfinishedRecordingNeverReplacesTheEarlierNote) {
    {
        QFile old(path("note.wav"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier note");
    }
    const QByteArray samples = samplesOf({1, 2, 3});
    // The second pass calls nothing, so the writer's destructor has to drop the recording by
    // itself.
    for (bool discardExplicitly : {true, false}) {
        SCOPED_TRACE(discardExplicitly);
        {
            WavWriter writer(path("note.wav"));
            ASSERT_TRUE(writer.open(16000));
            ASSERT_TRUE(writer.write(samples.constData(), samples.size()));
            EXPECT_EQ(test::fileBytes(path("note.wav")), QByteArray("earlier note"));
            if (discardExplicitly)
                writer.discard();
        }
        EXPECT_EQ(test::fileBytes(path("note.wav")), QByteArray("earlier note"));
        // The new samples must be gone as well, not left under another name.
        EXPECT_EQ(QDir(temp_.path()).entryList(QDir::Files), QStringList{"note.wav"})
            << "a temporary file was left behind";
    }
}

TEST_F(WavFilesTest, WriterRefusesWhatItCannotWrite) {
    WavWriter nowhere(path("no such folder/note.wav"));
    EXPECT_FALSE(nowhere.open(16000));
    // finish() must also report failure when open() has failed.
    EXPECT_FALSE(nowhere.finish());

    WavWriter writer(path("odd.wav"));
    ASSERT_TRUE(writer.open(16000));
    // Three bytes are one and a half samples. The whole block is refused, so the count stays at 0
    // rather than 1.
    EXPECT_FALSE(writer.write("abc", 3)) << "half a sample";
    EXPECT_EQ(writer.sampleCount(), 0);
}

TEST_F(WavFilesTest, ReaderSkipsForeignChunksAndOddPadding) {
    // The RIFF size is filler text, so parsing must succeed without a correct value there.
    QByteArray bytes = "RIFF____WAVE";
    bytes += QByteArray("LIST\x03\x00\x00\x00" "abc\x00", 12); // odd size, one pad byte
    // Stereo at 8000 Hz: four bytes per frame and 32000 (0x7d00) per second, figures that have to
    // agree with each other.
    bytes += QByteArray("fmt \x10\x00\x00\x00\x01\x00\x02\x00\x40\x1f\x00\x00\x00\x7d\x00\x00"
                        "\x04\x00\x10\x00", 24);
    bytes += QByteArray("data\x04\x00\x00\x00\x01\x02\x03\x04", 12);
    const auto sound = WavReader::parse(bytes);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->channels, 2);
    EXPECT_EQ(sound->sampleRate, 8000);
    EXPECT_EQ(sound->samples, QByteArray("\x01\x02\x03\x04", 4));
}

TEST_F(WavFilesTest, ReaderRejectsDamagedFiles) {
    WavWriter writer(path("good.wav"));
    ASSERT_TRUE(writer.open(16000));
    const QByteArray samples = samplesOf({5, 6, 7, 8});
    ASSERT_TRUE(writer.write(samples.constData(), samples.size()));
    ASSERT_TRUE(writer.finish());
    const QByteArray good = test::fileBytes(path("good.wav"));
    // The undamaged bytes must parse first, otherwise the rejections below would prove nothing.
    ASSERT_TRUE(WavReader::parse(good));

    // Overwrites as many bytes as it is given, so the file keeps its length and differs in that
    // one place. For example, the data size becomes 65535 while 8 bytes of data follow.
    auto with = [&](int at, QByteArray bytes) {
        QByteArray copy = good;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"header cut", good.left(30)},
        {"not RIFF", with(0, "RIFX")},
        {"not WAVE", with(8, "AVI ")},
        {"compressed", with(20, QByteArray("\x02\x00", 2))},
        {"24-bit", with(34, QByteArray("\x18\x00", 2))},
        {"no channels", with(22, QByteArray("\x00\x00", 2))},
        {"block align wrong", with(32, QByteArray("\x03\x00", 2))},
        {"data larger than file", with(40, QByteArray("\xff\xff\x00\x00", 4))},
        {"data before fmt", with(12, "data")},
        {"no data chunk", good.left(36)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(WavReader::parse(c.bytes));
    }
    EXPECT_FALSE(WavReader::read(path("missing.wav")));
}

// /dev/zero as a voice note grew the process until the kernel killed it, a FIFO hung the
// player for ever and a 2 GB file took 2 GB: each is refused at once without being read.
TEST_F(WavFilesTest, ReaderRefusesWhatIsNoVoiceNoteWithoutReadingIt) {
    // Nothing writes to this pipe, so an ordinary blocking open for reading would wait without
    // end.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.wav")).constData(), 0600), 0);
    {
        QFile sparse(path("sparse.wav"));
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        // Resizing gives the file a length of 2 GiB without writing that much data. The cast comes
        // before the shift because 2 << 30 overflows a 32-bit int.
        ASSERT_TRUE(sparse.write("RIFF") == 4 && sparse.resize(qint64(2) << 30));
    }
    // An endless device, a pipe, an oversized regular file and a directory.
    for (const QString& name : {QStringLiteral("/dev/zero"), path("pipe.wav"), path("sparse.wav"),
                                temp_.path()}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(WavReader::read(name));
    }
}

} // namespace
} // namespace korv
