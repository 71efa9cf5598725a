#include "ContactsLoad.h"

#include "PhoneGroups.h"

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
            TContactsFile file = ReadContactsFile(path, [this](qint64 done, qint64 total) {
                emit Progress(done, total);
                return !FCancel.load();
            });
            // Grouping a bare number asks libphonenumber, tens of microseconds a number: seconds for a large
            // address book, spent here rather than in the window when the preview is made. A number grouped
            // once is grouped as it stands when the preview groups it again.
            for (TContact& contact : file.Contacts)
                for (TContactPhone& phone : contact.Phones) {
                    if (FCancel.load()) throw TContactsCancelled();
                    phone.Number = GroupedNumber(phone.Number);
                }
            FFile = std::move(file);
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

TContactsFile TContactsLoad::TakeContacts() {
    if (FError) std::rethrow_exception(std::exchange(FError, nullptr));
    return std::exchange(FFile, {});
}
