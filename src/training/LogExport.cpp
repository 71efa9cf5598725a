#include "LogExport.h"

#include "FileSys.h"
#include "LogSchema.h"

#include <QDateTime>
#include <QTimeZone>
#include <QVariant>

namespace {

const QString kHeader = QStringLiteral("id,drill,direction,item,shown_at_utc,shown_at_ms,think_ms,right_ms,"
                                       "hint_shown,answer_shown,unanswered,confusions");

// ISO 8601 as spreadsheets and scripts read it; Qt's own ISO form spells UTC "+00:00" for a time zone.
const QString kIsoUtc = QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'");

void AppendField(QString& line, const QString& field) {
    if (!line.isEmpty()) line += u',';
    static const QString special = QStringLiteral(",\"\r\n");
    const bool quote = std::any_of(field.begin(), field.end(), [](QChar c) { return special.contains(c); }) ||
                       field.startsWith(u' ') || field.endsWith(u' ');
    if (!quote) {
        line += field;
        return;
    }
    QString escaped = field;
    escaped.replace(u'"', QStringLiteral("\"\""));
    line += u'"' + escaped + u'"';
}

QString Ms(const QVariant& value) {
    return value.isNull() ? QString() : QString::number(value.toLongLong());
}

} // namespace

void ExportLogCsv(const QString& logPath, const QString& csvPath) {
    QString text = kHeader + QStringLiteral("\r\n");
    {
        const std::unique_ptr<TLogDb> db = OpenLogForReading(logPath);
        try {
            db->Run(QStringLiteral("BEGIN"));
            QSqlQuery answers = db->Run(QStringLiteral(
                "SELECT id, drill, direction, item, shown_at_ms, think_ms, right_ms, hint_shown,"
                " answer_shown, unanswered FROM answer ORDER BY id"));
            // Merged by id rather than concatenated in SQL, whose group_concat promises no order.
            QSqlQuery confusions =
                db->Run(QStringLiteral("SELECT answer_id, given FROM confusion ORDER BY answer_id, seq"));
            bool more = confusions.next();
            while (answers.next()) {
                const qint64 id = answers.value(0).toLongLong();
                QStringList given;
                while (more && confusions.value(0).toLongLong() < id)
                    more = confusions.next();
                for (; more && confusions.value(0).toLongLong() == id; more = confusions.next())
                    given << confusions.value(1).toString();
                const qint64 shownAt = answers.value(4).toLongLong();
                QString line;
                AppendField(line, QString::number(id));
                for (int column = 1; column <= 3; ++column)
                    AppendField(line, answers.value(column).toString());
                AppendField(line,
                            QDateTime::fromMSecsSinceEpoch(shownAt, QTimeZone::utc()).toString(kIsoUtc));
                AppendField(line, QString::number(shownAt));
                AppendField(line, Ms(answers.value(5)));
                AppendField(line, Ms(answers.value(6)));
                for (int column = 7; column <= 9; ++column)
                    AppendField(line, QString::number(answers.value(column).toInt()));
                AppendField(line, given.join(u'|'));
                text += line + QStringLiteral("\r\n");
            }
            if (answers.lastError().isValid()) throw TSqlFailure(answers.lastError());
            if (confusions.lastError().isValid()) throw TSqlFailure(confusions.lastError());
            db->Run(QStringLiteral("COMMIT"));
        } catch (const TSqlFailure& failure) {
            ThrowReadFailure(logPath, failure);
        }
    }
    SaveFileAtomic(csvPath, text.toUtf8());
}
