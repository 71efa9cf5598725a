#include "HeardOnsets.h"

#include <algorithm>
#include <cmath>

namespace {

// The start of a clip is enough to tell one digit from another and to place it to a sample: 50 ms.
QList<qint16> Head(const QList<qint16>& clip, int sampleRate) {
    return clip.first(std::min<qsizetype>(clip.size(), sampleRate / 20));
}

double Likeness(const QList<qint16>& recording, const QList<qint16>& clip, qint64 at) {
    double dot = 0, heard = 0, own = 0;
    for (qsizetype k = 0; k < clip.size(); ++k) {
        const double a = recording[at + k], b = clip[k];
        dot += a * b;
        heard += a * a;
        own += b * b;
    }
    return heard > 0 && own > 0 ? dot / std::sqrt(heard * own) : 0;
}

} // namespace

TClipMatch FindClip(const QList<qint16>& recording, const QList<qint16>& clip, qint64 from, qint64 to) {
    TClipMatch best;
    from = std::max<qint64>(from, 0);
    to = std::min<qint64>(to, recording.size() - clip.size());
    for (qint64 at = from; at <= to; ++at)
        if (const double likeness = Likeness(recording, clip, at); best.At < 0 || likeness > best.Likeness)
            best = {at, likeness};
    return best;
}

QList<TDigitOnset> DigitOnsets(const QList<qint16>& recording, const TDigitVoice& voice, QStringView digits,
                               int intervalMs, int searchMs, int slackMs) {
    QList<TDigitOnset> onsets;
    const int rate = voice.SampleRate;
    const qint64 slack = qint64(slackMs) * rate / 1000;
    qint64 first = -1;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const int digit = digits[i].digitValue();
        if (digit < 0) continue;
        const QList<qint16> own = Head(voice.Digits[digit], rate);
        TDigitOnset onset;
        if (first < 0) {
            // The first sound heard is the first digit: the clips start at their first loud sample.
            const qint64 searchEnd = std::min<qint64>(recording.size(), qint64(searchMs) * rate / 1000);
            qint64 loud = 0;
            while (loud < searchEnd && std::abs(int(recording[loud])) < kVoiceSilence)
                ++loud;
            if (loud == searchEnd) break;
            onset.Own = FindClip(recording, own, loud - slack, loud + slack);
            first = onset.Own.At;
        } else {
            const qint64 beat = first + DigitStart(int(i), intervalMs, rate);
            onset.Own = FindClip(recording, own, beat - slack, beat + slack);
        }
        if (onset.Own.At >= 0)
            for (int other = 0; other < 10; ++other) {
                const QList<qint16> clip = Head(voice.Digits[other], rate);
                if (other != digit && onset.Own.At + clip.size() <= recording.size())
                    onset.BestOther = std::max(onset.BestOther, Likeness(recording, clip, onset.Own.At));
            }
        onsets << onset;
    }
    return onsets;
}

QString DigitsOfStream(const QList<qint16>& played, const TDigitVoice& voice, int intervalMs) {
    const qint64 lead = StreamLead(voice.SampleRate);
    qint64 end = played.size();
    while (end > 0 && played[end - 1] == 0)
        --end;
    QString digits;
    for (int i = 0; lead + DigitStart(i, intervalMs, voice.SampleRate) < end; ++i) {
        const qint64 start = lead + DigitStart(i, intervalMs, voice.SampleRate);
        QChar said = u'?';
        for (int d = 0; d < 10; ++d) {
            const QList<qint16> head = Head(voice.Digits[d], voice.SampleRate);
            if (start + head.size() <= played.size() && played.mid(start, head.size()) == head)
                said = QChar(u'0' + d);
        }
        digits += said;
    }
    return digits;
}
