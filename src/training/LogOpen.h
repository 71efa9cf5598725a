#pragma once

// Inside the training library only: which file in the working folder is the log, and getting it ready.
#include "AnswerLog.h"
#include "LogDb.h"

#include <QTimeZone>

#include <memory>

struct TOpenedLog {
    TLogStatus Status;
    // Open, in WAL mode and at the current schema, when Status.IsOn().
    std::unique_ptr<TLogDb> Db;
};

// Finds or starts the log in `folder`: the highest-numbered log name there, or a new file after it when
// that one is damaged or another program's (which is left untouched); an older log is brought up to
// date, its answers put into the days of `zone`. Never throws. The connection is made on the calling
// thread, which must be the one that writes through it.
TOpenedLog OpenLogIn(const QString& folder, const QTimeZone& zone);

// The message for a log that was on until a write failed.
QString WriteFailedMessage(const QString& path, const QString& reason);
