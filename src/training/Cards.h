#pragma once

#include "AnswerLog.h"
#include "Fsrs.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <limits>

// The learner's cards: one for every item asked one way round (a letter of the code; a number of 00–99
// or 000–999 answered with its image, or the image answered with its number), scheduled by FSRS from
// the answer log. The schedule is replayed from the answers, so it always agrees with them and can be
// worked out again at any time; the snapshot the log keeps of the cards only spares a start the replay of
// the answers before it.
//
// The rules of the replay:
// - an answer is Good when it was right without the hint or the answer shown, Again otherwise (hint,
//   answer shown, or left unanswered);
// - only a card's first answer of a calendar day moves its schedule; the later ones that day are
//   practice;
// - an image drill's answer records the image the line had then; a card whose image has changed since
//   its answers starts over as a new card, answers of the earlier image forgotten.

struct TCardId {
    TLogDrill Drill = TLogDrill::Letters;
    TLogDirection Direction = TLogDirection::LetterToDigit;
    // The letter, or the table line's key ("07", "007").
    QString Key;
    bool operator==(const TCardId& other) const = default;
};

inline size_t qHash(const TCardId& id, size_t seed = 0) {
    return qHashMulti(seed, int(id.Drill), int(id.Direction), id.Key);
}

inline constexpr qint64 kNoDay = std::numeric_limits<qint64>::min();

struct TCardState {
    TFsrsCard Fsrs;
    // The image its answers were given for, trimmed and in lower case; null when none was recorded (the
    // letters, and answers kept before images were).
    QString Image;
    // The calendar day of the answer that last moved the schedule; kNoDay for a new card.
    qint64 ReviewDay = kNoDay;
    // The latest answer of any kind: when, on which day, and whether it was Good.
    qint64 LastMs = 0;
    qint64 LastDay = kNoDay;
    bool LastGood = false;
    bool IsNew() const { return ReviewDay == kNoDay; }
};

class TCardDeck {
public:
    explicit TCardDeck(const TFsrsParams& params = {});

    // One answer, in the order they were given, on calendar day `day` (LocalDay of its time).
    void Add(const TAnswer& answer, qint64 day);
    // The card of an item whose image is now `image` (null for a letter): a new card for an item never
    // answered, or answered only for another image.
    TCardState Card(const TCardId& id, const QString& image = QString()) const;
    const TFsrsScheduler& Scheduler() const { return FScheduler; }
    int Size() const { return int(FCards.size()); }
    const QHash<TCardId, TCardState>& Cards() const { return FCards; }
    void Put(const TCardId& id, const TCardState& card) { FCards.insert(id, card); }

    // Of a deck read from a log: the last answer it holds, and how many answers the read replayed.
    qint64 UpToAnswer = 0;
    qint64 Replayed = 0;

    static TRating Grade(const TAnswer& answer);
    // As the deck compares images.
    static QString ImageKey(const QString& image);

private:
    TFsrsScheduler FScheduler;
    QHash<TCardId, TCardState> FCards;
};

// From here on, the log library's (velmo_log): the program reaches these through LogApi.h.
// The deck of the log at `logPath`, its answers replayed in the order they were logged, on the calendar
// days the log gave them. Starts from the log's snapshot of the cards when there is one made with the same
// scheduler settings, and replays only the answers after it. Throws TVelmoError with a message for the
// learner when the file cannot be read or is not a log of this version.
TCardDeck ReadCardDeck(const QString& logPath, const TFsrsParams& params = {});
// Keeps the cards of a deck just read (UpToAnswer) in the log as its snapshot, in place of the one before.
// Throws TVelmoError with a message for the learner when the file cannot be written; the old snapshot then
// stays.
void SaveCardSnapshot(const QString& logPath, const TCardDeck& deck);
// The settings a snapshot is made with, spelled out: a snapshot of other settings is not used.
QString SchedulerKey(const TFsrsParams& params);

// The latest think times of every item of `drill`, oldest first, at most `count` of each; -1 for an
// answer in which nothing was typed. Throws as ReadCardDeck.
QHash<TCardId, QList<qint64>> ReadRecentThinkTimes(const QString& logPath, TLogDrill drill, int count);
