// The sound server goes away in the middle of a recording. A program of its own, since the
// server of the test program does not come back.

#include "RecordingFixture.h"

#include "resources/StringId.h"

#include <QDir>
#include <QLabel>

namespace korv {
namespace {

using SoundServerLossTest = test::RecordingFixture;

// The user is told, and neither a half-written note nor a temporary file is left, and the
// earlier note stays as it was.
TEST_F(SoundServerLossTest, VanishingDeviceLeavesNoHalfWrittenNote) {
    {
        QFile old(temp_.filePath("note.wav"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier note");
    }
    startTone();
    ASSERT_EQ(lib_.create(dialog_.get(), 128, 0, 0, note().constData()), 1);
    ASSERT_EQ(lib_.rec(), 1);
    QLabel* elapsed = control()->findChild<QLabel*>();
    ASSERT_TRUE(test::pumpUntil([&] { return elapsed->text() != QStringLiteral("0:00"); }))
        << "the recording never got going";
    stopTone();
    test::soundServer->server->stop();
    ASSERT_TRUE(test::pumpUntil([] { return !test::messageBoxTexts().isEmpty(); }))
        << "the lost device was never reported";

    EXPECT_EQ(test::messageBoxTexts(), QStringList{StringCatalogue::text(str::VoiceInputFailed)});
    EXPECT_EQ(lib_.ok(), 1);
    EXPECT_EQ(test::fileBytes(temp_.filePath("note.wav")), QByteArray("earlier note"));
    EXPECT_EQ(QDir(temp_.path()).entryList(QDir::Files), (QStringList{"note.wav", "tone.wav"}));
}

} // namespace
} // namespace korv
