#include "LogSchema.h"

#include "Days.h"

#include "VelmoError.h"

#include <QDateTime>
#include <QFileInfo>
#include <QVariant>

namespace {

// "VLMO" in the file's header: tells a log from any other SQLite database before a table is read.
constexpr int kApplicationId = 0x564C4D4F;

// Times are milliseconds; a time that was never taken is NULL. The drill and direction are spelled out
// (DrillCode, DirectionCode) so that the file reads plainly in any SQLite tool.
void CreateVersion1(TLogDb& db, const QTimeZone&) {
    db.Run(QStringLiteral("PRAGMA application_id = 1447841103"));
    db.Run(QStringLiteral("CREATE TABLE schema_version (version INTEGER PRIMARY KEY)"));
    db.Run(QStringLiteral(
        "CREATE TABLE answer ("
        " id INTEGER PRIMARY KEY,"
        " drill TEXT NOT NULL CHECK (drill IN ('letters', '99', '999')),"
        " direction TEXT NOT NULL"
        "  CHECK (direction IN ('letter-digit', 'number-letters', 'number-image', 'image-number')),"
        " item TEXT NOT NULL,"
        " shown_at_ms INTEGER NOT NULL,"
        " think_ms INTEGER CHECK (think_ms >= 0),"
        " right_ms INTEGER CHECK (right_ms >= 0),"
        " hint_shown INTEGER NOT NULL CHECK (hint_shown IN (0, 1)),"
        " answer_shown INTEGER NOT NULL CHECK (answer_shown IN (0, 1)),"
        " unanswered INTEGER NOT NULL CHECK (unanswered IN (0, 1)))"));
    // A wrong answer that is another item's right one; seq keeps the order they were given in.
    db.Run(QStringLiteral("CREATE TABLE confusion ("
                          " answer_id INTEGER NOT NULL REFERENCES answer (id),"
                          " seq INTEGER NOT NULL,"
                          " given TEXT NOT NULL,"
                          " PRIMARY KEY (answer_id, seq)) WITHOUT ROWID"));
}

// The statistics of a log of years must not read every answer: each answer records its calendar day,
// running totals per item, per day and per confusion are kept by triggers as answers arrive, and the
// medians are read by walking an index sorted by think time to its middle.
void AddStatistics(TLogDb& db, const QTimeZone& zone) {
    db.Run(QStringLiteral("ALTER TABLE answer ADD COLUMN local_day INTEGER"));
    const QVariant from = db.Value(QStringLiteral("SELECT min(shown_at_ms) FROM answer"));
    if (!from.isNull()) {
        const qint64 to = db.Value(QStringLiteral("SELECT max(shown_at_ms) FROM answer")).toLongLong();
        db.Run(
            QStringLiteral("UPDATE answer SET local_day = %1").arg(LocalDaySql(zone, from.toLongLong(), to)));
    }
    db.Run(QStringLiteral("CREATE INDEX answer_by_item ON answer (drill, direction, item, think_ms)"));
    db.Run(QStringLiteral("CREATE INDEX answer_by_day ON answer (local_day, think_ms)"));
    // typed: answers with a think time; last_think_ms: of the answer shown last (of those shown in the
    // same millisecond, the one logged last).
    db.Run(QStringLiteral(
        "CREATE TABLE item_stat ("
        " drill TEXT NOT NULL, direction TEXT NOT NULL, item TEXT NOT NULL,"
        " answers INTEGER NOT NULL, typed INTEGER NOT NULL, hints INTEGER NOT NULL,"
        " answers_shown INTEGER NOT NULL, last_seen_ms INTEGER NOT NULL, last_think_ms INTEGER,"
        " PRIMARY KEY (drill, direction, item)) WITHOUT ROWID"));
    db.Run(QStringLiteral("CREATE TABLE day_stat ("
                          " local_day INTEGER PRIMARY KEY, answers INTEGER NOT NULL, typed INTEGER NOT NULL)"
                          " WITHOUT ROWID"));
    db.Run(QStringLiteral(
        "CREATE TABLE confusion_stat ("
        " drill TEXT NOT NULL, direction TEXT NOT NULL, item TEXT NOT NULL, given TEXT NOT NULL,"
        " count INTEGER NOT NULL, PRIMARY KEY (drill, direction, item, given)) WITHOUT ROWID"));
    db.Run(QStringLiteral("INSERT INTO item_stat SELECT drill, direction, item, count(*), count(think_ms),"
                          " sum(hint_shown), sum(answer_shown), max(shown_at_ms),"
                          " (SELECT l.think_ms FROM answer AS l"
                          "  WHERE l.drill = a.drill AND l.direction = a.direction AND l.item = a.item"
                          "  ORDER BY l.shown_at_ms DESC, l.id DESC LIMIT 1)"
                          " FROM answer AS a GROUP BY drill, direction, item"));
    db.Run(QStringLiteral("INSERT INTO day_stat SELECT local_day, count(*), count(think_ms) FROM answer"
                          " GROUP BY local_day"));
    db.Run(QStringLiteral("INSERT INTO confusion_stat SELECT a.drill, a.direction, a.item, c.given, count(*)"
                          " FROM confusion AS c JOIN answer AS a ON a.id = c.answer_id"
                          " GROUP BY a.drill, a.direction, a.item, c.given"));
    db.Run(QStringLiteral(
        "CREATE TRIGGER answer_counted AFTER INSERT ON answer BEGIN"
        " INSERT INTO item_stat VALUES (NEW.drill, NEW.direction, NEW.item, 1, NEW.think_ms IS NOT NULL,"
        "  NEW.hint_shown, NEW.answer_shown, NEW.shown_at_ms, NEW.think_ms)"
        " ON CONFLICT (drill, direction, item) DO UPDATE SET answers = answers + 1,"
        "  typed = typed + excluded.typed, hints = hints + excluded.hints,"
        "  answers_shown = answers_shown + excluded.answers_shown,"
        "  last_think_ms = CASE WHEN excluded.last_seen_ms >= last_seen_ms THEN excluded.last_think_ms"
        "   ELSE last_think_ms END,"
        "  last_seen_ms = max(last_seen_ms, excluded.last_seen_ms);"
        " INSERT INTO day_stat VALUES (NEW.local_day, 1, NEW.think_ms IS NOT NULL)"
        " ON CONFLICT (local_day) DO UPDATE SET answers = answers + 1, typed = typed + excluded.typed;"
        " END"));
    db.Run(
        QStringLiteral("CREATE TRIGGER confusion_counted AFTER INSERT ON confusion BEGIN"
                       " INSERT INTO confusion_stat SELECT drill, direction, item, NEW.given, 1 FROM answer"
                       "  WHERE id = NEW.answer_id"
                       " ON CONFLICT (drill, direction, item, given) DO UPDATE SET count = count + 1;"
                       " END"));
}

// The attempts at memorising long numbers (NumberHistory.h), each with its digits and the recall as
// typed, so that it can be shown again; the personal bests are read through the index by length. The
// longest length is the program's to decide (NumberAttempt.h); `longest` > 0 writes it into the table.
// `groupSizes` are the sizes a group may have.
void CreateNumberAttempts(TLogDb& db, const QString& table, int longest,
                          const QString& groupSizes = QStringLiteral("2, 3")) {
    const QString digits =
        longest > 0 ? QStringLiteral("digits BETWEEN 1 AND %1").arg(longest) : QStringLiteral("digits >= 1");
    db.Run(QStringLiteral("CREATE TABLE %1 ("
                          " id INTEGER PRIMARY KEY,"
                          " started_at_ms INTEGER NOT NULL,"
                          " local_day INTEGER NOT NULL,"
                          " digits INTEGER NOT NULL CHECK (%2),"
                          " group_size INTEGER NOT NULL CHECK (group_size IN (%3)),"
                          " limit_ms INTEGER CHECK (limit_ms > 0),"
                          " memorising_ms INTEGER NOT NULL CHECK (memorising_ms >= 0),"
                          " recall_ms INTEGER NOT NULL CHECK (recall_ms >= 0),"
                          " right_digits INTEGER NOT NULL CHECK (right_digits BETWEEN 0 AND digits),"
                          " score INTEGER NOT NULL CHECK (score BETWEEN 0 AND digits),"
                          " number TEXT NOT NULL CHECK (length(number) = digits),"
                          " typed TEXT NOT NULL CHECK (length(typed) = digits))")
               .arg(table, digits, groupSizes));
}

void AddNumberAttempts(TLogDb& db, const QTimeZone&) {
    CreateNumberAttempts(db, QStringLiteral("number_attempt"), 1000);
    db.Run(QStringLiteral("CREATE INDEX number_attempt_by_digits ON number_attempt (digits, score)"));
}

// What the practice modes need: the image each answer was given for, so that a card whose image the
// learner changed starts over, and the cards as replayed up to some answer, so that a start replays only
// the answers after it (Cards.h); the timed rounds with their results (Sprint.h).
void AddPractice(TLogDb& db, const QTimeZone&) {
    db.Run(QStringLiteral("ALTER TABLE answer ADD COLUMN image TEXT"));
    db.Run(
        QStringLiteral("CREATE TABLE card_snapshot ("
                       " drill TEXT NOT NULL, direction TEXT NOT NULL, item TEXT NOT NULL, image TEXT,"
                       " state INTEGER NOT NULL, step INTEGER NOT NULL, stability REAL NOT NULL,"
                       " difficulty REAL NOT NULL, due_ms INTEGER NOT NULL, last_review_ms INTEGER NOT NULL,"
                       " reps INTEGER NOT NULL, lapses INTEGER NOT NULL, review_day INTEGER,"
                       " last_ms INTEGER NOT NULL, last_day INTEGER, last_good INTEGER NOT NULL,"
                       " PRIMARY KEY (drill, direction, item)) WITHOUT ROWID"));
    // One row: the last answer the snapshot holds, and the scheduler's settings it was made with.
    db.Run(
        QStringLiteral("CREATE TABLE card_snapshot_of (answer_id INTEGER NOT NULL, params TEXT NOT NULL)"));
    db.Run(QStringLiteral("CREATE TABLE sprint ("
                          " id INTEGER PRIMARY KEY,"
                          " drill TEXT NOT NULL CHECK (drill IN ('letters', '99', '999')),"
                          " lo INTEGER NOT NULL,"
                          " hi INTEGER NOT NULL CHECK (hi >= lo),"
                          " started_at_ms INTEGER NOT NULL,"
                          " local_day INTEGER NOT NULL,"
                          " duration_ms INTEGER NOT NULL CHECK (duration_ms > 0),"
                          " asked INTEGER NOT NULL CHECK (asked >= 0),"
                          " right_answers INTEGER NOT NULL CHECK (right_answers BETWEEN 0 AND asked))"));
    db.Run(QStringLiteral("CREATE INDEX sprint_by_round ON sprint (drill, lo, hi, right_answers)"));
}

// The first table held numbers of up to a thousand digits; an hour's discipline reaches thousands. SQLite
// cannot change a column's check, so the table is made anew and its rows copied over.
void WidenNumberAttempts(TLogDb& db, const QTimeZone&) {
    CreateNumberAttempts(db, QStringLiteral("number_attempt_wide"), 0);
    db.Run(QStringLiteral("INSERT INTO number_attempt_wide SELECT * FROM number_attempt"));
    db.Run(QStringLiteral("DROP TABLE number_attempt"));
    db.Run(QStringLiteral("ALTER TABLE number_attempt_wide RENAME TO number_attempt"));
    db.Run(QStringLiteral("CREATE INDEX number_attempt_by_digits ON number_attempt (digits, score)"));
}

// The practice journey an attempt walked, so that the journey rests from that attempt on (the journeys
// library's rest rule) and the statistics count its uses. Earlier attempts walked none.
void AddJourneys(TLogDb& db, const QTimeZone&) {
    db.Run(QStringLiteral("ALTER TABLE number_attempt ADD COLUMN journey TEXT CHECK (journey <> '')"));
    db.Run(QStringLiteral("CREATE INDEX number_attempt_by_journey ON number_attempt (journey, started_at_ms)"
                          " WHERE journey IS NOT NULL"));
}

// Binary digits are memorised on the same sheet as long numbers (NumberAttempt.h): each attempt says its
// discipline, and binary digits go six to an image. The table is made anew for the wider check of the
// group size, its rows copied over as attempts at numbers. The attempts at dates (DatesHistory.h) have a
// table of their own: the dates shown and the years recalled as text, one line each.
void AddDisciplines(TLogDb& db, const QTimeZone&) {
    CreateNumberAttempts(db, QStringLiteral("number_attempt_v7"), 0, QStringLiteral("2, 3, 6"));
    db.Run(QStringLiteral("ALTER TABLE number_attempt_v7 ADD COLUMN journey TEXT CHECK (journey <> '')"));
    db.Run(
        QStringLiteral("ALTER TABLE number_attempt_v7 ADD COLUMN discipline TEXT NOT NULL DEFAULT 'numbers'"
                       " CHECK (discipline <> '')"));
    const QString columns =
        QStringLiteral("id, started_at_ms, local_day, digits, group_size, limit_ms, "
                       "memorising_ms, recall_ms, right_digits, score, number, typed, journey");
    db.Run(QStringLiteral("INSERT INTO number_attempt_v7 (%1) SELECT %1 FROM number_attempt").arg(columns));
    db.Run(QStringLiteral("DROP TABLE number_attempt"));
    db.Run(QStringLiteral("ALTER TABLE number_attempt_v7 RENAME TO number_attempt"));
    db.Run(QStringLiteral(
        "CREATE INDEX number_attempt_by_digits ON number_attempt (discipline, digits, score)"));
    db.Run(QStringLiteral("CREATE INDEX number_attempt_by_journey ON number_attempt (journey, started_at_ms)"
                          " WHERE journey IS NOT NULL"));
    db.Run(
        QStringLiteral("CREATE TABLE dates_attempt ("
                       " id INTEGER PRIMARY KEY,"
                       " started_at_ms INTEGER NOT NULL,"
                       " local_day INTEGER NOT NULL,"
                       " dates INTEGER NOT NULL CHECK (dates >= 1),"
                       " split TEXT NOT NULL CHECK (split IN ('2+2', '1+3')),"
                       " limit_ms INTEGER CHECK (limit_ms > 0),"
                       " memorising_ms INTEGER NOT NULL CHECK (memorising_ms >= 0),"
                       " recall_ms INTEGER NOT NULL CHECK (recall_ms >= 0),"
                       " right_years INTEGER NOT NULL CHECK (right_years BETWEEN 0 AND dates),"
                       " wrong_years INTEGER NOT NULL CHECK (wrong_years BETWEEN 0 AND dates - right_years),"
                       " half_points INTEGER NOT NULL CHECK (half_points BETWEEN 0 AND 2 * right_years),"
                       " shown TEXT NOT NULL,"
                       " recalled TEXT NOT NULL)"));
    db.Run(QStringLiteral("CREATE INDEX dates_attempt_by_count ON dates_attempt (dates, half_points)"));
}

struct TMigration {
    int Version;
    void (*Run)(TLogDb& db, const QTimeZone& zone);
};

const TMigration kMigrations[] = {{1, CreateVersion1}, {2, AddStatistics},       {3, AddNumberAttempts},
                                  {4, AddPractice},    {5, WidenNumberAttempts}, {6, AddJourneys},
                                  {7, AddDisciplines}};

static_assert(std::size(kMigrations) == kLogVersion, "one migration per version");

} // namespace

