#pragma once

// Inside the training library only: one SQLite connection to a log file and the failures it reports.
// The public headers hand out plain structs; every SQL statement of the log lives in the .cpp files
// beside this one.
#include "AnswerLog.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <optional>
#include <stdexcept>
#include <type_traits>

// A statement or a connection that SQLite refused.
class TSqlFailure : public std::runtime_error {
public:
    explicit TSqlFailure(const QSqlError& error);
    // A failure SQLite did not report, with its reason for the learner.
    explicit TSqlFailure(const QString& reason);
    // SQLite's primary result code (SQLITE_FULL, SQLITE_NOTADB, …); 0 when the driver gave none.
    int Code() const { return FCode; }
    // The file is not a database, or one whose pages contradict each other.
    bool IsDamage() const;
    // Why, in a few Russian words for the learner ("на диске нет места").
    QString Reason() const;

private:
    int FCode = 0;
    QString FReason;
};

// A connection of its own, under a name no other connection of the process uses, made on the thread
// that will use it (Qt ties a connection to its thread) and closed and unregistered with the object.
class TLogDb {
public:
    enum class TMode { ReadWrite, ReadOnly };
    // Throws TSqlFailure when SQLite cannot open (or, read-write, create) the file.
    TLogDb(const QString& path, TMode mode);
    ~TLogDb();
    TLogDb(const TLogDb&) = delete;
    TLogDb& operator=(const TLogDb&) = delete;

    const QString& Path() const { return FPath; }
    // A forward-only statement, executed; throws TSqlFailure.
    QSqlQuery Run(const QString& sql);
    // The first column of the first row of `sql`, or an invalid value when it gives no row.
    QVariant Value(const QString& sql);
    // A forward-only statement to bind and execute (Exec) again and again; throws TSqlFailure.
    QSqlQuery Prepare(const QString& sql);
    static void Exec(QSqlQuery& prepared);
    // The same with `values` bound in order first.
    static void Exec(QSqlQuery& prepared, const QVariantList& values);

    // Read: plain BEGIN, a snapshot that the log's thread may write past. Write: BEGIN IMMEDIATE, which
    // takes the write lock at once, so that the transaction cannot fail half-way for want of it.
    enum class TTransaction { Read, Write };
    // Runs `work` inside one transaction and gives back what it returns: committed when it returns,
    // rolled back when it (or the commit) throws, and the exception goes on as it was.
    template <class F> std::invoke_result_t<F&> InTransaction(TTransaction kind, F&& work) {
        Begin(kind);
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
                work();
                Run(QStringLiteral("COMMIT"));
            } else {
                auto result = work();
                Run(QStringLiteral("COMMIT"));
                return result;
            }
        } catch (...) {
            RollBack();
            throw;
        }
    }

private:
    void Begin(TTransaction kind);
    // Never throws.
    void RollBack() noexcept;

    QString FPath;
    QString FName;
    QSqlDatabase FDb;
};

// Every row of a statement already executed, each made by `read`; throws TSqlFailure.
template <class T, class Read> QList<T> ReadRows(QSqlQuery& query, Read read) {
    QList<T> rows;
    while (query.next())
        rows << read(query);
    if (query.lastError().isValid()) throw TSqlFailure(query.lastError());
    return rows;
}

// How the drills and directions are spelled in the file and in the exported table.
QString DrillCode(TLogDrill drill);
QString DirectionCode(TLogDirection direction);
std::optional<TLogDrill> DrillFromCode(const QString& code);
std::optional<TLogDirection> DirectionFromCode(const QString& code);
