#include "DigitVoice.h"

#include "ModuleApi.h"
#include "Modules.h"
#include "VelmoError.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// The silence around a played stream (StreamToPlay): enough for a sound server's start and its buffers.
constexpr int kLeadMs = 50;
constexpr int kTailMs = 300;

void Take(void* context, int digit, const short* samples, int count) {
    auto& said = *static_cast<std::array<QList<qint16>, 10>*>(context);
    if (digit >= 0 && digit < 10) said[digit].append(QList<qint16>(samples, samples + count));
}

} // namespace

TDigitVoice SynthesiseDigits(const QByteArray& voice) {
    // espeak-ng lives in a module of its own (Modules.h), opened the first time the digits are wanted.
    const auto say = ModuleFunction<TVelmoSayDigits>("velmo-voice", "VelmoSayDigits");
    std::array<QList<qint16>, 10> said;
    TDigitVoice result;
    result.SampleRate = say(voice.constData(), Take, &said);
    if (result.SampleRate == 0)
        throw TVelmoError(QStringLiteral("Не удалось запустить синтезатор речи espeak-ng: числа на слух "
                                         "недоступны."));
    if (result.SampleRate == -1)
        throw TVelmoError(QStringLiteral("У синтезатора речи espeak-ng нет голоса «%1»: числа на слух "
                                         "недоступны.")
                              .arg(QString::fromLatin1(voice)));
    if (result.SampleRate < 0)
        throw TVelmoError(
            QStringLiteral("Синтезатор речи espeak-ng не произнёс цифру %1.").arg(-2 - result.SampleRate));
    for (int digit = 0; digit < 10; ++digit) {
        result.Digits[digit] = TrimSilence(said[digit], kVoiceSilence);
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
    played.Lead = StreamLead(voice.SampleRate);
    played.Samples = QList<qint16>(played.Lead, 0);
    played.Samples.append(SpokenStream(voice, digits, intervalMs));
    played.Samples.resize(played.Samples.size() + qint64(kTailMs) * voice.SampleRate / 1000, 0);
    return played;
}

qint64 StreamLead(int sampleRate) {
    return qint64(kLeadMs) * sampleRate / 1000;
}
