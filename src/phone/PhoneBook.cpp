#include "PhoneBook.h"

#include "AnsiText.h"
#include "PhoneRecord.h"
#include "VelmoError.h"

#include <QDir>

bool TPhoneBook::IsLoaded() const {
    return FLoaded && FLoadedPath == FListPath;
}

void TPhoneBook::OpenList(const QString& path) {
    FLoaded = false;
    FPhoneList.Clear();
    // A pending line belonged to the list just emptied; left set, the next discard would take a real
    // record of the new list.
    FPendingNew = false;
    FListPath = path;
    FPhoneList.LoadFromFile(path);
    FLoadedPath = path;
    FLoaded = true;
}

void TPhoneBook::DiscardPending() {
    if (!FPendingNew) return;
    FPhoneList.Delete(FPhoneList.Count() - 1);
    FPendingNew = false;
}

void TPhoneBook::AddPendingRecord() {
    DiscardPending();
    FPhoneList.Append(QString());
    FPendingNew = true;
    FRecIndex = FPhoneList.Count() - 1;
}

TPhoneBook::TStore TPhoneBook::StoreRecord(int index, const QString& subscriber, const QString& number,
                                           const QString& loci, const QString& symbol) {
    CheckLoaded();
    if (TrimCtl(loci).isEmpty()) return TStore::EmptyLoci;
    FPhoneList.Put(index, WriteRecord({subscriber, number, loci, symbol}));
    Save();
    FPendingNew = false;
    return TStore::Stored;
}

void TPhoneBook::DeleteRecord() {
    CheckLoaded();
    FPhoneList.Delete(FRecIndex);
    FPendingNew = false;
    Save();
}

void TPhoneBook::Step(int delta) {
    DiscardPending();
    FRecIndex += delta;
    Clamp();
}

void TPhoneBook::StepView(int delta) {
    FRecIndex += delta;
    Clamp();
}

void TPhoneBook::FreeAllLoci() {
    CheckLoaded();
    for (int i = 0; i < FPhoneList.Count(); ++i)
        FPhoneList.Put(i, FreedLocusLine(FPhoneList.Get(i)));
    Save();
}

void TPhoneBook::Clamp() {
    // In this order an empty list leaves -1, so that showing "the record" fails loudly with the list
    // index error instead of inventing one.
    if (FRecIndex < 0) FRecIndex = 0;
    if (FRecIndex > FPhoneList.Count() - 1) FRecIndex = FPhoneList.Count() - 1;
}

void TPhoneBook::CheckLoaded() const {
    // A list whose file could not be read is empty in memory: saving it would wipe the file's records.
    if (IsLoaded()) return;
    const QString what = FListPath.isEmpty()
                             ? QStringLiteral("список не выбран")
                             : QStringLiteral("«%1»").arg(QDir::toNativeSeparators(FListPath));
    throw TVelmoError(QStringLiteral("Список не был прочитан: %1. Изменения не записаны.").arg(what));
}

void TPhoneBook::Save() const {
    FPhoneList.SaveToFile(FListPath);
}
