#include "platform/QtSoundPlayer.h"
#include "voicebridge/loaded/PulseServer.h"
#include "voicebridge/loaded/QtApplicationEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korv {
namespace {

// One private sound server for the program, started before the application so that Qt's
// audio back end finds it.
test::PulseServer& server() {
    static test::PulseServer s;
    return s;
}
bool serverUp = false;

const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new test::QtApplicationEnvironment([] {
        serverUp = server().start();
        qputenv("PULSE_SERVER", serverUp ? server().address().toUtf8()
                                         : QByteArray(test::NoSoundServer));
    }));

// The audio back end works in the event loop: it runs while the server is asked.
bool playsIntoTheSink(int milliseconds) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QByteArray inputs;
        if (server().pactl({"list", "short", "sink-inputs"}, &inputs) && !inputs.trimmed().isEmpty())
            return true;
    }
    return false;
}

// A sound effect dropped while Qt still reads its file leaves the reader behind at exit.
void waitUntilRead(const QtSoundPlayer& player) {
    QElapsedTimer waited;
    waited.start();
    while (player.loading() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(QtSoundPlayerTest, TheBuiltInSoundIsCompiledIn) {
    QFile sound(QString::fromLatin1(QtSoundPlayer::kBuiltInSound).mid(3)); // ":/korvantix/..."
    ASSERT_TRUE(sound.open(QIODevice::ReadOnly));
    const QByteArray head = sound.read(44);
    EXPECT_EQ(head.left(4), "RIFF");
    EXPECT_EQ(head.mid(8, 4), "WAVE");
    EXPECT_LT(sound.size(), 64 * 1024) << "a short sound";
}

TEST(QtSoundPlayerTest, TheBuiltInSoundReachesTheSoundServer) {
    if (!serverUp)
        GTEST_SKIP() << "no sound server: " << server().why().toStdString();
    QtSoundPlayer player;
    player.playBuiltIn();
    EXPECT_TRUE(playsIntoTheSink(10000));
    waitUntilRead(player);
    EXPECT_EQ(player.source().toString(), QString::fromLatin1(QtSoundPlayer::kBuiltInSound));
}

TEST(QtSoundPlayerTest, ANewSoundTakesThePlaceOfTheOneStillPlaying) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath("note.wav");
    ASSERT_TRUE(QFile::copy(QString::fromLatin1(QtSoundPlayer::kBuiltInSound).mid(3), copy));
    QtSoundPlayer player;
    player.playBuiltIn();
    player.playFile(copy);
    EXPECT_EQ(player.source(), QUrl::fromLocalFile(copy));
    waitUntilRead(player);
    player.stop();
    EXPECT_FALSE(player.playing());
}

} // namespace
} // namespace korv
