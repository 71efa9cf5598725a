#include "ContactsLoad.h"

#include <QThread>

TContactsLoad::TContactsLoad(QObject* parent) : QObject(parent) {}

TContactsLoad::~TContactsLoad() {
    if (!FThread) return;
    Cancel();
    FThread->wait();
}

void TContactsLoad::Start(const QString& path) {
    FThread = QThread::create([this, path] {
        try {
            FContacts = ReadContactsFile(path, [this](qint64 done, qint64 total) {
                emit Progress(done, total);
                return !FCancel.load();
            });
        } catch (...) {
            FError = std::current_exception();
        }
    });
    FThread->setParent(this);
    connect(FThread, &QThread::finished, this, [this] {
        FThread->wait();
        if (FError) {
            try {
                std::rethrow_exception(FError);
            } catch (const TContactsCancelled&) {
                FCancelled = true;
                FError = nullptr;
            } catch (...) {
            }
        }
        emit Finished();
    });
    FThread->start();
}

void TContactsLoad::Cancel() {
    FCancel = true;
}

bool TContactsLoad::Running() const {
    return FThread && FThread->isRunning();
}

QList<TContact> TContactsLoad::TakeContacts() {
    if (FError) std::rethrow_exception(std::exchange(FError, nullptr));
    return std::exchange(FContacts, {});
}
