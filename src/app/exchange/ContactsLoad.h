#pragma once

#include "Contacts.h"

#include <QObject>

#include <atomic>
#include <exception>

class QThread;

// The reading of a contacts file on a thread of its own: a large address book takes seconds, and the
// window goes on drawing meanwhile, shows how far the reading has got and lets the learner stop it.
class TContactsLoad : public QObject {
    Q_OBJECT
public:
    explicit TContactsLoad(QObject* parent = nullptr);
    // Stops a reading still running and waits for its thread.
    ~TContactsLoad() override;

    void Start(const QString& path);
    // May be called from any thread; the reading stops at its next report of progress.
    void Cancel();

    bool Running() const;
    bool Cancelled() const { return FCancelled; }
    // After Finished: the contacts read, and whether the file was cut short; rethrows what the reading
    // threw (TContactsError, TVelmoError).
    TContactsFile TakeContacts();

signals:
    // From the reading's thread: `done` of `total`, in the reader's own units.
    void Progress(qint64 done, qint64 total);
    // On the thread that owns the load, once the reading's thread has ended.
    void Finished();

private:
    QThread* FThread = nullptr;
    std::atomic<bool> FCancel{false};
    bool FCancelled = false;
    TContactsFile FFile;
    std::exception_ptr FError;
};
