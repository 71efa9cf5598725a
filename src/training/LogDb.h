#pragma once

// Inside the training library only: one SQLite connection to a log file and the failures it reports.
// The public headers hand out plain structs; every SQL statement of the log lives in the .cpp files
// beside this one.
#include "AnswerLog.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <optional>
#include <stdexcept>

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

private:
    QString FPath;
    QString FName;
    QSqlDatabase FDb;
};

// How the drills and directions are spelled in the file and in the exported table.
QString DrillCode(TLogDrill drill);
QString DirectionCode(TLogDirection direction);
std::optional<TLogDrill> DrillFromCode(const QString& code);
std::optional<TLogDirection> DirectionFromCode(const QString& code);
