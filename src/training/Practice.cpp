/*
 * Chooses practice questions from card schedules, recent think times and logged confusions, and
 * counts what is due. The functions keep no state: the caller passes in the time, the day and the
 * last item asked, and gets back places in its own item list. PlanReview and CountDue both take
 * due times from ReviewDueMs, so their counts follow one rule; PlanSlow ranks by MedianThinkMs.
 */
#include "Practice.h"

#include <QSet>

#include <algorithm>
#include <limits>

TReviewPlan PlanReview(const TCardDeck& deck, const QList<TPracticeItem>& items, qint64 nowMs, qint64 today,
                       qint64 tomorrowMs, int lastAsked) {
    TReviewPlan plan;
    // Candidates in the order they are asked: the kind (due; forgotten today and ready again; new;
    // forgotten and not ready yet), then the time that sorts them.
    struct TCandidate {
        // Compared before At, so times of different kinds never meet: for new cards At is just the
        // list place, not a time.
        int Kind;
        qint64 At;
        int Index;
    };
    QList<TCandidate> waiting;
    qint64 nextDue = std::numeric_limits<qint64>::max();
    for (int i = 0; i < items.size(); ++i) {
        const TCardState card = deck.Card(items[i].Card, items[i].Image);
        const qint64 due = ReviewDueMs(card, today, tomorrowMs);
        // Tested before the due time, because a new card's kNever would otherwise pass for a card
        // waiting in the future.
        if (card.IsNew()) {
            ++plan.New;
            waiting.append({2, i, i});
        } else if (due > nowMs) {
            nextDue = std::min(nextDue, due);
        } else if (card.LastDay == today && !card.LastGood) {
            // Such a card's due time is the lowest qint64, so it never takes the branch above.
            // Asked 30 s ago it gets kind 3, behind the new cards; from 60 s on it gets kind 1,
            // ahead of them.
            ++plan.Due;
            const qint64 ready = card.LastMs + kAgainAfterMs;
            waiting.append({ready <= nowMs ? 1 : 3, ready, i});
        } else {
            ++plan.Due;
            waiting.append({0, card.Fsrs.DueMs, i});
        }
    }
    if (waiting.isEmpty()) {
        plan.NextDueMs = nextDue == std::numeric_limits<qint64>::max() ? 0 : nextDue;
        return plan;
    }
    const auto first = [&](bool skipLast) {
        const TCandidate* best = nullptr;
        for (const TCandidate& c : waiting) {
            if (skipLast && c.Index == lastAsked) continue;
            if (!best || std::tie(c.Kind, c.At, c.Index) < std::tie(best->Kind, best->At, best->Index))
                best = &c;
        }
        return best;
    };
    const TCandidate* next = first(true);
    // Reached when the item just asked is the only one waiting; it is then repeated. The list is
    // not empty here, so a candidate is found.
    if (!next) next = first(false);
    plan.Next = next->Index;
    return plan;
}

qint64 ReviewDueMs(const TCardState& card, qint64 today, qint64 tomorrowMs) {
    if (card.IsNew()) return kNever;
    if (card.LastDay == today && !card.LastGood) return std::numeric_limits<qint64>::min();
    // ReviewDay, not LastDay, decides this: an answer today that left the schedule alone does not
    // put the card off until tomorrow.
    return card.ReviewDay == today ? std::max(card.Fsrs.DueMs, tomorrowMs) : card.Fsrs.DueMs;
}

TDueCounts CountDue(const TCardDeck& deck, const QList<TPracticeItem>& items, qint64 today,
                    qint64 tomorrowMs) {
    constexpr qint64 kWeekMs = 7LL * 24 * 3600 * 1000;
    TDueCounts counts;
    for (const TPracticeItem& item : items) {
        const qint64 due = ReviewDueMs(deck.Card(item.Card, item.Image), today, tomorrowMs);
        // New cards fall in neither count, as kNever lies beyond the week. Cards forgotten today
        // have the lowest value and count as today's.
        if (due < tomorrowMs)
            ++counts.Today;
        else if (due < tomorrowMs + kWeekMs)
            ++counts.Week;
    }
    return counts;
}

