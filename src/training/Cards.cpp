#include "Cards.h"

#include "AnsiText.h"
#include "LogSchema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

TCardDeck::TCardDeck(const TFsrsParams& params) : FScheduler(params) {}

TRating TCardDeck::Grade(const TAnswer& answer) {
    const bool right = answer.MsToRight >= 0 && !answer.Unanswered;
    return right && !answer.HintShown && !answer.AnswerShown ? TRating::Good : TRating::Again;
}

QString TCardDeck::ImageKey(const QString& image) {
    return image.isNull() ? QString() : AnsiLowerCase(TrimCtl(image));
}

void TCardDeck::Add(const TAnswer& answer, qint64 day) {
    TCardState& card = FCards[TCardId{answer.Drill, answer.Direction, answer.Key}];
    const QString image = ImageKey(answer.Image);
    if (!image.isNull()) {
        if (!card.Image.isNull() && card.Image != image) card = TCardState();
        card.Image = image;
    }
    const TRating rating = Grade(answer);
    if (day != card.ReviewDay) {
        card.Fsrs = FScheduler.Review(card.Fsrs, rating, answer.ShownAtMs);
        card.ReviewDay = day;
    }
    card.LastMs = answer.ShownAtMs;
    card.LastDay = day;
    card.LastGood = rating == TRating::Good;
}

TCardState TCardDeck::Card(const TCardId& id, const QString& image) const {
    const auto found = FCards.constFind(id);
    if (found == FCards.cend()) return TCardState();
    const QString key = ImageKey(image);
    if (!key.isNull() && !found->Image.isNull() && found->Image != key) return TCardState();
    return *found;
}

namespace {

TAnswer ReadAnswer(const QSqlQuery& query) {
    TAnswer answer;
    answer.Drill = DrillFromCode(query.value(0).toString()).value_or(TLogDrill::Letters);
    answer.Direction = DirectionFromCode(query.value(1).toString()).value_or(TLogDirection::LetterToDigit);
    answer.Key = query.value(2).toString();
    answer.Image = query.value(4).toString();
    answer.ShownAtMs = query.value(5).toLongLong();
    // Only what the grade reads: right without help, or not.
    const bool good = query.value(6).toBool();
    answer.MsToRight = good ? 0 : -1;
    answer.Unanswered = !good;
    return answer;
}

} // namespace

TCardDeck ReadCardDeck(const QString& logPath, qint64 today, const TFsrsParams& params) {
    const std::unique_ptr<TLogDb> db = OpenLogForReading(logPath);
    TCardDeck deck(params);
    try {
        // The first answer of each card, day and image (SQLite takes the bare columns of a min()
        // aggregate from the row of the minimum), then every answer of today, in the order they came.
        const QString good = QStringLiteral(
            "(right_ms IS NOT NULL AND unanswered = 0 AND hint_shown = 0 AND answer_shown = 0)");
        QSqlQuery before = db->Prepare(
            QStringLiteral("SELECT drill, direction, item, local_day, image, min(shown_at_ms), %1 FROM answer"
                           " WHERE local_day < ? GROUP BY local_day, drill, direction, item, image"
                           " ORDER BY 6")
                .arg(good));
        before.bindValue(0, today);
        TLogDb::Exec(before);
        while (before.next())
            deck.Add(ReadAnswer(before), before.value(3).toLongLong());
        if (before.lastError().isValid()) throw TSqlFailure(before.lastError());
        QSqlQuery todays = db->Prepare(
            QStringLiteral("SELECT drill, direction, item, local_day, image, shown_at_ms, %1 FROM answer"
                           " WHERE local_day >= ? ORDER BY shown_at_ms, id")
                .arg(good));
        todays.bindValue(0, today);
        TLogDb::Exec(todays);
        while (todays.next())
            deck.Add(ReadAnswer(todays), todays.value(3).toLongLong());
        if (todays.lastError().isValid()) throw TSqlFailure(todays.lastError());
    } catch (const TSqlFailure& failure) {
        ThrowReadFailure(logPath, failure);
    }
    return deck;
}

QHash<TCardId, QList<qint64>> ReadRecentThinkTimes(const QString& logPath, TLogDrill drill, int count) {
    const std::unique_ptr<TLogDb> db = OpenLogForReading(logPath);
    QHash<TCardId, QList<qint64>> times;
    try {
        QSqlQuery query = db->Prepare(QStringLiteral(
            "SELECT direction, item, think_ms FROM (SELECT direction, item, think_ms, shown_at_ms, id,"
            " row_number() OVER (PARTITION BY direction, item ORDER BY shown_at_ms DESC, id DESC) AS n"
            " FROM answer WHERE drill = ?) WHERE n <= ? ORDER BY shown_at_ms, id"));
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
    } catch (const TSqlFailure& failure) {
        ThrowReadFailure(logPath, failure);
    }
    return times;
}
