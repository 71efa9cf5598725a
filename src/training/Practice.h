#pragma once

#include "Cards.h"
#include "LogStats.h"

#include <QHash>
#include <QList>

#include <limits>

// How the practice modes choose the next question among the items of a drill's interval. Each works on
// the items in the interval's order and returns a place in that list; the drill pages ask it.

struct TPracticeItem {
    TCardId Card;
    // The image of the line now (null for a letter): a card answered for another image is new.
    QString Image;
    // What a right answer is, compared as the log keeps confusions: the digit of a letter, the image of a
    // number in lower case, the number of an image.
    QString Answer;
    // Where the drill finds it: the line of the table, or the letter's place in the code.
    int Position = 0;
};

// "Повторение": the cards that are due, most overdue first; then the ones answered today and not yet
// right without help, once kAgainAfterMs has passed since they were last asked; then the new ones in
// order; and when nothing else is left, those forgotten ones at once.
inline constexpr qint64 kAgainAfterMs = 60 * 1000;

struct TReviewPlan {
    // Due now, or answered today and not yet right without help.
    int Due = 0;
    int New = 0;
    // The question to ask; -1 when nothing is due and nothing new.
    int Next = -1;
    // With nothing left: when the next card of the items falls due (answered today: not before
    // `tomorrowMs`); 0 when there is none.
    qint64 NextDueMs = 0;
};

// `today` is the calendar day of `nowMs`, `tomorrowMs` the start of the next. The item at `lastAsked` (-1:
// none) is not asked again at once while another one is waiting.
TReviewPlan PlanReview(const TCardDeck& deck, const QList<TPracticeItem>& items, qint64 nowMs, qint64 today,
                       qint64 tomorrowMs, int lastAsked);

// When "Повторение" asks a card again, the one rule behind its count and the statistics': a card answered
// today and not yet right without help is due at once; one whose schedule moved today waits for
// `tomorrowMs` at least; any other falls due when its schedule says. kNever for a new card.
inline constexpr qint64 kNever = std::numeric_limits<qint64>::max();
qint64 ReviewDueMs(const TCardState& card, qint64 today, qint64 tomorrowMs);

// What is due among `items`, for the statistics, by ReviewDueMs: cards that "Повторение" asks before
// `tomorrowMs` (overdue ones included), and in the seven days after; new cards are not due.
struct TDueCounts {
    int Today = 0;
    int Week = 0;
};
TDueCounts CountDue(const TCardDeck& deck, const QList<TPracticeItem>& items, qint64 today,
                    qint64 tomorrowMs);

// "Медленные": the items whose median think time over their latest answers is above `targetMs`, the
// slowest first. An answer in which nothing was typed counts as slower than any; an item never
// answered is not slow.
struct TSlowPlan {
    int Left = 0;
    int Next = -1;
};

qint64 MedianThinkMs(const QList<qint64>& times);
TSlowPlan PlanSlow(const QHash<TCardId, QList<qint64>>& recent, const QList<TPracticeItem>& items,
                   qint64 targetMs, int lastAsked);

// "Путаница": the most frequent confusions among the items, each asked as the pair it is — the item,
// then the one whose answer was given for it — most frequent first, at most `pairs` of them. A pair is
// counted once whichever way round it was confused. Places in `items`.
QList<int> ConfusionRound(const QList<TConfusionStats>& confusions, const QList<TPracticeItem>& items,
                          int pairs);
