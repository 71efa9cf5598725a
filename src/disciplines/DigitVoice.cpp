#include "DigitVoice.h"

#include "VelmoError.h"

#include <espeak-ng/speak_lib.h>

#include <QString>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace {

// The silence around a played stream (StreamToPlay): enough for a sound server's start and its buffers.
constexpr int kLeadMs = 50;
constexpr int kTailMs = 300;

// Below this a sample counts as silence: about −50 dB of full scale, under the breath noise of the voice.
constexpr int kSilence = 100;

// espeak-ng keeps one synthesiser for the whole process; it is set up once and used under this lock.
std::mutex gSpeakLock;
QList<qint16>* gSink = nullptr;

int Collect(short* samples, int count, espeak_EVENT*) {
    if (gSink && samples) gSink->append(QList<qint16>(samples, samples + count));
    return 0; // go on
}

int SampleRate() {
    static const int rate = [] {
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (r > 0) espeak_SetSynthCallback(Collect);
        return r;
    }();
    return rate;
}

} // namespace

TDigitVoice SynthesiseDigits(const QByteArray& voice) {
    const std::lock_guard lock(gSpeakLock);
    TDigitVoice result;
    result.SampleRate = SampleRate();
    if (result.SampleRate <= 0)
        throw TVelmoError(QStringLiteral("Не удалось запустить синтезатор речи espeak-ng: числа на слух "
                                         "недоступны."));
    if (espeak_SetVoiceByName(voice.constData()) != EE_OK)
        throw TVelmoError(QStringLiteral("У синтезатора речи espeak-ng нет голоса «%1»: числа на слух "
                                         "недоступны.")
                              .arg(QString::fromLatin1(voice)));
    for (int digit = 0; digit < 10; ++digit) {
        QList<qint16> samples;
        gSink = &samples;
        const char text[2] = {char('0' + digit), '\0'};
        const espeak_ERROR said =
            espeak_Synth(text, sizeof text, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
        gSink = nullptr;
        if (said != EE_OK)
            throw TVelmoError(QStringLiteral("Синтезатор речи espeak-ng не произнёс цифру %1.").arg(digit));
        result.Digits[digit] = TrimSilence(samples, kSilence);
        if (result.Digits[digit].isEmpty())
            throw TVelmoError(QStringLiteral("Синтезатор речи espeak-ng не произнёс цифру %1.").arg(digit));
    }
    return result;
}

QList<qint16> TrimSilence(const QList<qint16>& samples, int threshold) {
    const auto loud = [threshold](qint16 s) { return std::abs(int(s)) >= threshold; };
    const auto first = std::find_if(samples.cbegin(), samples.cend(), loud);
    if (first == samples.cend()) return {};
    const auto last = std::find_if(samples.crbegin(), samples.crend(), loud).base();
    return QList<qint16>(first, last);
}

qint64 DigitStart(int index, int intervalMs, int sampleRate) {
    return qint64(index) * intervalMs * sampleRate / 1000;
}

QList<qint16> SpokenStream(const TDigitVoice& voice, QStringView digits, int intervalMs) {
    QList<qint16> stream;
    for (int i = 0; i < digits.size(); ++i) {
        const int digit = digits[i].digitValue();
        if (digit < 0) continue;
        const qint64 start = DigitStart(i, intervalMs, voice.SampleRate);
        const qint64 next = DigitStart(i + 1, intervalMs, voice.SampleRate);
        const QList<qint16>& sound = voice.Digits[digit];
        const qint64 length = std::min<qint64>(sound.size(), next - start);
        stream.resize(start, 0);
        stream.append(sound.first(length));
    }
    return stream;
}

TPlayedStream StreamToPlay(const TDigitVoice& voice, QStringView digits, int intervalMs) {
    TPlayedStream played;
    played.Lead = qint64(kLeadMs) * voice.SampleRate / 1000;
    played.Samples = QList<qint16>(played.Lead, 0);
    played.Samples.append(SpokenStream(voice, digits, intervalMs));
    played.Samples.resize(played.Samples.size() + qint64(kTailMs) * voice.SampleRate / 1000, 0);
    return played;
}