qint64 MedianThinkMs(const QList<qint64>& times) {
    if (times.isEmpty()) return -1;
    QList<qint64> sorted;
    // A negative time means nothing was typed; the largest value sorts it last, as the slowest.
    for (qint64 t : times)
        sorted << (t < 0 ? std::numeric_limits<qint64>::max() : t);
    std::sort(sorted.begin(), sorted.end());
    const qsizetype n = sorted.size();
    if (n % 2 == 1) return sorted[n / 2];
    const qint64 a = sorted[n / 2 - 1], b = sorted[n / 2];
    // Returned before the sum, which would overflow. Times of 800 and -1 give this maximum, while
    // 800 and 1200 give 1000.
    if (b == std::numeric_limits<qint64>::max()) return b;
    return (a + b) / 2;
}

TSlowPlan PlanSlow(const QHash<TCardId, QList<qint64>>& recent, const QList<TPracticeItem>& items,
                   qint64 targetMs, int lastAsked) {
    TSlowPlan plan;
    qint64 slowest = -1, slowestOther = -1;
    int other = -1;
    for (int i = 0; i < items.size(); ++i) {
        const auto found = recent.constFind(items[i].Card);
        if (found == recent.cend()) continue;
        const qint64 median = MedianThinkMs(*found);
        if (median <= targetMs) continue;
        ++plan.Left;
        if (median > slowest) {
            slowest = median;
            plan.Next = i;
        }
        // A second maximum leaves out the item just asked, though Left still counts it. With
        // medians 5000 and 4000 and the first just asked, the second is next; if no other is slow,
        // the first is repeated. Equal medians keep the earlier item.
        if (i != lastAsked && median > slowestOther) {
            slowestOther = median;
            other = i;
        }
    }
    if (other >= 0) plan.Next = other;
    return plan;
}

QList<int> ConfusionRound(const QList<TConfusionStats>& confusions, const QList<TPracticeItem>& items,
                          int pairs) {
    QHash<TCardId, int> byCard;
    for (int i = 0; i < items.size(); ++i)
        byCard.insert(items[i].Card, i);
    QList<const TConfusionStats*> sorted;
    for (const TConfusionStats& c : confusions)
        sorted << &c;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TConfusionStats* a, const TConfusionStats* b) { return a->Count > b->Count; });
    QList<int> round;
    QSet<std::pair<int, int>> seen;
    for (const TConfusionStats* c : sorted) {
        // Each pair adds two places to the round, and confusions skipped below use up none of the
        // allowance.
        if (round.size() / 2 >= pairs) break;
        const auto asked = byCard.constFind(TCardId{c->Drill, c->Direction, c->Key});
        if (asked == byCard.cend()) continue;
        // The item whose right answer was given: the same way round, with that answer. A letter's digit
        // belongs to two letters; the one at the same place in its pair is the likelier slip.
        int given = -1;
        for (int i = 0; i < items.size(); ++i) {
            if (i == *asked || items[i].Card.Direction != c->Direction || items[i].Answer != c->Given)
                continue;
            // The first match stands until one with the same parity replaces it: for an item at
            // position 5 with matches at 6 and 7, 6 is taken first and then gives way to 7.
            if (given < 0 || (items[i].Position % 2 == items[*asked].Position % 2)) given = i;
        }
        if (given < 0) continue;
        // Ordering the two places gives both directions of a confusion the same key; the more
        // frequent one comes first and decides which item is asked first.
        const std::pair<int, int> pair = std::minmax(*asked, given);
        if (seen.contains(pair)) continue;
        seen.insert(pair);
        round << *asked << given;
    }
    return round;
}
