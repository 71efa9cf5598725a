#include "AnswerLog.h"

#include "FileSys.h"
#include "LogOpen.h"
#include "LogRows.h"
#include "LogSchema.h"

#include <QFileInfo>

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The log and the two files SQLite keeps beside it, as they were once the log was opened. Another program
// may delete the log or put a backup in its place while it is open: SQLite would go on writing the file it
// opened, which nobody will ever read again, and at closing, seeing it moved, would leave its write-ahead
// log under the name, for the next start to replay onto whatever file then bears it.
class TLogFiles {
public:
    // The path is made absolute: the working folder is the program's, not the log's, to change.
    explicit TLogFiles(const QString& path)
        : FPath(QFileInfo(path).absoluteFilePath()), FLog(FileIdOf(path)), FWal(FileIdOf(Wal())),
          FShm(FileIdOf(Shm())) {}

    bool StillThere() const { return FileIdOf(FPath) == FLog; }

    // Once the log is no longer under its name, its companions that are still there go: they belong to
    // a file that is gone, not to the one that bears the name now.
    void Tidy() const {
        if (StillThere()) return;
        RemoveIfOurs(Wal(), FWal);
        RemoveIfOurs(Shm(), FShm);
    }

private:
    QString Wal() const { return FPath + QStringLiteral("-wal"); }
    QString Shm() const { return FPath + QStringLiteral("-shm"); }
    static void RemoveIfOurs(const QString& path, const TFileId& ours) {
        if (!ours.Exists || !(FileIdOf(path) == ours)) return;
        try {
            (void)RemoveFile(path);
        } catch (const std::exception&) {
            // Nothing more can be done about it here; the log has already stopped.
        }
    }

    QString FPath;
    TFileId FLog, FWal, FShm;
};

QString LogGoneMessage(const QString& path) {
    return QStringLiteral("Журнал ответов больше не ведётся: файл «%1» удалён или заменён другой программой. "
                          "Ответы, данные после этого, в журнал не попали; файл, который теперь лежит под "
                          "этим именем, оставлен как есть. Тренировки идут как обычно, но новые ответы не "
                          "записываются.")
        .arg(path.section(u'/', -1));
}

} // namespace

// The caller's side only ever takes the mutex for as long as it takes to move a few answers between
// vectors; the file is opened, written and closed on Thread, the one thread its connection belongs to.
struct TAnswerLog::TWriter {
    std::mutex Mutex;
    std::condition_variable Wake;    // to Thread: answers handed over, or stop
    std::condition_variable Settled; // to WaitWritten: a batch is in the file, or the log turned off
    std::vector<TAnswer> Queue;      // appended, not handed over yet
    std::vector<TAnswer> Handed;     // handed over, not taken by Thread yet
    qint64 HandedCount = 0;          // answers handed over since Open
    qint64 SettledCount = 0;         // of those, written or given up
    qint64 WrittenCount = 0;
    bool Stop = false;
    QTimeZone Zone;
    TLogStatus Status;
    bool MessagePending = false;
    std::thread Thread;

    void Run(const QString& folder, std::promise<TLogStatus>& opened);
    void Fail(const QString& message);
};

void TAnswerLog::TWriter::Run(const QString& folder, std::promise<TLogStatus>& opened) {
    TOpenedLog log = OpenLogIn(folder, Zone);
    const QString path = log.Status.FilePath;
    // Taken before Open returns: a file taken away from then on is one the learner's answers were meant for.
    const TLogFiles files(path);
    {
        std::lock_guard lock(Mutex);
        Status = log.Status;
    }
    opened.set_value(log.Status);
    if (!log.Status.IsOn()) return;
    QString failure;
    try {
        TLogRows rows(*log.Db, Zone);
        for (;;) {
            std::vector<TAnswer> batch;
            {
                std::unique_lock lock(Mutex);
                Wake.wait(lock, [this] { return Stop || !Handed.empty(); });
                if (Handed.empty()) break;
                batch.swap(Handed);
            }
            // Looked at on both sides of the commit: a file taken away during it got the batch, and the
            // batch is as good as lost.
            if (!files.StillThere()) {
                failure = LogGoneMessage(path);
                break;
            }
            // All of the batch or none of it.
            log.Db->InTransaction(TLogDb::TTransaction::Write, [&] {
                for (const TAnswer& answer : batch)
                    rows.Add(answer);
            });
            if (!files.StillThere()) {
                failure = LogGoneMessage(path);
                break;
            }
            std::lock_guard lock(Mutex);
            SettledCount += qint64(batch.size());
            WrittenCount += qint64(batch.size());
            Settled.notify_all();
        }
    } catch (const TSqlFailure& error) {
        failure = files.StillThere() ? WriteFailedMessage(path, error.Reason()) : LogGoneMessage(path);
    } catch (const std::exception& error) {
        failure = WriteFailedMessage(
            path, QStringLiteral("непредвиденная ошибка: %1").arg(QString::fromLocal8Bit(error.what())));
    }
    // Before closing, so that no other program opening the file under the name meets them in between;
    // and after, for a file taken away while SQLite was closing.
    files.Tidy();
    // Closed before anyone hears that the log stopped, so that the file is free once WaitWritten returns.
    log.Db.reset();
    files.Tidy();
    if (!failure.isEmpty()) Fail(failure);
}

