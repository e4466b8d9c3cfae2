#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

namespace korv {

// One program per user: a lock file beside the remembered settings, and a local socket on
// which the running program hears a second start ask it to come to the front, so that two
// programs never fight over the receiver's port and the settings file.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        First,     // this program runs; the lock is held until it ends
        Raised,    // another one runs and was asked to come forward
        NoAnswer,  // another one holds the lock but did not answer
    };

    // lockPath: the lock file; the socket's name is made from it, so that another user's or
    // another store's program is never asked.
    explicit SingleInstance(const QString& lockPath);
    ~SingleInstance() override;

    // The lock beside a store file ("Korvantix.conf" gives "Korvantix.lock").
    static QString lockBeside(const QString& storeFile);

    Claim claim();
    const QString& lockPath() const { return lockPath_; }
    QString serverName() const;

    // The first program, when a second start asks it to come forward.
    std::function<void()> onRaiseRequested;

private:
    void listen();
    bool askTheRunningOne();

    QString lockPath_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace korv
