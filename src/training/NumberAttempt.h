#pragma once

#include "AnswerLog.h"
#include "Clock.h"
#include "NumberScore.h"
#include "Random.h"

#include <QList>
#include <QString>

// One attempt at memorising a long number: the digits drawn, the time spent memorising them and
// recalling them, and the recall scored. The window shows the sheet and takes the keys; everything that
// counts is decided here, on the clock and the generator it is handed.

// An hour's discipline in competition reaches some four thousand digits.
inline constexpr int kMaxNumberDigits = 5000;

// The disciplines recalled on a sheet of digits: long numbers, binary digits (rows of 30, six digits to an
// image of the 00–99 table: BinaryImages.h), and spoken numbers, heard instead of seen and scored by the
// first slip (ScoreSpoken).
enum class TSheetDiscipline { Numbers, Binary, Spoken };

struct TNumberSettings {
    // 1..kMaxNumberDigits.
    int Digits = 40;
    // Digits per image: 2 (the 00–99 table) or 3 (the 000–999 table); binary digits go six to an image
    // whatever it says.
    int Grouping = 2;
    // The longest the learner may memorise, in milliseconds; 0 for no limit.
    qint64 LimitMs = 0;
    TSheetDiscipline Discipline = TSheetDiscipline::Numbers;
};

enum class TNumberPhase { Memorising, Recalling, Done };

class TNumberAttempt {
public:
    // Draws the digits (0–9, or 0 and 1 for binary digits), one generator draw each, and starts the
    // memorisation at once. Throws std::invalid_argument for settings out of range. The clock must outlive
    // the attempt.
    TNumberAttempt(const TNumberSettings& settings, TRandom& random, const TClock& clock);

    const TNumberSettings& Settings() const { return FSettings; }
    // The digits drawn, as text.
    const QString& Number() const { return FNumber; }
    const QList<TNumberGroup>& Groups() const { return FGroups; }
    TNumberPhase Phase() const { return FPhase; }
    // When the digits came up: the clock's time of day (milliseconds since the epoch, UTC).
    qint64 StartedAtMs() const { return FStartedAtMs; }

    // Time memorising, running until it ends; never more than the limit.
    qint64 MemorisingMs() const;
    // Time left to memorise; -1 without a limit.
    qint64 LeftMs() const;
    // The limit has run out, whether or not the memorisation has been ended yet.
    bool TimeIsUp() const;
    // Enter, or the limit: the sheet goes and the recall starts now. Throws std::logic_error when the
    // memorisation has already ended.
    void EndMemorising();
    // Spoken numbers stopped by the learner after the first `heard` digits: the attempt is of those alone,
    // and its recall starts now. Throws std::logic_error when the memorisation has already ended, and
    // std::invalid_argument for a count outside 1..Digits.
    void EndListening(int heard);

    // Time recalling, running until it ends; 0 before the recall.
    qint64 RecallMs() const;
    // Enter: the recall as typed (kBlank where nothing was) is scored. Throws std::logic_error outside
    // the recall.
    void EndRecall(const QString& typed);
    // The recall as scored: as many characters as digits. Empty before the end.
    const QString& Typed() const { return FTyped; }
    const TNumberResult& Result() const { return FResult; }

    // The practice journey the memorisation walks (its name, as the answer log keeps it); empty for none.
    const QString& Journey() const { return FJourney; }
    void SetJourney(const QString& name) { FJourney = name; }

private:
    qint64 Elapsed() const;

    TNumberSettings FSettings;
    const TClock* FClock;
    QString FNumber;
    QList<TNumberGroup> FGroups;
    TNumberPhase FPhase = TNumberPhase::Memorising;
    qint64 FStartedAtMs = 0;
    // Steady readings of the clock, which the durations count from.
    qint64 FStartMs = 0;
    qint64 FRecallStartMs = 0;
    qint64 FMemorisingMs = 0;
    qint64 FRecallMs = 0;
    QString FTyped;
    TNumberResult FResult;
    QString FJourney;
};

// The digits of a row of the sheet: 40, or 30 of binary digits.
int SheetRowLength(TSheetDiscipline discipline);

// What a finished attempt tells the answer log, so that practice brings the learner's weak images round:
// each group with an image that the learner got wrong becomes an unanswered question of the number–image
// drill of its table, shown when the sheet came up. A group counts as wrong when a digit of it up to the
// last position typed is wrong or blank; one that the recall never reached, or in which nothing was typed,
// was not tried. When every digit of the group was typed, what was typed is its confusion. A group of six
// binary digits is the question of its number 00–77, and what was typed, read the same way, its
// confusion. Empty before the recall ends.
QList<TAnswer> NumberAnswers(const TNumberAttempt& attempt);
