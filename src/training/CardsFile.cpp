/*
 * Rebuilds the card deck from the log and stores it again as a snapshot. Reading takes the
 * snapshot's cards if its settings key matches, then replays the later answers through
 * TCardDeck::Add. UpToAnswer links the two: it is the id of the last answer in the deck, saved
 * beside the cards and used by the next read as its lower bound. A separate query collects recent
 * think times by item.
 */
#include "Cards.h"

#include "LogSchema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// kNoDay goes into the table as a null, which ReadCardDeck turns back into kNoDay, so the sentinel
// number itself is not stored.
QVariant Day(qint64 day) {
    return day == kNoDay ? QVariant(QMetaType::fromType<qint64>()) : QVariant(day);
}

} // namespace

QString SchedulerKey(const TFsrsParams& params) {
    // The rules of the replay belong to it too: a snapshot replayed while glances still counted as
    // forgotten answers is not used, and the next start replays the log without them.
    QStringList parts{QStringLiteral("glances-skipped")};
    // Seventeen significant digits tell any two doubles apart. With six, weights 0.1234567 and
    // 0.1234568 would give the same key, and a snapshot of other settings would be used.
    for (double w : params.W)
        parts << QString::number(w, 'g', 17);
    parts << QString::number(params.DesiredRetention, 'g', 17) << QString::number(params.MaximumInterval);
    for (const auto& steps : {params.LearningSteps, params.RelearningSteps}) {
        QStringList minutes;
        for (const auto step : steps)
            minutes << QString::number(step.count());
        // Steps of 1 and 10 minutes give "1,10". An empty list still adds an empty part, so
        // learning and relearning steps cannot be mistaken for each other.
        parts << minutes.join(u',');
    }
    parts << QString::number(int(params.Fuzz));
    return parts.join(u';');
}

TCardDeck ReadCardDeck(const QString& logPath, const TFsrsParams& params) {
    return ReadFromLog(logPath, [&](TLogDb& db) {
        TCardDeck deck(params);
        QSqlQuery of = db.Run(QStringLiteral("SELECT answer_id, params FROM card_snapshot_of"));
        // Without a matching row the deck stays empty and UpToAnswer stays 0, so the replay below
        // starts at the beginning. With UpToAnswer 120 it starts after answer 120.
        if (of.next() && of.value(1).toString() == SchedulerKey(params)) {
            deck.UpToAnswer = of.value(0).toLongLong();
            QSqlQuery cards = db.Run(QStringLiteral(
                "SELECT drill, direction, item, image, state, step, stability, difficulty, due_ms,"
                " last_review_ms, reps, lapses, review_day, last_ms, last_day, last_good FROM "
                "card_snapshot"));
            while (cards.next()) {
                const TCardId id{
                    DrillFromCode(cards.value(0).toString()).value_or(TLogDrill::Letters),
                    DirectionFromCode(cards.value(1).toString()).value_or(TLogDirection::LetterToDigit),
                    cards.value(2).toString()};
                TCardState card;
                card.Image = cards.value(3).toString();
                // The state is stored as its number, so renumbering TFsrsState would misread
                // snapshots already kept.
                card.Fsrs.State = TFsrsState(cards.value(4).toInt());
                card.Fsrs.Step = cards.value(5).toInt();
                card.Fsrs.Stability = cards.value(6).toDouble();
                card.Fsrs.Difficulty = cards.value(7).toDouble();
                card.Fsrs.DueMs = cards.value(8).toLongLong();
                card.Fsrs.LastReviewMs = cards.value(9).toLongLong();
                card.Fsrs.Reps = cards.value(10).toInt();
                card.Fsrs.Lapses = cards.value(11).toInt();
                card.ReviewDay = cards.value(12).isNull() ? kNoDay : cards.value(12).toLongLong();
                card.LastMs = cards.value(13).toLongLong();
                card.LastDay = cards.value(14).isNull() ? kNoDay : cards.value(14).toLongLong();
                card.LastGood = cards.value(15).toBool();
                deck.Put(id, card);
            }
            // next() returns false on an error as well as at the end; without this check a partly
            // read deck would pass for a whole one.
            if (cards.lastError().isValid()) throw TSqlFailure(cards.lastError());
        }
        // Right without help, or not: all the grade reads.
        QSqlQuery answers = db.Prepare(
            QStringLiteral("SELECT id, drill, direction, item, local_day, image, shown_at_ms,"
                           " right_ms IS NOT NULL AND unanswered = 0 AND hint_shown = 0 AND answer_shown = 0"
                           " FROM answer WHERE id > ? AND NOT %1 ORDER BY id")
                .arg(GlanceSql()));
        answers.bindValue(0, deck.UpToAnswer);
        TLogDb::Exec(answers);
        while (answers.next()) {
            TAnswer answer;
            answer.Drill = DrillFromCode(answers.value(1).toString()).value_or(TLogDrill::Letters);
            answer.Direction =
                DirectionFromCode(answers.value(2).toString()).value_or(TLogDirection::LetterToDigit);
            answer.Key = answers.value(3).toString();
            answer.Image = answers.value(5).toString();
            answer.ShownAtMs = answers.value(6).toLongLong();
            const bool good = answers.value(7).toBool();
            // The query has already weighed the hint, the shown answer and the time, so these two
            // fields only carry its verdict to Grade: 0 and false for right, -1 and true for
            // Again.
            answer.MsToRight = good ? 0 : -1;
            answer.Unanswered = !good;
            // The day comes from the log and is not worked out again, so a later change of time
            // zone does not regroup old answers.
            deck.Add(answer, answers.value(4).toLongLong());
            deck.UpToAnswer = answers.value(0).toLongLong();
            ++deck.Replayed;
        }
        if (answers.lastError().isValid()) throw TSqlFailure(answers.lastError());
        return deck;
    });
}

