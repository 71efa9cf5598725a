// Shared by the tests of what the log keeps beside the answers: attempts at long numbers and sprint rounds,
// made as a learner makes them.
#pragma once

#include "NumberAttempt.h"
#include "Sprint.h"

#include <QList>

struct TRun {
    int Digits = 40;
    int Grouping = 2;
    qint64 LimitMs = 0;
    qint64 MemorisingMs = 60000;
    qint64 RecallMs = 30000;
    // Recalled up to here, with these digits typed wrong.
    int TypedTo = -1;
    QList<int> Wrong;
    // The practice journey walked; empty for none.
    QString Journey;
};

inline TRun Run(int digits, int grouping, qint64 limitMs = 0, qint64 memorisingMs = 60000,
                qint64 recallMs = 30000, int typedTo = -1, const QList<int>& wrong = {}) {
    TRun run;
    run.Digits = digits;
    run.Grouping = grouping;
    run.LimitMs = limitMs;
    run.MemorisingMs = memorisingMs;
    run.RecallMs = recallMs;
    run.TypedTo = typedTo;
    run.Wrong = wrong;
    return run;
}

// An attempt as a learner makes it, on `clock`, which goes on from where the last attempt left it.
inline TNumberAttempt Finished(TFakeClock& clock, const TRun& run, quint64 seed = 1) {
    TRandom random;
    random.Seed(seed);
    TNumberAttempt attempt({run.Digits, run.Grouping, run.LimitMs}, random, clock);
    attempt.SetJourney(run.Journey);
    clock.Advance(run.MemorisingMs);
    attempt.EndMemorising();
    clock.Advance(run.RecallMs);
    QString typed = attempt.Number();
    for (int i = run.TypedTo < 0 ? run.Digits : run.TypedTo; i < run.Digits; ++i)
        typed[i] = kBlank;
    for (int i : run.Wrong)
        typed[i] = QChar(u'0' + (typed[i].digitValue() + 1) % 10);
    attempt.EndRecall(typed);
    clock.Advance(1000);
    return attempt;
}

// A sprint of `drill` over lo..hi started at `at`, with `right` right answers of two more asked.
inline TSprint Round(TLogDrill drill, int lo, int hi, int right, qint64 at) {
    TSprint s;
    s.Drill = drill;
    s.Lo = lo;
    s.Hi = hi;
    s.StartedAtMs = at;
    s.Asked = right + 2;
    s.Right = right;
    return s;
}