void TAnswerLog::TWriter::Fail(const QString& message) {
    std::lock_guard lock(Mutex);
    Status.State = TLogState::WriteFailed;
    Status.Message = message;
    MessagePending = true;
    Queue.clear();
    Handed.clear();
    SettledCount = HandedCount;
    Settled.notify_all();
}

TAnswerLog::TAnswerLog(const QTimeZone& zone) : F(std::make_unique<TWriter>()) {
    F->Zone = zone;
}

TAnswerLog::~TAnswerLog() {
    Close();
}

TLogStatus TAnswerLog::Open(const QString& folder) {
    Close();
    {
        std::lock_guard lock(F->Mutex);
        F->Status = TLogStatus();
        F->MessagePending = false;
        F->Stop = false;
        F->HandedCount = F->SettledCount = F->WrittenCount = 0;
    }
    std::promise<TLogStatus> opened;
    std::future<TLogStatus> status = opened.get_future();
    try {
        // The promise moves to the thread: it may still be inside set_value when Open returns.
        F->Thread = std::thread([writer = F.get(), folder, opened = std::move(opened)]() mutable {
            writer->Run(folder, opened);
        });
    } catch (const std::system_error& error) {
        std::lock_guard lock(F->Mutex);
        F->Status = {TLogState::CannotOpen,
                     QStringLiteral("Журнал ответов не ведётся: не удалось запустить его поток (%1). "
                                    "Тренировки идут как обычно, но ответы не записываются.")
                         .arg(QString::fromLocal8Bit(error.what())),
                     QString()};
        return F->Status;
    }
    return status.get();
}

void TAnswerLog::Append(const TAnswer& answer) {
    std::lock_guard lock(F->Mutex);
    if (F->Status.IsOn()) F->Queue.push_back(answer);
}

void TAnswerLog::Flush() {
    std::lock_guard lock(F->Mutex);
    if (F->Queue.empty() || !F->Status.IsOn()) return;
    F->HandedCount += qint64(F->Queue.size());
    if (F->Handed.empty())
        F->Handed.swap(F->Queue);
    else
        F->Handed.insert(F->Handed.end(), std::make_move_iterator(F->Queue.begin()),
                         std::make_move_iterator(F->Queue.end()));
    F->Queue.clear();
    F->Wake.notify_one();
}

void TAnswerLog::WaitWritten() {
    std::unique_lock lock(F->Mutex);
    F->Settled.wait(lock, [this] { return F->SettledCount >= F->HandedCount; });
}

void TAnswerLog::Close() {
    Flush();
    WaitWritten();
    {
        std::lock_guard lock(F->Mutex);
        F->Stop = true;
        F->Wake.notify_one();
    }
    if (F->Thread.joinable()) F->Thread.join();
    std::lock_guard lock(F->Mutex);
    if (F->Status.IsOn()) F->Status = {TLogState::Off, QString(), F->Status.FilePath};
}

bool TAnswerLog::IsOn() const {
    std::lock_guard lock(F->Mutex);
    return F->Status.IsOn();
}

qint64 TAnswerLog::Written() const {
    std::lock_guard lock(F->Mutex);
    return F->WrittenCount;
}

TLogStatus TAnswerLog::Status() const {
    std::lock_guard lock(F->Mutex);
    return F->Status;
}

QString TAnswerLog::TakeMessage() {
    std::lock_guard lock(F->Mutex);
    if (!F->MessagePending) return QString();
    F->MessagePending = false;
    return F->Status.Message;
}
