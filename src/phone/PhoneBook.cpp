#include "PhoneBook.h"

#include "AnsiText.h"
#include "PhoneRecord.h"
#include "VelmoError.h"

#include <QDateTime>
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
    TChange change{TChange::Put, index, FPhoneList.Get(index),
                   WriteRecord({subscriber, number, loci, symbol}),
                   FPendingNew && index == FPhoneList.Count() - 1};
    FPhoneList.Put(index, change.After);
    const TStore result = Save(change);
    if (result == TStore::Stored) FPendingNew = false;
    return result;
}

TPhoneBook::TStore TPhoneBook::DeleteRecord() {
    CheckLoaded();
    const TChange change{TChange::Delete, FRecIndex, FPhoneList.Get(FRecIndex), QString(),
                         FPendingNew && FRecIndex == FPhoneList.Count() - 1};
    FPhoneList.Delete(FRecIndex);
    FPendingNew = false;
    return Save(change);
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

TPhoneBook::TStore TPhoneBook::FreeAllLoci() {
    CheckLoaded();
    for (int i = 0; i < FPhoneList.Count(); ++i)
        FPhoneList.Put(i, FreedLocusLine(FPhoneList.Get(i)));
    return Save({TChange::FreeAll, -1, QString(), QString(), false});
}

TPhoneBook::TStore TPhoneBook::AppendRecords(const QStringList& lines) {
    CheckLoaded();
    DiscardPending();
    const TTextLines before = FPhoneList;
    for (const QString& line : lines)
        FPhoneList.Append(line);
    try {
        return Save({TChange::AppendAll, -1, QString(), QString(), false, lines});
    } catch (...) {
        FPhoneList = before;
        throw;
    }
}

void TPhoneBook::Overwrite() {
    CheckLoaded();
    FPhoneList.SaveToFile(FListPath, TTextLines::TOverwrite::Always);
    FPendingNew = false;
}

void TPhoneBook::Reload() {
    const int index = FRecIndex;
    OpenList(FListPath);
    FRecIndex = index;
    Clamp();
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

TPhoneBook::TStore TPhoneBook::Save(const TChange& change) {
    try {
        FPhoneList.SaveToFile(FListPath, TTextLines::TOverwrite::IfUnchanged);
        return TStore::Stored;
    } catch (const TFileChanged& changed) {
        if (changed.What() == TFileCheck::Gone) return TStore::GoneOutside;
    }
    // Another program wrote the file. The change goes onto what it holds now; should the file change
    // again in between, once more, a few times at most.
    for (int attempt = 0; attempt < 3; ++attempt) {
        TTextLines fresh;
        fresh.LoadFromFile(FListPath);
        // A file written a moment ago, or emptied, may be another program's save still under way: what
        // it writes after our rename would go into the file we replaced and be lost. The learner decides
        // instead, by which time that program is done.
        const qint64 ageMs = QDateTime::currentMSecsSinceEpoch() - fresh.Stamp().MtimeNs / 1000000;
        if (ageMs < kSettleMs || fresh.Count() == 0) return TStore::ChangedOutside;
        int index = FRecIndex;
        if (!Apply(fresh, change, index)) return TStore::ChangedOutside;
        try {
            fresh.SaveToFile(FListPath, TTextLines::TOverwrite::IfUnchanged);
        } catch (const TFileChanged& changed) {
            if (changed.What() == TFileCheck::Gone) return TStore::GoneOutside;
            continue;
        }
        FPhoneList = fresh;
        FRecIndex = index;
        return TStore::Stored;
    }
    return TStore::ChangedOutside;
}

bool TPhoneBook::Apply(TTextLines& lines, const TChange& change, int& index) {
    const bool inPlace =
        change.Index >= 0 && change.Index < lines.Count() && lines.Get(change.Index) == change.Before;
    switch (change.Kind) {
    case TChange::Put:
        // The other program may have written the file in the other encoding, one that cannot hold the
        // learner's line: the learner decides then.
        if (!lines.CanHold(change.After)) return false;
        if (change.Pending) {
            lines.Append(change.After);
            index = lines.Count() - 1;
            return true;
        }
        if (!inPlace) return false;
        lines.Put(change.Index, change.After);
        return true;
    case TChange::Delete:
        if (change.Pending) return true;
        if (!inPlace) return false;
        lines.Delete(change.Index);
        return true;
    case TChange::FreeAll:
        for (int i = 0; i < lines.Count(); ++i)
            lines.Put(i, FreedLocusLine(lines.Get(i)));
        return true;
    case TChange::AppendAll:
        for (const QString& line : change.Added)
            if (!lines.CanHold(line)) return false;
        for (const QString& line : change.Added)
            lines.Append(line);
        return true;
    }
    return false;
}
