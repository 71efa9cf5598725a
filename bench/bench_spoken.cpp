// What the learner waits for on the page of spoken numbers, through the real window and the real sound
// output: from «Начать» to the first digit's first sample handed to the sound device, the first time in a
// run (the voice is made then) and after it; and where the digits of a spoken stream land in what the
// device played, measured on a sound server of the benchmark's own with a null sink and its monitor, where
// PulseAudio is installed and no other server is named in PULSE_SERVER.
//
// Usage: bench_spoken <data folder> [runs]   (default 9). Prints one line per figure: name, value, unit.

#include "DigitVoice.h"
#include "FreshRuns.h"
#include "HeardOnsets.h"
#include "NullSoundServer.h"
#include "Settings.h"
#include "SoundOut.h"
#include "SpokenListening.h"
#include "Startup.h"
#include "TrainingLog.h"
#include "UnitMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The device's own output, noting when the first digit's first sample has been handed to it.
class TTimedOut : public TSoundOut {
public:
    TTimedOut(QElapsedTimer& clock, qint64& firstMs)
        : FOut(MakeDeviceSoundOut()), FClock(clock), FFirstMs(firstMs) {
        connect(FOut.get(), &TSoundOut::Finished, this, &TSoundOut::Finished);
        FPoll.setTimerType(Qt::PreciseTimer);
        FPoll.setInterval(1);
        connect(&FPoll, &QTimer::timeout, this, [this] {
            if (FOut->PlayedSamples() > FLead) {
                FFirstMs = FClock.elapsed();
                FPoll.stop();
            }
        });
    }
    void Play(const QList<qint16>& samples, int sampleRate) override {
        FLead = StreamLead(sampleRate);
        FOut->Play(samples, sampleRate);
        FPoll.start();
    }
    qint64 PlayedSamples() const override { return FOut->PlayedSamples(); }
    void Stop() override {
        FPoll.stop();
        FOut->Stop();
    }

private:
    std::unique_ptr<TSoundOut> FOut;
    QElapsedTimer& FClock;
    qint64& FFirstMs;
    QTimer FPoll;
    qint64 FLead = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_spoken <data folder> [runs]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    const QString data = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir work;
    for (const char* table : {"99.txt", "999.txt"})
        QFile::copy(data + u'/' + QLatin1String(table), work.filePath(QLatin1String(table)));
    QDir::setCurrent(work.path());
    SetSettingsFile(work.filePath(QStringLiteral("velmo.ini")));
    SetWindowsKeepLog(false);
    // The server must be named before the first sound; the voice's rate is espeak-ng's, 22 050.
    TNullSoundServer server;
    bool ownServer = false;
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        if (const QString why = server.Start(22050); why.isEmpty())
            ownServer = true;
        else
            std::printf("# no sound server of its own: %s\n", qPrintable(why));
    }
    QApplication app(argc, argv);
    CreateForms();
    FormMain->show();
    FormMain->findChild<QAction*>(QStringLiteral("iSpoken"))->trigger();
    auto* page = FormMain->findChild<QWidget*>(QStringLiteral("Spoken"));
    page->findChild<QComboBox*>(QStringLiteral("SpokenCBDigits"))->lineEdit()->setText(QStringLiteral("10"));
    auto* start = page->findChild<QToolButton*>(QStringLiteral("SpokenBtnStart"));

    QElapsedTimer clock;
    qint64 firstMs = -1;
    SetSoundOutMaker([&] { return std::make_unique<TTimedOut>(clock, firstMs); });
    std::vector<double> later;
    double first = -1;
    for (int run = 0; run <= runs; ++run) {
        firstMs = -1;
        clock.start();
        start->click();
        QElapsedTimer waited;
        waited.start();
        while (firstMs < 0 && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (firstMs < 0) {
            std::printf("# no digit reached the sound device (no device, or no voice)\n");
            break;
        }
        if (run == 0)
            first = double(firstMs);
        else
            later.push_back(double(firstMs));
        // Esc ends the attempt, back to the set-up.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(page, &esc);
    }
    SetSoundOutMaker({});
    if (first >= 0) {
        std::printf("spoken_start_to_first_digit_first %.1f ms\n", first);
        std::printf("spoken_start_to_first_digit %.1f ms\n", Median(later));
    }

    if (ownServer) {
        const TDigitVoice& voice = SpokenVoice();
        const QString digits = QStringLiteral("3141592653");
        TNullSoundServer::TRecorder recorder;
        if (recorder.Start(voice.SampleRate)) {
            std::unique_ptr<TSoundOut> out = MakeDeviceSoundOut();
            QSignalSpy finished(out.get(), &TSoundOut::Finished);
            out->Play(StreamToPlay(voice, digits, 1000).Samples, voice.SampleRate);
            finished.wait(20000);
            QTest::qWait(500);
            const QList<TDigitOnset> onsets = DigitOnsets(recorder.Stop(), voice, digits, 1000);
            double worstMs = 0, leastLike = 1;
            for (int i = 0; i < onsets.size(); ++i) {
                const qint64 off =
                    onsets[i].Own.At - (onsets[0].Own.At + DigitStart(i, 1000, voice.SampleRate));
                worstMs = std::max(worstMs, std::abs(double(off)) * 1000 / voice.SampleRate);
                leastLike = std::min(leastLike, onsets[i].Own.Likeness);
            }
            std::printf("spoken_onsets_heard %lld of %lld\n", (long long)onsets.size(),
                        (long long)digits.size());
            std::printf("spoken_onset_worst_offset %.3f ms\n", worstMs);
            std::printf("spoken_onset_least_likeness %.4f\n", leastLike);
        }
    }
    DestroyForms();
    return 0;
}
