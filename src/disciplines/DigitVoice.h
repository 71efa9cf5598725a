#pragma once

#include <QByteArray>
#include <QList>
#include <QStringView>

#include <array>

// The voice of the spoken numbers: the ten digits said in a Russian voice, made once with espeak-ng and
// kept in memory as 16-bit mono samples, each trimmed of the silence before and after it. The stream the
// learner hears is built from them by sample count, so that every digit starts exactly on its beat and no
// timer decides when it sounds.
struct TDigitVoice {
    int SampleRate = 0;
    std::array<QList<qint16>, 10> Digits;
};

// Below this a sample counts as silence: about −50 dB of full scale, under the breath noise of the voice.
// Each digit's clip is trimmed to its first and last sample that reaches it.
inline constexpr int kVoiceSilence = 100;

// Says the ten digits in espeak-ng's voice `voice` (through the module velmo-voice). Throws TVelmoError
// with a message for the learner when the module, espeak-ng or the voice cannot be found.
TDigitVoice SynthesiseDigits(const QByteArray& voice = QByteArrayLiteral("ru"));

// `samples` without the quiet at either end: the samples below `threshold` in size before the first and
// after the last that reaches it. Nothing is left of a sound that never reaches it.
QList<qint16> TrimSilence(const QList<qint16>& samples, int threshold);

// Where the digit at `index` (from 0) starts when the digits come one every `intervalMs`, in samples at
// `sampleRate`: counted from the start of the stream, so that the beat never drifts.
qint64 DigitStart(int index, int intervalMs, int sampleRate);

// The stream that says `digits` (characters '0'–'9'), one every `intervalMs`: each digit starts at its
// DigitStart, silence fills the time between, and a digit longer than its interval is cut where the next
// begins. It ends with the last digit's sound.
QList<qint16> SpokenStream(const TDigitVoice& voice, QStringView digits, int intervalMs);

// The stream as it is played: a moment of silence before the first digit, as a sound server may drop the
// first milliseconds of a new stream, and after the last, which is still on its way through the server
// when the device has taken all of it. The digits start at Lead + DigitStart.
struct TPlayedStream {
    QList<qint16> Samples;
    qint64 Lead = 0;
};
TPlayedStream StreamToPlay(const TDigitVoice& voice, QStringView digits, int intervalMs);
// The silence before the first digit of a played stream, in samples at `sampleRate`.
qint64 StreamLead(int sampleRate);
