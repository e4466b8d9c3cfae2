#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace korv::test {

// The one application object of a test program, made on first use, with a name of its own and
// a home folder of its own, so that nothing a test saves lands in the user's settings or
// documents.
inline QApplication& qtApp() {
    static QTemporaryDir home;
    static const bool homed = [] {
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
        QDir(home.path()).mkpath(QStringLiteral("Documents"));
        return true;
    }();
    (void)homed;
    static int argc = 1;
    static char name[] = "korvantix-window-test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    static const bool named = [] {
        QCoreApplication::setOrganizationName(QStringLiteral("KorvantixTests"));
        QCoreApplication::setApplicationName(QStringLiteral("WindowTest"));
        return true;
    }();
    (void)named;
    return app;
}

} // namespace korv::test
