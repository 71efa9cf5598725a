/*
 * Builds the complete CSV in memory and only then writes it out, so a failed read throws before
 * the target file is touched. Two queries, the answers and their wrong answers, are both sorted by
 * answer id and walked side by side in one pass. Each row grows field by field at the end of one
 * byte array, whose last byte tells AppendField whether a comma is due.
 */
#include "LogExport.h"

#include "Days.h"
#include "FileSys.h"
#include "LogSchema.h"

#include <QDate>
#include <QVariant>

#include <cstdio>

namespace {

// Thirteen names in the order ExportLogCsv appends the fields; a column added or moved has to
// change in both places.
const QByteArray kHeader = "id,drill,direction,item,shown_at_utc,shown_at_ms,local_date,think_ms,right_ms,"
                           "hint_shown,answer_shown,unanswered,confusions\r\n";

// Written straight as UTF-8 bytes: a log of years makes a table of millions of fields.
void AppendField(QByteArray& line, const QByteArray& field) {
    // An empty line or a line break at the end means a new row, which takes no comma. So a row's
    // first field must not be empty, or the second would lose its comma; the id never is.
    if (!line.isEmpty() && !line.endsWith('\n')) line += ',';
    const bool quote = field.contains(',') || field.contains('"') || field.contains('\r') ||
                       field.contains('\n') || field.startsWith(' ') || field.endsWith(' ');
    if (!quote) {
        line += field;
        return;
    }
    // A quote inside is doubled: a"b becomes "a""b".
    QByteArray escaped = field;
    escaped.replace('"', "\"\"");
    line += '"' + escaped + '"';
}

// NULL gives an empty field, which keeps a time never taken apart from a time of 0.
QByteArray Ms(const QVariant& value) {
    return value.isNull() ? QByteArray() : QByteArray::number(value.toLongLong());
}

QByteArray IsoDate(const QDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year(), date.month(), date.day());
    return text;
}

// ISO 8601 in UTC with milliseconds, as spreadsheets and scripts read it.
QByteArray IsoUtc(qint64 ms) {
    // Rounds down, also before 1970, so that inDay is never negative: -1 ms gives day -1 and
    // 86399999 ms into it, 1969-12-31T23:59:59.999Z.
    const qint64 days = ms >= 0 ? ms / kDayMs : -((-ms + kDayMs - 1) / kDayMs);
    const qint64 inDay = ms - days * kDayMs;
    char text[48];
    std::snprintf(text, sizeof text, "%sT%02d:%02d:%02d.%03dZ",
                  IsoDate(QDate::fromJulianDay(kJulianDay1970 + days)).constData(), int(inDay / 3600000),
                  int(inDay / 60000 % 60), int(inDay / 1000 % 60), int(inDay % 1000));
    return text;
}

} // namespace

void ExportLogCsv(const QString& logPath, const QString& csvPath) {
    const QByteArray text = ReadFromLog(logPath, [](TLogDb& db) {
        QByteArray text = kHeader;
        QSqlQuery answers = db.Run(
            QStringLiteral("SELECT id, drill, direction, item, shown_at_ms, think_ms, right_ms, hint_shown,"
                           " answer_shown, unanswered, local_day FROM answer ORDER BY id"));
        // Merged by id rather than concatenated in SQL, whose group_concat promises no order.
        QSqlQuery confusions =
            db.Run(QStringLiteral("SELECT answer_id, given FROM confusion ORDER BY answer_id, seq"));
        bool more = confusions.next();
        while (answers.next()) {
            const qint64 id = answers.value(0).toLongLong();
            QStringList given;
            // Passes over wrong answers whose id matches no answer; otherwise the cursor would
            // stay on them and later answers would get none.
            while (more && confusions.value(0).toLongLong() < id)
                more = confusions.next();
            for (; more && confusions.value(0).toLongLong() == id; more = confusions.next())
                given << confusions.value(1).toString();
            const qint64 shownAt = answers.value(4).toLongLong();
            AppendField(text, QByteArray::number(id));
            for (int column = 1; column <= 3; ++column)
                AppendField(text, answers.value(column).toString().toUtf8());
            AppendField(text, IsoUtc(shownAt));
            AppendField(text, QByteArray::number(shownAt));
            // The stored day, counted from 1970-01-01, is used as it is, so the time zone at
            // export changes nothing.
            AppendField(text, IsoDate(QDate::fromJulianDay(kJulianDay1970 + answers.value(10).toLongLong())));
            AppendField(text, Ms(answers.value(5)));
            AppendField(text, Ms(answers.value(6)));
            for (int column = 7; column <= 9; ++column)
                AppendField(text, QByteArray::number(answers.value(column).toInt()));
            AppendField(text, given.join(u'|').toUtf8());
            text += "\r\n";
        }
        // next() returns false on an error as well as at the end, so only this check tells a table
        // cut short from a complete one.
        if (answers.lastError().isValid()) throw TSqlFailure(answers.lastError());
        if (confusions.lastError().isValid()) throw TSqlFailure(confusions.lastError());
        return text;
    });
    SaveFileAtomic(csvPath, text);
}