TLogProbe ProbeLog(TLogDb& db, bool checkPages) {
    try {
        const int applicationId = db.Value(QStringLiteral("PRAGMA application_id")).toInt();
        if (db.Value(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt() == 0) return {};
        if (applicationId != kApplicationId) return {TLogKind::Foreign, 0};
        int version = 0;
        try {
            version = LogVersion(db);
        } catch (const TSqlFailure&) {
            // Ours by its header, but without the table every version has.
            return {TLogKind::Damaged, 0};
        }
        if (version < 1) return {TLogKind::Damaged, 0};
        // A newer program's file is not ours to judge; an older or current one must hold together before
        // answers are added to it, or the damage would only surface at the first write, mid-drill.
        if (checkPages && version <= kLogVersion &&
            db.Value(QStringLiteral("PRAGMA quick_check(1)")).toString() != u"ok")
            return {TLogKind::Damaged, version};
        return {TLogKind::Log, version};
    } catch (const TSqlFailure& failure) {
        if (failure.IsDamage()) return {TLogKind::Damaged, 0};
        throw;
    }
}

QString GlanceSql() {
    return QStringLiteral("(answer.think_ms IS NULL AND answer.right_ms IS NULL AND answer.hint_shown = 0"
                          " AND answer.answer_shown = 0"
                          " AND answer.shown_at_ms NOT IN (SELECT started_at_ms FROM number_attempt)"
                          " AND answer.shown_at_ms NOT IN (SELECT started_at_ms FROM dates_attempt))");
}

int LogVersion(TLogDb& db) {
    const QVariant version = db.Value(QStringLiteral("SELECT max(version) FROM schema_version"));
    return version.isNull() ? 0 : version.toInt();
}

void MigrateLog(TLogDb& db, int version, const QTimeZone& zone) {
    for (const TMigration& migration : kMigrations) {
        if (migration.Version <= version) continue;
        migration.Run(db, zone);
        // Prepared only now: before the first migration there is no table to prepare it against.
        QSqlQuery record = db.Prepare(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"));
        record.bindValue(0, migration.Version);
        TLogDb::Exec(record);
    }
}

QString LocalDaySql(const QTimeZone& zone, qint64 fromMs, qint64 toMs) {
    const QDateTime from = QDateTime::fromMSecsSinceEpoch(fromMs, QTimeZone::utc());
    const QDateTime to = QDateTime::fromMSecsSinceEpoch(toMs, QTimeZone::utc());
    qint64 offsetMs = zone.offsetFromUtc(from) * 1000LL;
    QString changes;
    for (const QTimeZone::OffsetData& change : zone.transitions(from, to)) {
        const qint64 atMs = change.atUtc.toMSecsSinceEpoch();
        if (atMs > fromMs)
            changes += QStringLiteral(" WHEN shown_at_ms < %1 THEN %2").arg(atMs).arg(offsetMs);
        offsetMs = change.offsetFromUtc * 1000LL;
    }
    const QString offset = changes.isEmpty()
                               ? QString::number(offsetMs)
                               : QStringLiteral("CASE%1 ELSE %2 END").arg(changes).arg(offsetMs);
    // Whole days are added before the division and taken off after, so that it rounds down for times
    // before 1970 too (SQLite's integer division rounds towards zero).
    constexpr qint64 kBiasDays = 1000000;
    return QStringLiteral("(shown_at_ms + (%1) + %2) / %3 - %4")
        .arg(offset)
        .arg(kBiasDays * kDayMs)
        .arg(kDayMs)
        .arg(kBiasDays);
}

std::unique_ptr<TLogDb> OpenLogForReading(const QString& path) {
    const QFileInfo info(path);
    // SQLite would make an empty database of a name that does not exist.
    if (!info.isFile())
        throw TVelmoError(QStringLiteral("Журнал ответов «%1» не найден.").arg(info.fileName()));
    try {
        auto db = std::make_unique<TLogDb>(path, TLogDb::TMode::ReadWrite);
        // Read-write only so that the last connection to close tidies the WAL files away as the log's
        // own would; no statement through it may write.
        db->Run(QStringLiteral("PRAGMA query_only = 1"));
        const TLogProbe probe = ProbeLog(*db, false);
        // An older log lacks the totals the statistics read; the log brings it up to date when it opens.
        if (probe.Kind != TLogKind::Log || probe.Version != kLogVersion)
            throw TVelmoError(
                QStringLiteral("Файл «%1» не журнал ответов этой версии Velmo.").arg(info.fileName()));
        return db;
    } catch (const TSqlFailure& failure) {
        ThrowReadFailure(path, failure);
    }
}

void WriteToLog(const QString& path, const QString& notKept, const std::function<void(TLogDb& db)>& write) {
    const QString name = QFileInfo(path).fileName();
    // SQLite would make an empty database of a name that does not exist.
    if (!QFileInfo(path).isFile())
        throw TVelmoError(QStringLiteral("%1: журнал ответов «%2» не найден.").arg(notKept, name));
    try {
        TLogDb db(path, TLogDb::TMode::ReadWrite);
        const TLogProbe probe = ProbeLog(db, false);
        if (probe.Kind != TLogKind::Log || probe.Version != kLogVersion)
            throw TVelmoError(
                QStringLiteral("%1: файл «%2» не журнал ответов этой версии Velmo.").arg(notKept, name));
        db.InTransaction(TLogDb::TTransaction::Write, [&] { write(db); });
    } catch (const TSqlFailure& failure) {
        throw TVelmoError(
            QStringLiteral("%1 в журнал ответов «%2» (%3).").arg(notKept, name, failure.Reason()));
    }
}

void ThrowReadFailure(const QString& path, const TSqlFailure& failure) {
    throw TVelmoError(QStringLiteral("Не удалось прочитать журнал ответов «%1» (%2).")
                          .arg(QFileInfo(path).fileName(), failure.Reason()));
}
