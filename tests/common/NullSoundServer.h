#pragma once

// A PulseAudio server of the caller's own, on a socket in a folder of its own, whose one sink plays into
// nothing at a given rate; its monitor records what was played there, sample for sample. The process finds
// it as any PulseAudio client does, through PULSE_SERVER, so it must be started before the first sound.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TNullSoundServer {
public:
    static constexpr const char* kSink = "velmo_null";

    // Empty when the server runs; otherwise why not.
    QString Start(int sampleRate) {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (server.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
            return QStringLiteral("PulseAudio is not installed");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), FDir.path());
        env.insert(QStringLiteral("HOME"), FDir.path());
        FServer.setProcessEnvironment(env);
        FServer.setProcessChannelMode(QProcess::MergedChannels);
        const QString socket = FDir.filePath(QStringLiteral("native"));
        FServer.start(
            server,
            {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
             QStringLiteral("--disable-shm=yes"), QStringLiteral("--use-pid-file=no"), QStringLiteral("-F"),
             QStringLiteral("/dev/null"),
             QStringLiteral("--load=module-null-sink sink_name=%1 rate=%2 channels=1")
                 .arg(QLatin1String(kSink))
                 .arg(sampleRate),
             QStringLiteral("--load=module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket)});
        if (!FServer.waitForStarted() || !QTest::qWaitFor([&] { return QFile::exists(socket); }, 15000))
            return QStringLiteral("PulseAudio did not start: ") + QString::fromLocal8Bit(FServer.readAll());
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        return {};
    }

    ~TNullSoundServer() {
        if (FServer.state() == QProcess::NotRunning) return;
        FServer.terminate();
        if (!FServer.waitForFinished(5000)) FServer.kill();
    }

    // Records the sink's monitor while it lives.
    class TRecorder {
    public:
        // False when the recorder did not start or gave nothing in ten seconds (the monitor of a null sink
        // gives silence until something plays).
        bool Start(int sampleRate) {
            FProcess.start(QStringLiteral("parec"),
                           {QStringLiteral("--device=%1.monitor").arg(QLatin1String(kSink)),
                            QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                            QStringLiteral("--channels=1"), QStringLiteral("--rate=%1").arg(sampleRate),
                            QStringLiteral("--latency-msec=20")});
            return FProcess.waitForStarted() &&
                   QTest::qWaitFor([&] { return FProcess.bytesAvailable() > 0; }, 10000);
        }
        // What was recorded, once the recorder is stopped.
        QList<qint16> Stop() {
            FProcess.terminate();
            FProcess.waitForFinished(5000);
            const QByteArray bytes = FProcess.readAll();
            const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
            return QList<qint16>(samples, samples + bytes.size() / 2);
        }

    private:
        QProcess FProcess;
    };

private:
    QTemporaryDir FDir;
    QProcess FServer;
};
