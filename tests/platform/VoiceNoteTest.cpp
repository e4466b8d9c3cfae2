/*
 * Checks which paths VoiceNote::play passes on to the player and which make it play the built-in
 * sound instead. Each row of a table holds a function that makes one kind of note in a folder and
 * returns its path, with the outcome expected. A single parameterised test runs once per row: it
 * makes the note in a fresh temporary folder, plays it on a recording player and looks at the one
 * entry recorded.
 */
#include "platform/RecordingSoundPlayer.h"
#include "platform/VoiceNote.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>

namespace korv {
namespace {

// The entry the recording player lists for the built-in sound, as a QString so that it compares
// with the paths in the same list.
const QString kBuiltIn = QString::fromLatin1(RecordingSoundPlayer::kBuiltIn);

bool writeFile(const QString& path, qint64 size) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QByteArray("RIFF----WAVE"));
    // The 12 header bytes are cut or padded to the size asked for: 0 leaves an empty file, and
    // 4000 adds zeros after the header.
    return f.resize(size);
}

struct NoteCase {
    // Also becomes part of the test's name, so two rows must still differ once their spaces and
    // signs are turned into underscores.
    std::string name;
    // Makes the note in the folder and returns its path.
    std::function<QString(const QDir&)> make;
    bool playsTheFile;
};

// The functions run only inside the test, because the table is built before any temporary folder
// exists.
const std::vector<NoteCase> kCases = {
    {"a wav file", [](const QDir& d) { writeFile(d.filePath("1.wav"), 4000); return d.filePath("1.wav"); }, true},
    {"the extension in capitals", [](const QDir& d) { writeFile(d.filePath("2.WAV"), 4000); return d.filePath("2.WAV"); }, true},
    {"no extension", [](const QDir& d) { writeFile(d.filePath("note"), 4000); return d.filePath("note"); }, true},
    {"a link to a wav file",
     [](const QDir& d) {
         writeFile(d.filePath("3.wav"), 4000);
         // The path of the link is returned, and that same path must reach the player, not the
         // path of its target.
         QFile::link(d.filePath("3.wav"), d.filePath("link.wav"));
         return d.filePath("link.wav");
     },
     true},
    {"no path", [](const QDir&) { return QString(); }, false},
    {"a file that is not there", [](const QDir& d) { return d.filePath("gone.wav"); }, false},
    {"another extension", [](const QDir& d) { writeFile(d.filePath("4.mp3"), 4000); return d.filePath("4.mp3"); }, false},
    {"an empty file", [](const QDir& d) { writeFile(d.filePath("5.wav"), 0); return d.filePath("5.wav"); }, false},
    {"a folder of a wav's name", [](const QDir& d) { d.mkdir("6.wav"); return d.filePath("6.wav"); }, false},
    {"the zero device", [](const QDir&) { return QStringLiteral("/dev/zero"); }, false},
    {"a link to the zero device named like a wav",
     [](const QDir& d) {
         // The name passes as a wav, so only the type of the link's target can give it away.
         QFile::link("/dev/zero", d.filePath("zero.wav"));
         return d.filePath("zero.wav");
     },
     false},
    {"a pipe named like a wav",
     [](const QDir& d) {
         // Nobody writes to this pipe, so a plain open for reading would wait for a writer and
         // hang the test.
         mkfifo(d.filePath("pipe.wav").toLocal8Bit().constData(), 0600);
         return d.filePath("pipe.wav");
     },
     false},
    {"a file over the size of any voice note",
     [](const QDir& d) {
         // One byte over the limit, the smallest size that is too large.
         writeFile(d.filePath("huge.wav"), VoiceNote::kMaxBytes + 1); // sparse: no disk used
         return d.filePath("huge.wav");
     },
     false},
};

class VoiceNoteTest : public ::testing::TestWithParam<NoteCase> {};

TEST_P(VoiceNoteTest, PlaysOnlyARegularWavFileOfAVoiceNotesSize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = GetParam().make(QDir(dir.path()));
    RecordingSoundPlayer player;
    VoiceNote::play(player, path);
    // Exactly one sound is expected for every row: a note that is refused is replaced by the
    // built-in sound, not met with silence.
    ASSERT_EQ(player.played().size(), 1);
    if (GetParam().playsTheFile)
        EXPECT_EQ(player.played().front(), path);
    else
        EXPECT_EQ(player.played().front(), kBuiltIn);
}

INSTANTIATE_TEST_SUITE_P(Cases, VoiceNoteTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    // GoogleTest does not take spaces or punctuation in these names, so "a wav file" becomes
    // "a_wav_file". The cast is there because isalnum is undefined for negative char values.
    for (char ch : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

} // namespace
} // namespace korv
