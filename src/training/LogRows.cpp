/*
 * Turns one TAnswer into rows through two prepared inserts: the answer row goes first, because its
 * new id links the confusion rows to it and their trigger looks that row up.
 */
#include "LogRows.h"

QVariant NullableMs(qint64 ms) {
    // Zero is a real time and stays 0; -1 becomes NULL, which passes the columns' >= 0 checks and
    // is not counted as typed.
    return ms < 0 ? QVariant(QMetaType::fromType<qint64>()) : QVariant(ms);
}

TLogRows::TLogRows(TLogDb& db, const QTimeZone& zone)
    : FZone(zone),
      FAnswer(db.Prepare(QStringLiteral(
          "INSERT INTO answer (drill, direction, item, shown_at_ms, think_ms, right_ms, hint_shown, "
          "answer_shown, unanswered, local_day, image) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))),
      FConfusion(
          db.Prepare(QStringLiteral("INSERT INTO confusion (answer_id, seq, given) VALUES (?, ?, ?)"))) {}

// The values bind by position, in the order of the constructor's column list.
void TLogRows::Add(const TAnswer& answer) {
    // An answer without an image (the letter drill, a long number's group) keeps the column NULL.
    const QVariantList values{DrillCode(answer.Drill),
                              DirectionCode(answer.Direction),
                              answer.Key,
                              answer.ShownAtMs,
                              NullableMs(answer.MsToFirstKey),
                              NullableMs(answer.MsToRight),
                              int(answer.HintShown),
                              int(answer.AnswerShown),
                              int(answer.Unanswered),
                              LocalDay(answer.ShownAtMs, FZone),
                              answer.Image.isNull() ? QVariant(QMetaType::fromType<QString>())
                                                    : answer.Image};
    TLogDb::Exec(FAnswer, values);
    if (answer.Confusions.isEmpty()) return;
    const QVariant id = FAnswer.lastInsertId();
    // Numbering by position keeps the key (answer_id, seq) unique even when the same wrong answer
    // was given twice: those rows get 0 and 1.
    for (qsizetype seq = 0; seq < answer.Confusions.size(); ++seq)
        TLogDb::Exec(FConfusion, {id, qint64(seq), answer.Confusions[seq]});
}
