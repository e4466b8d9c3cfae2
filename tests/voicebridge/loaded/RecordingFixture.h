#pragma once

// Real recordings through a private sound server: a tone goes into a null sink and the control
// records the sink's monitor. Every test program gets a server of its own (and ctest runs each
// test as a program of its own), so tests running side by side never hear each other. Without a
// sound server the tests say why and skip.

#include "ControlWindows.h"
#include "PulseServer.h"
#include "QtApplicationEnvironment.h"
#include "SonimurLibrary.h"
#include "ToneCheck.h"

#include "resources/StringCatalogue.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace korv::test {

class SoundServerEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        server = std::make_unique<PulseServer>();
        // Without a server of our own, a recording must not reach the user's sound setup.
        qputenv("PULSE_SERVER",
                server->start() ? server->address().toUtf8() : QByteArray(NoSoundServer));
    }
    void TearDown() override { server.reset(); }

    std::unique_ptr<PulseServer> server;
};

inline QTemporaryDir recordingHome;
inline const auto* const recordingApplication =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment(
        [] { qputenv("HOME", recordingHome.path().toUtf8()); }));
inline auto* const soundServer = static_cast<SoundServerEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new SoundServerEnvironment));

// Long enough for every wait below; the player is stopped at the end of each test.
constexpr double ToneSeconds = 30.0;
// How long a wait for the sound server may take before the test gives up. Only a failing test
// waits this long; under a loaded machine the server may be slow to start streams.
constexpr int PatienceMs = 20000;

// Runs the event loop until done() holds or the patience runs out; true when done() held.
inline bool pumpUntil(const std::function<bool()>& done, int milliseconds = PatienceMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

class RecordingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!soundServer->server->running())
            GTEST_SKIP() << "no sound server could be started: "
                         << soundServer->server->why().toStdString();
        ASSERT_TRUE(temp_.isValid());
        ASSERT_TRUE(lib_.load()) << lib_.library.errorString().toStdString();
        StringCatalogue::setLanguage(Language::English);
        dialog_ = std::make_unique<QDialog>();
        dialog_->show();
    }

    void TearDown() override {
        if (lib_.ok)
            lib_.ok();
        stopTone();
        closeMessageBoxes();
        dialog_.reset();
    }

    // Starts the tone and returns once it flows into the null sink.
    void startTone() {
        ASSERT_TRUE(writeTone(temp_.filePath("tone.wav"), ToneSeconds));
        soundServer->server->play(player_, temp_.filePath("tone.wav"));
        ASSERT_TRUE(player_.waitForStarted(PatienceMs)) << player_.errorString().toStdString();
        ASSERT_TRUE(soundServer->server->waitForPlayer(PatienceMs)) << "the player never connected";
    }

    void stopTone() {
        if (player_.state() == QProcess::NotRunning)
            return;
        player_.kill();
        player_.waitForFinished(5000);
    }

    QWidget* control() const { return voiceControlIn(dialog_.get()); }

    QByteArray note() const { return temp_.filePath("note.wav").toUtf8(); }

    QTemporaryDir temp_;
    SonimurLibrary lib_;
    std::unique_ptr<QDialog> dialog_;
    QProcess player_;
};

} // namespace korv::test
