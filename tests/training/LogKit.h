// Shared by the answer-log tests: answers to log, logs written through the program's own log, and the
// file read back with plain SQL of the test's own, so that what the file holds is checked against the
// layout it promises rather than against the library's reading of it.
#pragma once

#include "AnswerLog.h"
#include "Days.h"
#include "FixedTimes.h"
#include "LogStats.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>

#include <functional>

inline TAnswer Answer(TLogDrill drill, TLogDirection direction, const QString& key, qint64 shownAtMs,
                      qint64 think = -1, qint64 right = -1, bool hint = false, bool shown = false,
                      bool unanswered = false, const QStringList& confusions = {}) {
    TAnswer a;
    a.Drill = drill;
    a.Direction = direction;
    a.Key = key;
    a.ShownAtMs = shownAtMs;
    a.MsToFirstKey = think;
    a.MsToRight = right;
    a.HintShown = hint;
    a.AnswerShown = shown;
    a.Unanswered = unanswered;
    a.Confusions = confusions;
    return a;
}

// Opens a log in `folder`, logs the answers in one flush and closes it; returns the file. Days are UTC
// days unless the test says otherwise.
inline QString WriteLog(const QString& folder, const QList<TAnswer>& answers,
                        const QTimeZone& zone = QTimeZone::utc()) {
    TAnswerLog log(zone);
    const TLogStatus status = log.Open(folder);
    if (!status.IsOn()) qFatal("log did not open: %s", qPrintable(status.Message));
    for (const TAnswer& a : answers)
        log.Append(a);
    log.Flush();
    log.WaitWritten();
    if (log.Written() != answers.size())
        qFatal("log wrote %lld of %lld", log.Written(), qint64(answers.size()));
    return status.FilePath;
}

// Runs `body` with a connection of the test's own to the file at `path`, closed and forgotten after.
inline void WithDb(const QString& path, const std::function<void(QSqlDatabase&)>& body) {
    static int serial = 0;
    const QString name = QStringLiteral("test-%1").arg(++serial);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) qFatal("cannot open %s: %s", qPrintable(path), qPrintable(db.lastError().text()));
        body(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Runs the statements; the first that fails ends the test program, naming it.
inline void Exec(QSqlDatabase& db, const QStringList& statements) {
    for (const QString& sql : statements) {
        QSqlQuery q(db);
        if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    }
}

// Every row of `sql`, its columns joined by " | ", NULL spelled "NULL".
inline QStringList Rows(const QString& path, const QString& sql) {
    QStringList rows;
    WithDb(path, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        while (q.next()) {
            QStringList columns;
            for (int i = 0; i < q.record().count(); ++i)
                columns << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            rows << columns.join(QStringLiteral(" | "));
        }
    });
    return rows;
}

// The answers in the order they were logged, each as the file spells it, its confusions in order after
// a " / ".
inline QStringList StoredAnswers(const QString& path) {
    return Rows(
        path, QStringLiteral("SELECT drill, direction, item, shown_at_ms, think_ms, right_ms, hint_shown,"
                             " answer_shown, unanswered,"
                             " ' / ' || coalesce((SELECT group_concat(given, ' ; ') FROM"
                             "  (SELECT given FROM confusion WHERE answer_id = answer.id ORDER BY seq)), '')"
                             " FROM answer ORDER BY id"));
}

// The file's spelling of the drills and directions, written out by hand.
inline QString DrillText(TLogDrill drill) {
    static const char* const drills[] = {"letters", "99", "999"};
    return QString::fromLatin1(drills[int(drill)]);
}

inline QString DirectionText(TLogDirection direction) {
    static const char* const directions[] = {"letter-digit", "number-letters", "number-image",
                                             "image-number"};
    return QString::fromLatin1(directions[int(direction)]);
}

// An answer as StoredAnswers spells it.
inline QString Stored(const TAnswer& a) {
    const auto ms = [](qint64 v) { return v < 0 ? QStringLiteral("NULL") : QString::number(v); };
    return QStringList{DrillText(a.Drill),
                       DirectionText(a.Direction),
                       a.Key,
                       QString::number(a.ShownAtMs),
                       ms(a.MsToFirstKey),
                       ms(a.MsToRight),
                       QString::number(int(a.HintShown)),
                       QString::number(int(a.AnswerShown)),
                       QString::number(int(a.Unanswered)),
                       QStringLiteral(" / ") + a.Confusions.join(QStringLiteral(" ; "))}
        .join(QStringLiteral(" | "));
}

