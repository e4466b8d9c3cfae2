// One program per user: the first start holds the lock beside the settings and listens; a
// second start asks it to come forward and says so, instead of opening the port and the
// settings a second time. A lock whose program has gone is taken over.

#include "app/main/SingleInstance.h"

#include "app/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

namespace korv {
namespace {

// The second start runs in a thread of its own, as it would in a process of its own, while
// this thread keeps the first one's event loop going.
SingleInstance::Claim secondStart(const QString& lock) {
    std::atomic<bool> done = false;
    SingleInstance::Claim claim = SingleInstance::Claim::First;
    std::thread second([&] {
        SingleInstance other(lock);
        claim = other.claim();
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    second.join();
    return claim;
}

TEST(SingleInstanceTest, ASecondStartRaisesTheFirst) {
    test::qtApp();
    QTemporaryDir dir;
    const QString lock = SingleInstance::lockBeside(dir.filePath(QStringLiteral("Tarnwhelm/Korvantix.conf")));
    EXPECT_EQ(lock, dir.filePath(QStringLiteral("Tarnwhelm/Korvantix.lock")));
    int raised = 0;
    {
        SingleInstance first(lock);
        first.onRaiseRequested = [&] { ++raised; };
        ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
        EXPECT_TRUE(QFile::exists(lock));
        EXPECT_EQ(secondStart(lock), SingleInstance::Claim::Raised);
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(secondStart(lock), SingleInstance::Claim::Raised);
        EXPECT_EQ(raised, 2);
    }
    EXPECT_FALSE(QFile::exists(lock)) << "the lock goes with the program";

    // Another store's program is neither blocked nor asked.
    SingleInstance again(lock);
    EXPECT_EQ(again.claim(), SingleInstance::Claim::First);
    SingleInstance elsewhere(dir.filePath(QStringLiteral("other/Korvantix.lock")));
    EXPECT_NE(elsewhere.serverName(), again.serverName());
    EXPECT_EQ(elsewhere.claim(), SingleInstance::Claim::First);
    EXPECT_EQ(raised, 2);
}

TEST(SingleInstanceTest, ALockLeftByAProgramThatHasGoneIsTakenOver) {
    test::qtApp();
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("Korvantix.lock"));
    // The lock file of a process that no longer exists: a child that has exited.
    QProcess gone;
    gone.start(QStringLiteral("/bin/true"));
    ASSERT_TRUE(gone.waitForFinished(10000));
    QFile file(lock);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::number(gone.processId() > 0 ? gone.processId() : 999999) + "\nkorvantix\n" +
               QSysInfo::machineHostName().toUtf8() + "\n");
    file.close();
    SingleInstance next(lock);
    EXPECT_EQ(next.claim(), SingleInstance::Claim::First);
}

// A lock that cannot be written (a read-only folder) keeps nobody from running.
TEST(SingleInstanceTest, ALockThatCannotBeWrittenKeepsNobodyOut) {
    test::qtApp();
    QTemporaryDir dir;
    // A file where the lock's folder should be: no lock can be made under it, even by root.
    QFile blocker(dir.filePath(QStringLiteral("store")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SingleInstance first(dir.filePath(QStringLiteral("store/Korvantix.lock")));
    EXPECT_EQ(first.claim(), SingleInstance::Claim::First);
}

// The program itself, twice in the same home: the second says so and ends at once.
TEST(SingleInstanceTest, TheProgramStartedTwiceSaysSoAndEnds) {
    test::qtApp();
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    const QString program = QStringLiteral(KORV_BIN_DIR "/korvantix");
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted(10000));
    const QString lock = home.filePath(QStringLiteral("config/Tarnwhelm/Korvantix.lock"));
    for (int i = 0; i < 200 && !QFile::exists(lock); ++i)
        QTest::qWait(50);
    ASSERT_TRUE(QFile::exists(lock)) << first.readAllStandardError().toStdString();
    QTest::qWait(500); // the window is up and listening

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program, {});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_TRUE(second.readAllStandardOutput().contains("already running"));
    EXPECT_EQ(first.state(), QProcess::Running) << "the first goes on";

    first.terminate();
    if (!first.waitForFinished(20000))
        first.kill();
}

} // namespace
} // namespace korv
