#pragma once

#include "TextLines.h"

#include <QString>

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

    enum class TStore { Stored, EmptyLoci };
    // Writes the trimmed fields into line `index` and saves the list. Empty loci store nothing.
    // A failed save leaves the line replaced in memory and a pending record still pending.
    TStore StoreRecord(int index, const QString& subscriber, const QString& number, const QString& loci,
                       const QString& symbol);
    // Deletes the record on screen and saves; FRecIndex is left for the caller's Step(-1).
    void DeleteRecord();
    // Moves through the records on the editing page, dropping a pending record first.
    void Step(int delta);
    // Moves through the records on the view page, where nothing is ever pending.
    void StepView(int delta);
    // Clears every contact and keeps every locus, then saves.
    void FreeAllLoci();

    bool CanGoBack() const { return FRecIndex != 0; }
    bool CanGoForward() const { return FRecIndex != FPhoneList.Count() - 1; }

private:
    void Clamp();
    void CheckLoaded() const;
    void Save() const;

    bool FLoaded = false;
    QString FLoadedPath;
};