inline QString IntegrityCheck(const QString& path) {
    const QStringList rows = Rows(path, QStringLiteral("PRAGMA integrity_check"));
    return rows.join(u'\n');
}

inline QStringList StoredAll(const QList<TAnswer>& answers) {
    QStringList rows;
    for (const TAnswer& a : answers)
        rows << Stored(a);
    return rows;
}

// A log as the first version of the program wrote it, with these answers; its layout is frozen here, as
// learners' files of that version hold it.
inline void WriteVersion1Log(const QString& path, const QList<TAnswer>& answers) {
    WithDb(path, [&](QSqlDatabase& db) {
        Exec(db, {QStringLiteral("PRAGMA journal_mode = WAL"),
                  QStringLiteral("PRAGMA application_id = 1447841103"), QStringLiteral("BEGIN"),
                  QStringLiteral("CREATE TABLE schema_version (version INTEGER PRIMARY KEY)"),
                  QStringLiteral(
                      "CREATE TABLE answer (id INTEGER PRIMARY KEY,"
                      " drill TEXT NOT NULL CHECK (drill IN ('letters', '99', '999')),"
                      " direction TEXT NOT NULL CHECK (direction IN ('letter-digit',"
                      " 'number-letters', 'number-image', 'image-number')),"
                      " item TEXT NOT NULL, shown_at_ms INTEGER NOT NULL,"
                      " think_ms INTEGER CHECK (think_ms >= 0), right_ms INTEGER CHECK (right_ms >= 0),"
                      " hint_shown INTEGER NOT NULL CHECK (hint_shown IN (0, 1)),"
                      " answer_shown INTEGER NOT NULL CHECK (answer_shown IN (0, 1)),"
                      " unanswered INTEGER NOT NULL CHECK (unanswered IN (0, 1)))"),
                  QStringLiteral("CREATE TABLE confusion (answer_id INTEGER NOT NULL REFERENCES answer (id),"
                                 " seq INTEGER NOT NULL, given TEXT NOT NULL, PRIMARY KEY (answer_id, seq))"
                                 " WITHOUT ROWID"),
                  QStringLiteral("INSERT INTO schema_version (version) VALUES (1)")});
        const auto ms = [](qint64 v) {
            return v < 0 ? QVariant(QMetaType::fromType<qint64>()) : QVariant(v);
        };
        for (const TAnswer& a : answers) {
            QSqlQuery q(db);
            q.prepare(
                QStringLiteral("INSERT INTO answer (drill, direction, item, shown_at_ms, think_ms, right_ms,"
                               " hint_shown, answer_shown, unanswered) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            const QVariantList values{DrillText(a.Drill), DirectionText(a.Direction), a.Key,
                                      a.ShownAtMs,        ms(a.MsToFirstKey),         ms(a.MsToRight),
                                      int(a.HintShown),   int(a.AnswerShown),         int(a.Unanswered)};
            for (int i = 0; i < values.size(); ++i)
                q.bindValue(i, values[i]);
            if (!q.exec()) qFatal("version 1 answer: %s", qPrintable(q.lastError().text()));
            const QVariant id = q.lastInsertId();
            for (int seq = 0; seq < a.Confusions.size(); ++seq) {
                QSqlQuery c(db);
                c.prepare(QStringLiteral("INSERT INTO confusion (answer_id, seq, given) VALUES (?, ?, ?)"));
                c.bindValue(0, id);
                c.bindValue(1, seq);
                c.bindValue(2, a.Confusions[seq]);
                if (!c.exec()) qFatal("version 1 confusion: %s", qPrintable(c.lastError().text()));
            }
        }
        Exec(db, {QStringLiteral("COMMIT")});
    });
}

// Each element of `list` as a line of text, in order.
template <class T, class Line> QStringList Lines(const QList<T>& list, Line line) {
    QStringList lines;
    for (const T& element : list)
        lines << line(element);
    return lines;
}

// The days of the statistics, each with its answers and median think time.
inline QStringList Days(const QList<TDayStats>& days) {
    return Lines(days, [](const TDayStats& day) {
        return QStringLiteral("%1 %2 %3")
            .arg(day.Day.toString(Qt::ISODate))
            .arg(day.Answers)
            .arg(day.MedianThinkMs);
    });
}
