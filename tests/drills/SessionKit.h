// What the drill-session tests share: an observer that keeps every record, and keystrokes on a clock.
#pragma once

#include "Clock.h"
#include "DrillSession.h"

#include <QList>
#include <QStringList>

// The time of day (2025-12-06, UTC) when the question comes up.
inline constexpr qint64 kWallShownAt = 1765000000000;

struct TRecorder : IDrillObserver {
    QList<TQuestionRecord> Records;
    void QuestionEnded(const TQuestionRecord& record) override { Records.append(record); }
};

// Each step is "ms:text": the clock moves on ms, then the answer box holds text and is checked. The
// outcome of the last step.
inline TOutcome TypeSteps(TDrillSession& session, TFakeClock& clock, const QStringList& steps) {
    TOutcome outcome = TOutcome::NotYet;
    for (const QString& step : steps) {
        const qsizetype colon = step.indexOf(u':');
        clock.Advance(step.first(colon).toLongLong());
        outcome = session.Check(step.sliced(colon + 1));
    }
    return outcome;
}

// Draws with `next` until the question on screen is `text`; false when it never came. The questions
// passed over are left unanswered, so the observer, if any, is emptied before returning.
template <class TNext>
bool DrawUntil(TDrillSession& session, TNext next, const QString& text, TRecorder* recorder = nullptr) {
    for (int i = 0; i < 100000; ++i) {
        next();
        if (session.Question().Text == text) {
            if (recorder) recorder->Records.clear();
            return true;
        }
    }
    return false;
}