void SaveCardSnapshot(const QString& logPath, const TCardDeck& deck) {
    WriteToLog(logPath, QStringLiteral("Карточки не записаны"), [&](TLogDb& db) {
        // Both tables are emptied first, so cards of the earlier snapshot cannot mix with these.
        db.Run(QStringLiteral("DELETE FROM card_snapshot"));
        db.Run(QStringLiteral("DELETE FROM card_snapshot_of"));
        QSqlQuery insert = db.Prepare(QStringLiteral(
            "INSERT INTO card_snapshot VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (auto it = deck.Cards().cbegin(); it != deck.Cards().cend(); ++it) {
            const TCardState& c = it.value();
            // The insert names no columns, so the values must follow the table's own order. A null
            // image is written as a null, to stay apart from an empty one.
            const QVariantList values{DrillCode(it.key().Drill),
                                      DirectionCode(it.key().Direction),
                                      it.key().Key,
                                      c.Image.isNull() ? QVariant(QMetaType::fromType<QString>()) : c.Image,
                                      int(c.Fsrs.State),
                                      c.Fsrs.Step,
                                      c.Fsrs.Stability,
                                      c.Fsrs.Difficulty,
                                      c.Fsrs.DueMs,
                                      c.Fsrs.LastReviewMs,
                                      c.Fsrs.Reps,
                                      c.Fsrs.Lapses,
                                      Day(c.ReviewDay),
                                      c.LastMs,
                                      Day(c.LastDay),
                                      int(c.LastGood)};
            TLogDb::Exec(insert, values);
        }
        QSqlQuery of = db.Prepare(QStringLiteral("INSERT INTO card_snapshot_of VALUES (?, ?)"));
        // The deck must hold just the answers up to this id: a lower id would make the next read
        // replay some answers twice, a higher one would skip some.
        of.bindValue(0, deck.UpToAnswer);
        of.bindValue(1, SchedulerKey(deck.Scheduler().Params()));
        TLogDb::Exec(of);
    });
}

QHash<TCardId, QList<qint64>> ReadRecentThinkTimes(const QString& logPath, TLogDrill drill, int count) {
    return ReadFromLog(logPath, [&](TLogDb& db) {
        QHash<TCardId, QList<qint64>> times;
        // The inner query numbers each item's answers from the newest back, and the outer one puts
        // those kept in rising order. With a count of 3 and five answers, the newest three come
        // back, oldest first. The id settles equal times, which DatesAnswers produces by giving
        // one attempt's answers the same moment.
        QSqlQuery query = db.Prepare(
            QStringLiteral(
                "SELECT direction, item, think_ms FROM (SELECT direction, item, think_ms, shown_at_ms, id,"
                " row_number() OVER (PARTITION BY direction, item ORDER BY shown_at_ms DESC, id DESC) AS n"
                " FROM answer WHERE drill = ? AND NOT %1) WHERE n <= ? ORDER BY shown_at_ms, id")
                .arg(GlanceSql()));
        query.bindValue(0, DrillCode(drill));
        query.bindValue(1, count);
        TLogDb::Exec(query);
        while (query.next()) {
            const TCardId id{
                drill, DirectionFromCode(query.value(0).toString()).value_or(TLogDirection::LetterToDigit),
                query.value(1).toString()};
            times[id] << (query.value(2).isNull() ? -1 : query.value(2).toLongLong());
        }
        if (query.lastError().isValid()) throw TSqlFailure(query.lastError());
        return times;
    });
}
