// The voice of the spoken numbers, checked on the samples the program makes (no sound card needed): each
// digit said by espeak-ng's Russian voice and trimmed, and the stream built by sample count so that every
// digit starts exactly on its beat.
#include "DigitVoice.h"
#include "VelmoError.h"

#include <QTest>

#include <algorithm>

namespace {

// A voice whose digit d is d + 1 samples of value 1000 + d, so that the stream shows which digit sounds
// where and for how long.
TDigitVoice CountingVoice(int rate) {
    TDigitVoice voice;
    voice.SampleRate = rate;
    for (int d = 0; d < 10; ++d)
        voice.Digits[d] = QList<qint16>(d + 1, qint16(1000 + d));
    return voice;
}

} // namespace

class TestDigitVoice : public QObject {
    Q_OBJECT

private slots:
    void trimSilence_data() {
        QTest::addColumn<QList<qint16>>("samples");
        QTest::addColumn<QList<qint16>>("trimmed");
        QTest::newRow("quiet at both ends")
            << QList<qint16>{0, 5, -99, 300, -20, 400, 50, 0} << QList<qint16>{300, -20, 400};
        QTest::newRow("loud from the start") << QList<qint16>{-100, 0, 0} << QList<qint16>{-100};
        QTest::newRow("never loud") << QList<qint16>{0, 99, -99} << QList<qint16>{};
        QTest::newRow("nothing") << QList<qint16>{} << QList<qint16>{};
    }
    void trimSilence() {
        QFETCH(QList<qint16>, samples);
        QFETCH(QList<qint16>, trimmed);
        QCOMPARE(TrimSilence(samples, 100), trimmed);
    }

    // Each digit starts at its beat exactly, counted from the start: at 22 050 samples a second, half a
    // second is 11 025 samples and the 1000th beat of a second falls at 22 050 000, not a sample off.
    void digitsStartOnTheBeat_data() {
        QTest::addColumn<int>("intervalMs");
        QTest::newRow("one a second") << 1000;
        QTest::newRow("two a second") << 500;
        QTest::newRow("one in two seconds") << 2000;
    }
    void digitsStartOnTheBeat() {
        QFETCH(int, intervalMs);
        const TDigitVoice voice = CountingVoice(22050);
        const QString digits = u"3141592653"_qs;
        const QList<qint16> stream = SpokenStream(voice, digits, intervalMs);
        for (int i = 0; i < digits.size(); ++i) {
            const qint64 start = DigitStart(i, intervalMs, 22050);
            QCOMPARE(start, qint64(i) * 22050 * intervalMs / 1000);
            const int d = digits[i].digitValue();
            for (int k = 0; k <= d; ++k)
                QCOMPARE(stream[start + k], qint16(1000 + d));
            // Silence until the next digit.
            if (i + 1 < digits.size()) QCOMPARE(stream[start + d + 1], qint16(0));
        }
        QCOMPARE(stream.size(), DigitStart(9, intervalMs, 22050) + 4);
        QCOMPARE(DigitStart(1000, 1000, 22050), qint64(22050000));
        QCOMPARE(DigitStart(3, 500, 22050), qint64(33075));
    }

    // A digit longer than its interval is cut where the next begins.
    void aLongDigitIsCutAtTheNextBeat() {
        const TDigitVoice voice = CountingVoice(8); // 8 samples a second: a beat of 500 ms is 4 samples
        const QList<qint16> stream = SpokenStream(voice, u"91"_qs, 500);
        QCOMPARE(stream, (QList<qint16>{1009, 1009, 1009, 1009, 1001, 1001}));
    }

    // The played stream is the spoken one between silences: a lead-in a sound server may clip, and a tail
    // for its buffers.
    void playedStreamHasSilenceAround() {
        const TDigitVoice voice = CountingVoice(22050);
        const TPlayedStream played = StreamToPlay(voice, u"271"_qs, 500);
        const QList<qint16> spoken = SpokenStream(voice, u"271"_qs, 500);
        QVERIFY(played.Lead >= 22050 / 20);
        QCOMPARE(played.Samples.mid(played.Lead, spoken.size()), spoken);
        const auto silent = [](const QList<qint16>& part) {
            return std::all_of(part.cbegin(), part.cend(), [](qint16 s) { return s == 0; });
        };
        QVERIFY(silent(played.Samples.first(played.Lead)));
        const QList<qint16> tail = played.Samples.mid(played.Lead + spoken.size());
        QVERIFY(tail.size() >= 22050 / 10 && silent(tail));
    }

    // The digits as espeak-ng's Russian voice says them: each one sound, trimmed, shorter than a second and
    // different from the others.
    void russianVoiceSaysEveryDigit() {
        const TDigitVoice voice = SynthesiseDigits();
        QVERIFY(voice.SampleRate >= 8000);
        for (int d = 0; d < 10; ++d) {
            const QList<qint16>& sound = voice.Digits[d];
            QVERIFY2(sound.size() > voice.SampleRate / 20, qPrintable(QString::number(d)));
            QVERIFY2(sound.size() < voice.SampleRate, qPrintable(QString::number(d)));
            QVERIFY(std::abs(int(sound.first())) >= 100 && std::abs(int(sound.last())) >= 100);
            for (int e = 0; e < d; ++e)
                QVERIFY(sound != voice.Digits[e]);
        }
    }

    void unknownVoiceIsSaid() { QVERIFY_THROWS_EXCEPTION(TVelmoError, SynthesiseDigits("no-such-voice")); }
};

QTEST_MAIN(TestDigitVoice)
#include "tst_digitvoice.moc"
