#pragma once

#include "Clock.h"
#include "DrillOutcome.h"

#include <QString>

// What both drills share once a question is on screen: checking each change of the answer box, and
// keeping the record of the question until it ends, so that every question asked reaches the observer
// exactly once. The drills themselves say how a question is drawn and what answers it.
class TDrillSession {
public:
    TDrillSession(const TDrillSession&) = delete;
    TDrillSession& operator=(const TDrillSession&) = delete;
    // A question still open when the session goes is not reported: the observer may already be gone.
    virtual ~TDrillSession();

    // May be null: the drill then runs the same, only unobserved.
    void SetObserver(IDrillObserver* observer) { FObserver = observer; }

    // The question on screen, also after it ended, until the next one is drawn.
    const TDrillQuestion& Question() const { return FQuestion; }
    // A question is waiting for its answer.
    bool Open() const { return FOpen; }

    // One change of the answer box. Right ends the question (the caller draws the next one); the answer
    // is judged by the drill's own rule even when the question has ended, as the page is still showing it.
    // For the record, a wrong answer the learner stops at is complete: it counts as a confusion when it is
    // another item's right answer and the learner then changed it other than by typing on (Backspace,
    // another text put in its place) or moved on with it still in the box. A text on the way to a longer
    // one, or passed while deleting, is not an answer.
    TOutcome Check(const QString& typed);

    // The learner saw the hint or the answer of the open question.
    void ShowHint();
    void ShowAnswer();

    // The learner left the drill: the open question ends unanswered. It stays as the question on screen.
    void Leave();

protected:
    TDrillSession(const TClock& clock, IDrillObserver* observer);

    // Puts a new question on screen; the open one, if any, ends unanswered first. A question that is not
    // asked (an image draw that found no line) opens no record.
    void Present(TDrill drill, const TDrillQuestion& question, bool asked);

    // The drill's own check of the whole answer box.
    virtual bool IsRight(const QString& typed) const = 0;
    // For a wrong answer: the answer as the check compared it when it is another item's right answer,
    // else a null string.
    virtual QString Confusion(const QString& typed) const = 0;

private:
    void End(bool right, qint64 now);
    void SettleCandidate();

    const TClock& FClock;
    IDrillObserver* FObserver;
    TDrillQuestion FQuestion;
    bool FOpen = false;
    // The steady reading when the question came up, which the record's durations count from.
    qint64 FShownMs = 0;
    TQuestionRecord FRecord;
    // The answer box as the last check saw it, and the wrong answer that may turn out complete.
    QString FLastText;
    QString FCandidate;
};
