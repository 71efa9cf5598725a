#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTimeZone>
#include <QtGlobal>

#include <memory>

// The learner's answer log: one row for every question a drill asked, kept in an SQLite file in the
// working folder, from which the statistics are read (LogStats.h). The log never stands in the way of a
// drill: adding an answer only queues it in memory, the file is written on a thread of the log's own
// with a connection of its own, and when the file cannot be opened or written the drills go on without
// a log and the learner is told once.
//
// The file is "velmo-log.sqlite". When it turns out damaged or another program's, it is left exactly as
// it is and a new log is started beside it as "velmo-log-2.sqlite" (then "-3", …): the log in use is the
// highest-numbered of these names, so a log that was set aside is never looked at again.
//
// The file is in WAL mode: a batch of answers is one transaction appended to "velmo-log.sqlite-wal",
// with no wait for the disk. A crash of the program loses only the answers not yet handed over by Flush
// and the batch being written; a power cut may also take the batches of the last moments, never the
// consistency of the file. One program per working folder is the application's to ensure; beyond that
// the log relies on SQLite's own locking. A log that another program deletes or replaces (a backup put
// back) while it is open is noticed before and after each batch: the log stops, the learner is told
// once, and the file now under the name is left as it is, with no write-ahead log of the old one.
//
// A TAnswerLog is used from one thread, the window's.

// The drills and directions as the log stores them. The drill pages have enums of their own; the
// application maps those onto these, so that this library stays below the drills.
enum class TLogDrill { Letters, Images99, Images999 };

enum class TLogDirection {
    LetterToDigit,   // a consonant, answered with its digit
    NumberToLetters, // a number, answered with the consonant pairs of its digits
    NumberToImage,   // a table's key, answered with its image
    ImageToNumber,   // a table's image, answered with its key
};

// One question, as it ended.
struct TAnswer {
    TLogDrill Drill = TLogDrill::Letters;
    TLogDirection Direction = TLogDirection::LetterToDigit;
    // The item asked, whichever way round: the letter ("Н") or the number ("34") of the letter drill, the
    // table line's key of an image drill ("34", "034").
    QString Key;
    // Wall-clock time it came up, in milliseconds since the epoch (UTC); the log puts the answer into the
    // calendar day this falls on in its time zone.
    qint64 ShownAtMs = 0;
    // Milliseconds from ShownAtMs to the first keystroke ("think time"); negative when nothing was typed.
    qint64 MsToFirstKey = -1;
    // Milliseconds from ShownAtMs to the right answer; negative when it was never given.
    qint64 MsToRight = -1;
    // The hint, or the answer itself, was shown before the right answer came.
    bool HintShown = false;
    bool AnswerShown = false;
    // The learner moved on without the right answer.
    bool Unanswered = false;
    // Complete wrong answers that are another item's right answer, in the order they were given.
    QStringList Confusions;
    // Of an image drill, the image of the line asked, as the table had it; null for the letter drill and
    // where it is not known.
    QString Image;
};

// A question that ended with nothing typed, no hint and no answer shown: the learner only glanced at it
// (it was on screen when they chose a practice mode, restarted or quit). It is not an answer: it moves no
// card, no think time and no figure of the statistics, and the log does not keep it. Logs of earlier
// versions hold such rows; every reader of the log passes over them (LogSchema.h, GlanceSql).
bool IsGlance(const TAnswer& answer);

enum class TLogState {
    Off,         // not opened yet, or closed
    Ok,          // the log is kept
    StartedAnew, // kept, in a new file: the one found was damaged or not a log, and is left untouched
    CannotOpen,  // no log: the folder or the file cannot be written (read-only folder, no space, …)
    NewerSchema, // no log: the file was written by a newer version of the program and is left untouched
    WriteFailed, // the log was kept until a write failed (a full disk) or its file was deleted or replaced
                 // by another program; no log from then on
};

struct TLogStatus {
    TLogState State = TLogState::Off;
    // For the learner, in Russian; empty for Ok and Off.
    QString Message;
    // The log file in use (or the one that could not be used); empty before Open.
    QString FilePath;
    // Ok and StartedAnew: answers are being kept.
    bool IsOn() const { return State == TLogState::Ok || State == TLogState::StartedAnew; }
};

// The calendar day of a moment in `zone`, as days since 1970-01-01: what an answer's local_day holds.
qint64 LocalDay(qint64 ms, const QTimeZone& zone);

// The name of the log in the working folder; the numbered names beside it follow from it.
inline constexpr QStringView kLogFileName = u"velmo-log.sqlite";

// A log being kept, as the program holds it: the window has it from the log's module (LogApi.h) and never
// sees the file's side. TAnswerLog below is the one kind there is; read its comments for each call.
class IAnswerLog {
public:
    virtual ~IAnswerLog() = default;
    virtual TLogStatus Open(const QString& folder) = 0;
    virtual void Append(const TAnswer& answer) = 0;
    virtual void Flush() = 0;
    virtual void WaitWritten() = 0;
    virtual void Close() = 0;
    virtual bool IsOn() const = 0;
    virtual qint64 Written() const = 0;
    virtual TLogStatus Status() const = 0;
    virtual QString TakeMessage() = 0;
};

// Made in the log library (velmo_log), with Qt SQL: the program itself makes it only through the module.
class TAnswerLog final : public IAnswerLog {
public:
    // Answers count towards the calendar day on which they were shown in `zone` (the statistics' days).
    explicit TAnswerLog(const QTimeZone& zone = QTimeZone::systemTimeZone());
    // Writes every answer still queued and closes the file, as Close() does.
    ~TAnswerLog() override;
    TAnswerLog(const TAnswerLog&) = delete;
    TAnswerLog& operator=(const TAnswerLog&) = delete;

    // Opens, or starts, the log in `folder`, upgrading an older file in place, and says how that went.
    // Blocks until the file is checked, every page of it (a few milliseconds for a new log, about a tenth
    // of a second for one of 100 000 answers): the application calls it once its window is up. A log
    // already open is closed first. Never throws.
    TLogStatus Open(const QString& folder) override;

    // Queues one answer; never touches the file, never throws. Ignored while the log is not on.
    void Append(const TAnswer& answer) override;
    // Hands every queued answer to the log's thread, which writes them in one transaction; returns at
    // once. Answers queued but not yet handed over are what a crash of the program loses.
    void Flush() override;
    // Blocks until everything handed over so far is in the file or the log has turned off.
    void WaitWritten() override;
    // Flushes, waits for the writes and closes the file; Open may follow.
    void Close() override;

    bool IsOn() const override;
    // Answers written to the file since Open.
    qint64 Written() const override;
    // The state now; after a failed write, WriteFailed with its message.
    TLogStatus Status() const override;
    // The message of a write failure, once: the first call after the log turned off returns it, every
    // other call an empty string. The application asks after each Flush and shows what it gets.
    QString TakeMessage() override;

private:
    struct TWriter;
    std::unique_ptr<TWriter> F;
};
