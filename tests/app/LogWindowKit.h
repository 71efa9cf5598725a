// Shared by the tests of the answer log in the window layer: the message window answered and read, the
// records a drill reports and the attempts at dates the dates page keeps.
#pragma once

#include "DatesHistory.h"
#include "DisciplineScore.h"
#include "DrillOutcome.h"
#include "UnitMess.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextEdit>

// The program's message window, answering every message with Enter and keeping its text.
struct TMessages {
    TFormAlarm Alarm;
    QStringList Texts;
    TMessages() {
        FormAlarm = &Alarm;
        TFormAlarm::SetResponder([this](TFormAlarm& form) {
            Texts << form.Text();
            form.MemoOutKeyDown(Qt::Key_Return);
        });
    }
    ~TMessages() {
        TFormAlarm::SetResponder({});
        FormAlarm = nullptr;
    }
    TMessages(const TMessages&) = delete;
    TMessages& operator=(const TMessages&) = delete;
    // Lets every message already on its way arrive: the log posts them to the event loop.
    QStringList Settled() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return Texts;
    }
};

inline TQuestionRecord Record(TDrill drill, TDirection direction, const QString& key, qint64 shownAt,
                              qint64 think, qint64 right, bool hint = false, bool shown = false,
                              bool unanswered = false, const QStringList& confusions = {}) {
    TQuestionRecord r;
    r.Drill = drill;
    r.Direction = direction;
    r.Key = key;
    r.ShownAtMs = shownAt;
    r.MsToFirstKey = think;
    r.MsToRight = right;
    r.HintShown = hint;
    r.AnswerShown = shown;
    r.Unanswered = unanswered;
    r.Confusions = confusions;
    return r;
}

// An attempt at `count` dates that came up at `shownAt` and were memorised for `memorisingMs`, scored as
// the dates page scores it: the years 1500, 1501, … recalled last first, the first `wrong` of the recall
// a year off, the next `blank` left empty and the rest right.
inline TDatesRecord DatesAttempt(qint64 shownAt, int count, int wrong, int blank, qint64 memorisingMs) {
    TDatesRecord r;
    r.StartedAtMs = shownAt;
    r.MemorisingMs = memorisingMs;
    r.RecallMs = 60000;
    for (int i = 0; i < count; ++i) {
        r.Years << 1500 + i;
        r.Events << QStringLiteral("Событие %1").arg(i + 1);
        r.Order.prepend(i);
    }
    QList<int> recalled;
    for (int i = 0; i < count; ++i) {
        const int year = r.Years[r.Order[i]];
        recalled << year;
        r.Typed << (i < wrong           ? std::optional(year + 1)
                    : i < wrong + blank ? std::nullopt
                                        : std::optional(year));
    }
    const TDatesResult result = ScoreDates(recalled, r.Typed);
    r.Right = result.Right;
    r.Wrong = result.Wrong;
    r.HalfPoints = result.HalfPoints;
    return r;
}

Q_DECLARE_METATYPE(TQuestionRecord)
