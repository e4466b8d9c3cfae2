#include "app/main/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace korv {

namespace {

constexpr int kAnswerMilliseconds = 2000;
// What a second start writes: one line.
const QByteArray kRaise = QByteArrayLiteral("raise\n");

} // namespace

SingleInstance::SingleInstance(const QString& lockPath) : lockPath_(lockPath), lock_(lockPath) {
    // A lock left by a program that crashed belongs to no live process and is taken over;
    // a live one is never stale, however long it has run.
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    if (server_)
        server_->close();
}

QString SingleInstance::lockBeside(const QString& storeFile) {
    const QFileInfo store(storeFile);
    return store.absolutePath() + QLatin1Char('/') + store.completeBaseName() + QStringLiteral(".lock");
}

QString SingleInstance::serverName() const {
    const QByteArray key = QCryptographicHash::hash(QFileInfo(lockPath_).absoluteFilePath().toUtf8(),
                                                    QCryptographicHash::Sha1)
                               .toHex()
                               .left(16);
    return QStringLiteral("korvantix-%1-%2").arg(::getuid()).arg(QString::fromLatin1(key));
}

SingleInstance::Claim SingleInstance::claim() {
    QDir().mkpath(QFileInfo(lockPath_).absolutePath());
    if (lock_.tryLock(0)) {
        listen();
        return Claim::First;
    }
    // A folder the lock cannot be written to says nothing about another program: this one
    // runs, unguarded, rather than not at all.
    if (lock_.error() != QLockFile::LockFailedError)
        return Claim::First;
    return askTheRunningOne() ? Claim::Raised : Claim::NoAnswer;
}

void SingleInstance::listen() {
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock is ours: a socket file still there is a crashed program's.
    QLocalServer::removeServer(serverName());
    if (!server_->listen(serverName()))
        return;
    connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains(kRaise.trimmed()) && onRaiseRequested)
                    onRaiseRequested();
                socket->write("ok\n");
                socket->flush();
            });
        }
    });
}

bool SingleInstance::askTheRunningOne() {
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(kAnswerMilliseconds))
        return false;
    socket.write(kRaise);
    if (!socket.waitForBytesWritten(kAnswerMilliseconds))
        return false;
    const bool answered = socket.waitForReadyRead(kAnswerMilliseconds) && socket.readAll().startsWith("ok");
    socket.disconnectFromServer();
    return answered;
}

} // namespace korv
