// The spoken numbers played through the real sound output, on a sound server of the test's own whose only
// sink plays into nothing: what the server's monitor of that sink records has each digit's clip starting
// on its beat to the millisecond, counted from the first, in the order said. Skipped where PulseAudio or
// its recorder is not installed.
#include "DigitVoice.h"
#include "HeardOnsets.h"
#include "NullSoundServer.h"
#include "SoundOut.h"

#include <QSignalSpy>
#include <QTest>

class TestSpokenSink : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Voice = SynthesiseDigits();
        // At the voice's own rate, so that what is recorded is what was played, sample for sample.
        if (const QString why = Server.Start(Voice.SampleRate); !why.isEmpty()) QSKIP(qPrintable(why));
    }

    void onsetsOnTheBeat_data() {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("intervalMs");
        QTest::newRow("one a second") << u"31415926"_qs << 1000;
        QTest::newRow("two a second") << u"2718281828"_qs << 500;
    }
    void onsetsOnTheBeat() {
        QFETCH(QString, digits);
        QFETCH(int, intervalMs);
        TNullSoundServer::TRecorder recorder;
        QVERIFY(recorder.Start(Voice.SampleRate));
        std::unique_ptr<TSoundOut> out = MakeSoundOut();
        QSignalSpy finished(out.get(), &TSoundOut::Finished);
        out->Play(StreamToPlay(Voice, digits, intervalMs).Samples, Voice.SampleRate);
        QVERIFY(finished.wait(intervalMs * int(digits.size()) + 10000));
        QVERIFY(out->PlayedSamples() >= DigitStart(int(digits.size()) - 1, intervalMs, Voice.SampleRate));
        // What the sink took last is still on its way through the server.
        QTest::qWait(500);
        const QList<qint16> recording = recorder.Stop();

        const QList<TDigitOnset> onsets = DigitOnsets(recording, Voice, digits, intervalMs);
        QCOMPARE(onsets.size(), digits.size());
        const qint64 first = onsets[0].Own.At;
        const qint64 millisecond = Voice.SampleRate / 1000;
        for (int i = 0; i < onsets.size(); ++i) {
            const QString where = QStringLiteral("digit %1 (%2)").arg(i + 1).arg(digits[i]);
            QVERIFY2(onsets[i].Own.Likeness > 0.95, qPrintable(where));
            QVERIFY2(onsets[i].Own.Likeness > onsets[i].BestOther + 0.05, qPrintable(where));
            const qint64 off = onsets[i].Own.At - (first + DigitStart(i, intervalMs, Voice.SampleRate));
            QVERIFY2(std::abs(off) <= millisecond,
                     qPrintable(where + QStringLiteral(": %1 samples off").arg(off)));
        }
    }

private:
    TDigitVoice Voice;
    TNullSoundServer Server;
};

QTEST_MAIN(TestSpokenSink)
#include "tst_spokensink.moc"
