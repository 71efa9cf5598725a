#include "DrillSession.h"

#include <utility>

TDrillSession::TDrillSession(const TClock& clock, IDrillObserver* observer)
    : FClock(clock), FObserver(observer) {}

TDrillSession::~TDrillSession() = default;

void TDrillSession::Present(TDrill drill, const TDrillQuestion& question, bool asked) {
    const qint64 now = FClock.NowMs();
    if (FOpen) End(false, now);
    FQuestion = question;
    FQuestion.ShownAtMs = FClock.WallMs();
    FShownMs = now;
    FOpen = asked;
    FLastText.clear();
    FCandidate.clear();
    if (!asked) return;
    FRecord = TQuestionRecord();
    FRecord.Drill = drill;
    FRecord.Direction = question.Direction;
    FRecord.Key = question.Key;
    FRecord.ShownAtMs = FQuestion.ShownAtMs;
    FRecord.Image = question.Image;
}

TOutcome TDrillSession::Check(const QString& typed) {
    const bool right = IsRight(typed);
    if (FOpen && typed != FLastText) {
        const qint64 now = FClock.NowMs();
        if (!typed.isEmpty() && FRecord.MsToFirstKey < 0) FRecord.MsToFirstKey = now - FShownMs;
        const bool typedOn = typed.size() > FCandidate.size() && typed.startsWith(FCandidate);
        if (!FCandidate.isEmpty() && !typedOn) SettleCandidate();
        FCandidate.clear();
        const bool deleting = FLastText.size() > typed.size() && FLastText.startsWith(typed);
        if (!right && !typed.isEmpty() && !deleting) FCandidate = typed;
        FLastText = typed;
        if (right) End(true, now);
    }
    return right ? TOutcome::Right : TOutcome::NotYet;
}

void TDrillSession::ShowHint() {
    if (FOpen) FRecord.HintShown = true;
}

void TDrillSession::ShowAnswer() {
    if (FOpen) FRecord.AnswerShown = true;
}

void TDrillSession::Leave() {
    if (FOpen) End(false, FClock.NowMs());
}

void TDrillSession::SettleCandidate() {
    const QString confusion = Confusion(FCandidate);
    if (!confusion.isNull()) FRecord.Confusions.append(confusion);
    FCandidate.clear();
}

void TDrillSession::End(bool right, qint64 now) {
    // A wrong answer still in the box when the learner moves on was given in full.
    if (!FCandidate.isEmpty()) SettleCandidate();
    FOpen = false;
    if (right)
        FRecord.MsToRight = now - FShownMs;
    else
        FRecord.Unanswered = true;
    const TQuestionRecord record = std::exchange(FRecord, TQuestionRecord());
    if (FObserver) FObserver->QuestionEnded(record);
}
