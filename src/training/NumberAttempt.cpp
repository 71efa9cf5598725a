/*
 * Takes one number attempt through its phases, Memorising, Recalling and Done, and scores it.
 * EndMemorising or EndListening must come first and EndRecall after it; a call in the wrong phase
 * throws std::logic_error. Durations are differences of the clock's steady readings, frozen when
 * their phase ends, while the time of day serves only to date the attempt. NumberAnswers then
 * compares a finished attempt group by group and turns the wrong groups into entries for the
 * answer log.
 */
#include "NumberAttempt.h"

#include "BinaryImages.h"

#include <algorithm>
#include <stdexcept>

TNumberAttempt::TNumberAttempt(const TNumberSettings& settings, TRandom& random, const TClock& clock)
    : FSettings(settings), FClock(&clock) {
    // Both checks come before the first draw, so rejected settings leave the generator where it
    // was.
    if (settings.Digits < 1 || settings.Digits > kMaxNumberDigits)
        throw std::invalid_argument("number attempt: digits out of range");
    if (settings.LimitMs < 0) throw std::invalid_argument("number attempt: negative time limit");
    const bool binary = settings.Discipline == TSheetDiscipline::Binary;
    FNumber.reserve(settings.Digits);
    for (int i = 0; i < settings.Digits; ++i)
        FNumber += QChar(u'0' + random.Next(binary ? 2 : 10));
    // Overwrites the attempt's own copy, so Settings() reports the grouping really used.
    if (binary) FSettings.Grouping = kBitsPerImage;
    FGroups = binary ? BinaryGroups(FNumber) : NumberGroups(FNumber, settings.Grouping);
    // The clock is read last, so drawing and grouping the digits take nothing from the learner's
    // time.
    FStartedAtMs = clock.WallMs();
    FStartMs = clock.NowMs();
}

qint64 TNumberAttempt::Elapsed() const {
    return FClock->NowMs() - FStartMs;
}

// While memorising, the time is worked out afresh at each call and capped: with a limit of 60000,
// a reading at 60250 gives 60000.
qint64 TNumberAttempt::MemorisingMs() const {
    if (FPhase != TNumberPhase::Memorising) return FMemorisingMs;
    return FSettings.LimitMs > 0 ? std::min(Elapsed(), FSettings.LimitMs) : Elapsed();
}

qint64 TNumberAttempt::LeftMs() const {
    if (FSettings.LimitMs <= 0) return -1;
    // The capped time keeps this from falling below 0; once memorising ends, it stays at what was
    // left then.
    return FSettings.LimitMs - MemorisingMs();
}

bool TNumberAttempt::TimeIsUp() const {
    return FSettings.LimitMs > 0 && Elapsed() >= FSettings.LimitMs;
}

// Both checks run before anything changes. The settings, the number and its groups are then cut
// together, because scoring and NumberAnswers compare the recall with them by position.
void TNumberAttempt::EndListening(int heard) {
    if (FPhase != TNumberPhase::Memorising) throw std::logic_error("number attempt: not listening");
    if (heard < 1 || heard > FSettings.Digits)
        throw std::invalid_argument("number attempt: heard out of range");
    FSettings.Digits = heard;
    FNumber.truncate(heard);
    FGroups = NumberGroups(FNumber, FSettings.Grouping);
    EndMemorising();
}

void TNumberAttempt::EndMemorising() {
    if (FPhase != TNumberPhase::Memorising) throw std::logic_error("number attempt: not memorising");
    // A limit that ran out before anyone looked still counts as the limit, not as the time it was noticed.
    FMemorisingMs = MemorisingMs();
    FRecallStartMs = FClock->NowMs();
    FPhase = TNumberPhase::Recalling;
}

qint64 TNumberAttempt::RecallMs() const {
    switch (FPhase) {
    case TNumberPhase::Memorising:
        return 0;
    case TNumberPhase::Recalling:
        return FClock->NowMs() - FRecallStartMs;
    case TNumberPhase::Done:
        return FRecallMs;
    }
    return 0;
}

void TNumberAttempt::EndRecall(const QString& typed) {
    if (FPhase != TNumberPhase::Recalling) throw std::logic_error("number attempt: not recalling");
    // Taken while the phase is still Recalling, for the same reason as in EndMemorising.
    FRecallMs = RecallMs();
    FResult = FSettings.Discipline == TSheetDiscipline::Spoken
                  ? ScoreSpoken(FNumber, typed)
                  : ScoreNumbers(FNumber, typed, SheetRowLength(FSettings.Discipline));
    // Cut and then padded to the number's length, so that each group can be compared at its own
    // position: "12" for a four-digit number becomes "12" and two blanks.
    FTyped = typed.left(FNumber.size());
    FTyped.resize(FNumber.size(), kBlank);
    FPhase = TNumberPhase::Done;
}

int SheetRowLength(TSheetDiscipline discipline) {
    return discipline == TSheetDiscipline::Binary ? kBinaryRowLength : kNumberRowLength;
}

QList<TAnswer> NumberAnswers(const TNumberAttempt& attempt) {
    QList<TAnswer> answers;
    if (attempt.Phase() != TNumberPhase::Done) return answers;
    const bool binary = attempt.Settings().Discipline == TSheetDiscipline::Binary;
    const QString& typed = attempt.Typed();
    const int typedTo = attempt.Result().TypedTo;
    for (const TNumberGroup& group : attempt.Groups()) {
        // A binary group shorter than kBitsPerImage makes no image and so no question.
        const bool hasImage = binary ? group.Digits.size() == kBitsPerImage : group.HasImage();
        if (!hasImage || group.Start >= typedTo) continue;
        const QString given = typed.mid(group.Start, group.Digits.size());
        // A group the learner skipped, as a row passed over, was not tried either.
        if (given.count(kBlank) == given.size()) continue;
        // Only the part reached is judged. For "417" with two positions reached, "41" passes and
        // "42" is wrong.
        const int tried = std::min(group.End(), typedTo) - group.Start;
        if (given.left(tried) == group.Digits.left(tried)) continue;
        TAnswer answer;
        answer.Drill = binary || group.TwoDigit() ? TLogDrill::Images99 : TLogDrill::Images999;
        answer.Direction = TLogDirection::NumberToImage;
        answer.Key = binary ? ImageNumberOfBits(group.Digits) : group.Digits;
        answer.ShownAtMs = attempt.StartedAtMs();
        answer.Unanswered = true;
        // With a blank left in the group there is no whole image to name as the confusion; the
        // question is then logged without one.
        const QString confusion = given.contains(kBlank) ? QString()
                                  : binary               ? ImageNumberOfBits(given)
                                                         : given;
        if (!confusion.isEmpty()) answer.Confusions << confusion;
        answers << answer;
    }
    return answers;
}
