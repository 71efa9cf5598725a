#pragma once

#include "NumberAttempt.h"

#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

class TLogDb;

// The learner's attempts at long numbers, kept in the answer log's file (TLogStatus::FilePath) beside the
// answers: one row for every finished attempt, with the digits and the recall as typed, so that any
// attempt can be shown again (ScoreNumbers(record.Number, record.Typed) gives its comparison back).
// Every function opens a connection of its own for the call; the answer log may be writing on its
// thread meanwhile.

struct TNumberRecord {
    // In the order the attempts were kept.
    qint64 Id = 0;
    TSheetDiscipline Discipline = TSheetDiscipline::Numbers;
    // When the digits came up, in milliseconds since the epoch (UTC).
    qint64 StartedAtMs = 0;
    int Digits = 0;
    int Grouping = 2;
    // 0: memorised without a limit.
    qint64 LimitMs = 0;
    qint64 MemorisingMs = 0;
    qint64 RecallMs = 0;
    // Digits recalled in their place.
    int Right = 0;
    int Score = 0;
    QString Number;
    // As many characters as Number, kBlank where nothing was typed.
    QString Typed;
    // The practice journey walked; empty for none.
    QString Journey;
};

// The best attempt at one length: the highest score; of equal scores the quickest memorisation, then
// the earliest.
struct TNumberBest {
    int Digits = 0;
    int Score = 0;
    qint64 MemorisingMs = 0;
    qint64 StartedAtMs = 0;
};

// What the history says of an attempt just kept.
struct TNumberKept {
    // The best attempt at its length, itself included.
    TNumberBest Best;
    // It is that best: no earlier attempt at its length beat it.
    bool IsBest = false;
};

// A finished attempt as the history keeps it.
TNumberRecord NumberRecord(const TNumberAttempt& attempt);

// From here on, the log library's (velmo_log): the program reaches these through LogApi.h.
// Keeps a finished attempt in the log at `logPath`: its row in the history and, as answers of the drills
// (NumberAnswers), its wrong groups, in one transaction, counted into the calendar days of `zone`.
// Throws std::invalid_argument for an attempt that has not ended, and TVelmoError with a message for the
// learner when the file is not a log of this version or cannot be written; nothing is kept then.
TNumberKept KeepNumberAttempt(const QString& logPath, const TNumberAttempt& attempt,
                              const QTimeZone& zone = QTimeZone::systemTimeZone());

// Every attempt of `discipline` kept, oldest first. Throws TVelmoError with a message for the learner when
// the file cannot be read or is not an answer log of this version.
QList<TNumberRecord> ReadNumberHistory(const QString& logPath,
                                       TSheetDiscipline discipline = TSheetDiscipline::Numbers);
// The best attempt of `discipline` at each length tried, shortest first. Throws as ReadNumberHistory.
QList<TNumberBest> ReadNumberBests(const QString& logPath,
                                   TSheetDiscipline discipline = TSheetDiscipline::Numbers);
// How often each practice journey was walked and when last: attempts that recalled nothing count too,
// as the journey's places were filled all the same. In the order of the names. Throws as ReadNumberHistory.
struct TJourneyUses {
    QString Journey;
    int Uses = 0;
    // When the last attempt that walked it started, in milliseconds since the epoch (UTC).
    qint64 LastUsedMs = 0;
    // When it was last walked; none for a journey never walked.
    std::optional<qint64> LastUse() const { return Uses > 0 ? std::optional(LastUsedMs) : std::nullopt; }
};
QList<TJourneyUses> ReadJourneyUses(const QString& logPath);
// The uses of the journey `journey` among `all`; no uses for one not there.
inline TJourneyUses UsesOf(const QList<TJourneyUses>& all, const QString& journey) {
    for (const TJourneyUses& uses : all)
        if (uses.Journey == journey) return uses;
    return {journey};
}
// A journey renamed by the learner keeps its uses, and so its rest. Throws TVelmoError with a message for
// the learner when the log cannot be written; nothing is changed then.
void RenameJourneyInLog(const QString& logPath, const QString& oldName, const QString& newName);

// Inside the training library: the same through a connection already open, within the caller's read
// transaction. Throw TSqlFailure.
QList<TNumberRecord> ReadNumberHistory(TLogDb& db, TSheetDiscipline discipline = TSheetDiscipline::Numbers);
QList<TNumberBest> ReadNumberBests(TLogDb& db, TSheetDiscipline discipline = TSheetDiscipline::Numbers);
QList<TJourneyUses> ReadJourneyUses(TLogDb& db);
