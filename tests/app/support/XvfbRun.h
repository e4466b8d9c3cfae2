#pragma once

// A test case run a second time, in a process of its own, under a private X server (Xvfb) on
// Qt's X platform, so that what passes offscreen is shown to work with a real window system.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace xvfbtest {

// Set for the run under Xvfb: the platform the run must find itself on.
inline constexpr const char* kExpectedPlatform = "KORV_EXPECT_PLATFORM";

// True in the process started under Xvfb.
inline bool underXvfb() { return qEnvironmentVariableIsSet(kExpectedPlatform); }

// Under Xvfb, the case must really run on the X platform, not fall back to another.
inline void expectThePlatform() {
    if (const QByteArray expected = qgetenv(kExpectedPlatform); !expected.isEmpty()) {
        ASSERT_EQ(QGuiApplication::platformName(), QString::fromLatin1(expected));
    }
}

// Why a run under X cannot be made on this machine; empty when it can.
inline std::string whatIsMissing() {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        return "Xvfb is not installed (Debian package xvfb; scripts/install-deps.sh test)";
    const QString plugin =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqxcb.so");
    if (!QFileInfo::exists(plugin))
        return "Qt's X platform plugin is not installed (" + plugin.toStdString() + ")";
    return {};
}

// The X server's screen, and whether a window manager (Debian's openbox) runs on it. Without
// one nothing stacks, places or focuses windows but the program itself, as on a kiosk.
struct XvfbScreen {
    int width = 1024;
    int height = 768;
    bool windowManager = false;
};

// Set in the run under Xvfb when a window manager runs there.
inline constexpr const char* kWindowManager = "KORV_XVFB_WINDOW_MANAGER";

inline bool underWindowManager() { return qEnvironmentVariableIsSet(kWindowManager); }

// Why a window manager cannot be started here; empty when it can.
inline std::string whatIsMissingForWindowManager() {
    if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
        return "openbox is not installed (Debian package openbox; scripts/install-deps.sh test)";
    return {};
}

// Starts Xvfb, runs this test program again with only the cases of the filter on it, and
// checks that they passed. The caller skips first when whatIsMissing() says so (and
// whatIsMissingForWindowManager() when it asks for a window manager).
inline void rerunUnderXvfb(const QString& filter, int expectedPasses = 1, XvfbScreen screen = {}) {
    // Xvfb picks a free display and writes its number once it accepts clients.
    QProcess server;
    server.start(QStandardPaths::findExecutable(QStringLiteral("Xvfb")),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                  QStringLiteral("%1x%2x24").arg(screen.width).arg(screen.height)});
    ASSERT_TRUE(server.waitForStarted(10000)) << server.errorString().toStdString();
    QByteArray display;
    while (!display.endsWith('\n') && server.waitForReadyRead(20000))
        display += server.readAllStandardOutput();
    ASSERT_FALSE(display.trimmed().isEmpty())
        << "Xvfb gave no display: " << server.readAllStandardError().toStdString();

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(display.trimmed()));
    env.insert(QString::fromLatin1(kExpectedPlatform), QStringLiteral("xcb"));
    // The window manager says it is ready by running its start-up command.
    QProcess manager;
    QTemporaryDir managerDir;
    if (screen.windowManager) {
        const QString ready = managerDir.filePath(QStringLiteral("ready"));
        manager.setProcessEnvironment(env);
        manager.setProcessChannelMode(QProcess::MergedChannels);
        manager.start(QStandardPaths::findExecutable(QStringLiteral("openbox")),
                      {QStringLiteral("--startup"), QStringLiteral("touch ") + ready});
        ASSERT_TRUE(manager.waitForStarted(10000)) << manager.errorString().toStdString();
        for (int i = 0; i < 200 && !QFile::exists(ready); ++i)
            manager.waitForFinished(50);
        ASSERT_TRUE(QFile::exists(ready)) << "openbox did not start: " << manager.readAll().toStdString();
        env.insert(QString::fromLatin1(kWindowManager), QStringLiteral("openbox"));
    }
    // Under a sanitizer build: the X platform's session-bus connection keeps a buffer of the
    // D-Bus library to the end, which is none of the program's leaks.
    QTemporaryDir scratch;
    QFile suppressions(scratch.filePath(QStringLiteral("lsan.supp")));
    ASSERT_TRUE(suppressions.open(QIODevice::WriteOnly));
    suppressions.write("leak:libdbus-1.so\n");
    suppressions.close();
    env.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=") + suppressions.fileName());
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // This very program, whether or not it has made its application object yet.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    run.start(self, {QStringLiteral("--gtest_filter=") + filter});
    const bool finished = run.waitForFinished(180000);
    const std::string output = run.readAll().toStdString();
    if (screen.windowManager) {
        manager.terminate();
        manager.waitForFinished(10000);
    }
    server.terminate();
    server.waitForFinished(10000);
    ASSERT_TRUE(finished) << output;
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(run.exitCode(), 0) << output;
    const std::string passed = "[  PASSED  ] " + std::to_string(expectedPasses) + " test";
    EXPECT_NE(output.find(passed), std::string::npos) << output;
}

} // namespace xvfbtest
