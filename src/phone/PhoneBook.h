#pragma once

#include "TextLines.h"

#include <QString>
#include <QStringList>

// The open phone list and the record on screen, as the record pages move through it. The main window owns
// one and keeps the program's field names; every write of the list file goes through here.
class TPhoneBook {
public:
    TTextLines FPhoneList;
    QString FListPath;
    int FRecIndex = 0;
    // The last line of FPhoneList is a new record not stored yet; FRecIndex then points at it.
    bool FPendingNew = false;

    // True only while FListPath is the file the last successful OpenList read.
    bool IsLoaded() const;
    // Throws TVelmoError when the file cannot be read; the list is then empty and not loaded.
    void OpenList(const QString& path);

    void DiscardPending();
    // Starts a new empty record at the end, replacing an earlier one that was never stored.
    void AddPendingRecord();

    // How a command that saves the list ended. When another program changed the file since it was read,
    // the one change the command made is applied to the file's new lines, so that both are kept, as long
    // as that is unambiguous: a new record is added at the end; a stored or deleted record's line must
    // still be where and what it was; freeing all loci applies to whatever the file holds. Otherwise
    // nothing is written and the caller decides between Overwrite() and Reload(). A file written less than
    // kSettleMs ago, or left empty, is never merged onto: another program may still be writing it.
    static constexpr qint64 kSettleMs = 2000;
    enum class TStore {
        Stored,
        EmptyLoci,      // nothing stored: a record needs its loci
        ChangedOutside, // the file changed and the change could not be merged; nothing written
        GoneOutside,    // the file was deleted; nothing written
    };
    // Writes the trimmed fields into line `index` and saves the list. Empty loci store nothing.
    // A failed save leaves the line replaced in memory and a pending record still pending.
    [[nodiscard]] TStore StoreRecord(int index, const QString& subscriber, const QString& number,
                                     const QString& loci, const QString& symbol);
    // Deletes the record on screen and saves; FRecIndex is left for the caller's Step(-1).
    [[nodiscard]] TStore DeleteRecord();
    // Moves through the records on the editing page, dropping a pending record first.
    void Step(int delta);
    // Moves through the records on the view page, where nothing is ever pending.
    void StepView(int delta);
    // Clears every contact and keeps every locus, then saves.
    [[nodiscard]] TStore FreeAllLoci();
    // Adds the lines as records at the end of the list and saves it once, dropping a pending record first.
    // A save that fails leaves the list in memory as it was.
    [[nodiscard]] TStore AppendRecords(const QStringList& lines);

    // After ChangedOutside or GoneOutside: writes the list as it is in memory over whatever the file
    // holds now (or in its place), or reads the file again, dropping the change.
    void Overwrite();
    void Reload();

    bool CanGoBack() const { return FRecIndex != 0; }
    bool CanGoForward() const { return FRecIndex != FPhoneList.Count() - 1; }

private:
    struct TChange {
        enum TKind { Put, Delete, FreeAll, AppendAll } Kind;
        int Index = -1;
        // The line before the change, and after it (for Put).
        QString Before;
        QString After;
        // The change concerns the pending record, which the file never held.
        bool Pending = false;
        // The lines added at the end (for AppendAll).
        QStringList Added = {};
    };
    void Clamp();
    void CheckLoaded() const;
    TStore Save(const TChange& change);
    static bool Apply(TTextLines& lines, const TChange& change, int& index);

    bool FLoaded = false;
    QString FLoadedPath;
};
