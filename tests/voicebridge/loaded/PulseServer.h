#pragma once

// A private PulseAudio server for one test program: a null sink whose monitor, remapped into an
// ordinary source (Qt does not offer monitors as inputs), is the default input, so that a tone
// played into the sink is what a recording hears. It runs in a temporary folder with its own
// socket, runtime and configuration folders and no pid file, so that any number of test
// programs run side by side, each with a server of its own, and none touches the user's sound
// setup.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace korv::test {

class PulseServer {
public:
    static constexpr const char* Sink = "korvnull";

    ~PulseServer() { stop(); }

    // False, with the reason in why(), when no server could be started.
    bool start() {
        const QString daemon = QStandardPaths::findExecutable("pulseaudio");
        pactl_ = QStandardPaths::findExecutable("pactl");
        paplay_ = QStandardPaths::findExecutable("paplay");
        if (daemon.isEmpty() || pactl_.isEmpty() || paplay_.isEmpty())
            return fail("pulseaudio, pactl or paplay is not installed (Debian packages pulseaudio "
                        "and pulseaudio-utils)");
        if (!dir_.isValid())
            return fail("no temporary folder");
        // The socket's path must fit the 108 bytes of a Unix socket address.
        if (dir_.filePath("native").toUtf8().size() > 100)
            return fail("the temporary folder's path is too long for a socket: " + dir_.path());
        address_ = "unix:" + dir_.filePath("native");

        QFile script(dir_.filePath("server.pa"));
        if (!script.open(QIODevice::WriteOnly))
            return fail("cannot write the server script");
        script.write(QStringLiteral(
                         "load-module module-native-protocol-unix auth-anonymous=1 socket=%1\n"
                         "load-module module-null-sink sink_name=%2 rate=16000 channels=1\n"
                         "load-module module-remap-source master=%2.monitor "
                         "source_name=%2mic channels=1\n"
                         "set-default-sink %2\n"
                         "set-default-source %2mic\n")
                         .arg(dir_.filePath("native"), Sink)
                         .toUtf8());
        script.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* var : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            env.insert(var, dir_.path());
        // Whatever the machine's own sound setup points the server at stays out of it, so that
        // servers started side by side never share a folder or a socket.
        for (const char* var : {"PULSE_SERVER", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH",
                                "PULSE_CONFIG_PATH", "PULSE_COOKIE", "PULSE_CLIENTCONFIG"})
            env.remove(var);
        daemon_.setProcessEnvironment(env);
        daemon_.setStandardOutputFile(dir_.filePath("server.log"));
        daemon_.setStandardErrorFile(dir_.filePath("server.log"), QIODevice::Append);
        // A test program that dies never stops its server; the server then goes with it instead
        // of idling on forever.
        daemon_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        daemon_.start(daemon, {"-n", "--daemonize=no", "--exit-idle-time=-1",
                               "--use-pid-file=false", "--log-target=stderr", "-F",
                               script.fileName()});
        if (!daemon_.waitForStarted(5000))
            return fail("pulseaudio did not start: " + daemon_.errorString());

        QElapsedTimer waited;
        waited.start();
        // A loaded machine may take a while; only a server that never answers costs the wait.
        while (waited.elapsed() < 20000) {
            if (daemon_.state() != QProcess::Running)
                return fail("pulseaudio ended at once: " + log());
            if (pactl({"info"}))
                return true;
            QThread::msleep(100);
        }
        stop();
        return fail("pulseaudio did not answer: " + log());
    }

    void stop() {
        if (daemon_.state() == QProcess::NotRunning)
            return;
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000)) {
            daemon_.kill();
            daemon_.waitForFinished(5000);
        }
    }

    bool running() const { return daemon_.state() == QProcess::Running; }

    bool pactl(const QStringList& arguments, QByteArray* output = nullptr) const {
        QProcess tool;
        tool.start(pactl_, QStringList{"--server=" + address_} + arguments);
        const bool done = tool.waitForFinished(10000) &&
                          tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
        if (output)
            *output = tool.readAllStandardOutput();
        return done;
    }

    // True once something plays into the null sink: a player that has been started may still
    // be connecting, and what the monitor hears before that is silence.
    bool waitForPlayer(int milliseconds) const {
        QElapsedTimer waited;
        waited.start();
        do {
            QByteArray inputs;
            if (pactl({"list", "short", "sink-inputs"}, &inputs) && !inputs.trimmed().isEmpty())
                return true;
            QThread::msleep(20);
        } while (waited.elapsed() < milliseconds);
        return false;
    }

    // Plays a WAV file into the null sink; the caller owns the running player. A null sink
    // renders in blocks as long as the latency its inputs ask for, and a player's default is
    // two seconds: the monitor would then stay silent for seconds and hand the tone over in
    // bursts. A short latency keeps it flowing in real time.
    void play(QProcess& player, const QString& wavFile) const {
        player.start(paplay_, {"--server=" + address_, "--device=" + QString(Sink),
                               "--latency-msec=20", wavFile});
    }

    // Records what plays into the null sink, from its monitor, as raw 16-bit mono samples at
    // rate into a file, until the caller ends the recorder (terminate() lets it flush).
    void recordSink(QProcess& recorder, const QString& rawFile, int rate) const {
        recorder.setStandardOutputFile(rawFile);
        recorder.start(QStandardPaths::findExecutable("pacat"),
                       {"--server=" + address_, "--record", "--raw", "--device=" + QString(Sink) + ".monitor",
                        "--format=s16le", "--channels=1", QStringLiteral("--rate=%1").arg(rate),
                        "--latency-msec=20"});
    }

    const QString& address() const { return address_; }
    const QString& why() const { return why_; }

private:
    bool fail(const QString& why) {
        why_ = why;
        return false;
    }

    QString log() const {
        QFile file(dir_.filePath("server.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(2000))
                                              : QString();
    }

    QTemporaryDir dir_;
    QProcess daemon_;
    QString pactl_;
    QString paplay_;
    QString address_;
    QString why_;
};

} // namespace korv::test
