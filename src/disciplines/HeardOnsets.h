#pragma once

#include "DigitVoice.h"

#include <QList>
#include <QString>
#include <QStringView>

// Where the digits of a spoken stream are heard in a recording of what a sound device played: the check
// that the stream came out on its beats, for the tests and the benchmark that record a real output.

struct TClipMatch {
    // The sample of the recording where the clip fits best; -1 for none.
    qint64 At = -1;
    // How well it fits there: the normalised correlation, 1 for the very samples, scaled or not.
    double Likeness = 0;
};

// Where `clip` fits `recording` best, starting at a sample from `from` to `to` (both included).
TClipMatch FindClip(const QList<qint16>& recording, const QList<qint16>& clip, qint64 from, qint64 to);

// The onset of each of `digits` in a recording of SpokenStream(voice, digits, intervalMs) at the voice's
// rate: the first digit looked for around the first sound of the first `searchMs`, each later one within
// `slackMs` of its beat counted from the first one's onset, with its own clip; and the best any other
// digit's clip does at that onset, to show that the clip heard is the right one. None when nothing is
// heard in the first `searchMs`.
struct TDigitOnset {
    TClipMatch Own;
    double BestOther = 0;
};
QList<TDigitOnset> DigitOnsets(const QList<qint16>& recording, const TDigitVoice& voice, QStringView digits,
                               int intervalMs, int searchMs = 3000, int slackMs = 50);

// The digits a stream made by StreamToPlay says, told by the clip that starts on each beat after its
// lead-in: the first 50 ms of a clip of `voice`, sample for sample ('?' where none starts there). It ends
// where the sound does.
QString DigitsOfStream(const QList<qint16>& played, const TDigitVoice& voice, int intervalMs);
